#include "document/ascii_export.h"

#include "document/score_model.h"
#include "platform/shell_open.h"
#include "support/pdf_pages.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

namespace {

const AsciiExport::HeaderTexts Header{"15/12/2026", "E A D G B E", "Acoustic Guitar (nylon)"};

struct AsciiFixture : ::testing::Test {
    ScoreDocument doc;
    void SetUp() override { doc.ResetToNewDocument(); }
};

TEST_F(AsciiFixture, NewDocument) {
    const QStringList lines = AsciiExport::Lines(doc, Header);
    QStringList expected = {doc.flTitle + " by " + doc.flAuthor + " - Created with Quillfret 3 (" +
                                WebSite + ")",
                            "15/12/2026",
                            " ",
                            "Tempo: 480",
                            "Track: " + doc.TrackNames.value(0),
                            "Tuning: E A D G B E",
                            "Instrument: Acoustic Guitar (nylon)"};
    for (int h = 0; h < 2; ++h) {
        for (int s = 0; s < 6; ++s)
            expected << QString(96, '-');
        expected << QString(91, ' ') << " ";
    }
    EXPECT_EQ(lines, expected);
}

TEST(AsciiCells, CellsAndMarkers) {
    struct Case {
        const char *bar, *note, *tech;
        QString text;
    };
    for (const Case& c : {Case{"", "12", "h", "-12-h-"}, Case{"", "", "", "------"},
                          Case{"|", "5", "", "|-5---"}, Case{"", "7", "b1.5", "--7B\u00BD-"},
                          Case{"", "x", "", "--x---"}, Case{"", ">", "", "-->---"},
                          Case{".", "", "", "|-----"}, Case{"", "3", "p2.5", "--3\u00FE\u00BD-"}})
        EXPECT_EQ(AsciiExport::Cell(c.bar, c.note, c.tech), c.text) << c.note << c.tech;
    EXPECT_EQ(AsciiExport::RepeatMarker("r"), "     |");
    EXPECT_EQ(AsciiExport::RepeatMarker("r2"), "    x3");
    EXPECT_EQ(AsciiExport::RepeatMarker("r15"), "   x16");
    EXPECT_EQ(AsciiExport::RepeatMarker("."), "      ");
    EXPECT_EQ(AsciiExport::RepeatMarker("r16"), "      ");
}

TEST_F(AsciiFixture, RepeatLineStartsUnderTheBar) {
    doc.BarMarks.Set(0, "r2");
    doc.BarMarks.Set(16, "r");
    doc.flBoost = true;
    const QStringList lines = AsciiExport::Lines(doc, Header);
    EXPECT_EQ(lines[3], "Tempo: 960");
    EXPECT_EQ(lines[13], "3" + QString(90, ' '));
    EXPECT_EQ(lines[21], "|" + QString(90, ' '));
    EXPECT_TRUE(lines[7].startsWith("|-----"));
}

TEST_F(AsciiFixture, PercussionAndDoubleWidthNotes) {
    doc.TrackIsInstrument.Set(0, false);
    doc.NoteGrid.Set(1, 0, "36");
    const QStringList lines = AsciiExport::Lines(doc, Header);
    EXPECT_EQ(lines[6], "Percussion.");
    EXPECT_EQ(lines[7].mid(6, 6), "-36---");
    EXPECT_EQ(lines[7].size(), 96);
}

TEST_F(AsciiFixture, ManyStavesExportEveryHalfStaff) {
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(doc.AppendStaff());
    EXPECT_EQ(AsciiExport::Lines(doc, Header).size(), 7 + 42 * 8);
}

TEST(AsciiFile, SavedBytesEndEveryLineWithBlankCrLf) {
    const QString box = AsciiExport::BoxText({"a", "b\u00BD"});
    EXPECT_EQ(AsciiExport::FileBytes(box), QByteArray("a \r\nb\xBD \r\n\r\n"));
}

QList<QStringList> PrintedPages(const AsciiExport::Blocks& blocks) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tab.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const Outcome o = AsciiExport::PrintText(printer, blocks);
    EXPECT_TRUE(o.ok) << o.error.toStdString();
    return PdfPages(pdf);
}

// Each half staff, its repeat line made visible by an open repeat, prints on one page of its own
// while the track runs over three.
TEST_F(AsciiFixture, PrintingKeepsEveryHalfStaffOnOnePage) {
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(doc.AppendStaff());
    for (int h = 0; h < 2 * doc.TotalStaves; ++h) {
        doc.BarMarks.Set(h * 16, "r");
        doc.NoteGrid.Set(h * 16 + 1, h % 6, std::to_string(h % 30));
    }
    const AsciiExport::Blocks blocks = AsciiExport::ExportBlocks(doc, Header);
    ASSERT_EQ(AsciiExport::Joined(blocks), AsciiExport::Lines(doc, Header));
    const QList<QStringList> pages = PrintedPages(blocks);
    EXPECT_GE(pages.size(), 3);
    const std::vector<PageSpan> spans = BlockPages(blocks, pages);
    ASSERT_EQ(spans.size(), size_t(blocks.size()));
    for (size_t b = 0; b < spans.size(); ++b)
        EXPECT_EQ(spans[b].first, spans[b].last) << "block " << b << " is split";
    EXPECT_EQ(spans.back().last, pages.size() - 1);
}

// Blocks of page-relative sizes, each line its own text, so that every line shows where it went.
TEST(AsciiPrint, PageBreaksFallBetweenBlocks) {
    // How many lines a page holds: a long block fills the first page.
    QStringList probe;
    for (int i = 0; i < 400; ++i)
        probe << QString("probe %1").arg(i);
    const QList<QStringList> probed = PrintedPages({probe});
    ASSERT_GE(probed.size(), 2);
    const int P = int(probed[0].size());
    ASSERT_GE(P, 20);

    struct Size {
        int pages, lines; // pages × P + lines
        bool blank;       // a blank line follows
    };
    struct Case {
        const char* shape;
        std::vector<Size> blocks;
        std::vector<PageSpan> spans;
    };
    const Case cases[] = {
        // The blank after the second block does not fit: the third starts at the next page's top.
        {"exact fit at the page end",
         {{1, -7, false}, {0, 7, true}, {1, 0, false}},
         {{0, 0}, {0, 0}, {1, 1}}},
        {"one line over the page end",
         {{1, -6, false}, {0, 7, true}, {0, 3, false}},
         {{0, 0}, {1, 1}, {1, 1}}},
        {"a block taller than a page",
         {{0, 3, false}, {1, 5, true}, {0, 2, false}},
         {{0, 0}, {1, 2}, {2, 2}}},
        {"a block over three pages", {{0, 4, true}, {2, 3, false}}, {{0, 0}, {1, 3}}},
    };
    for (const Case& c : cases) {
        AsciiExport::Blocks blocks;
        for (const Size& size : c.blocks) {
            QStringList block;
            for (int i = 0; i < size.pages * P + size.lines; ++i)
                block << QString("block %1 line %2").arg(blocks.size()).arg(i);
            if (size.blank)
                block << " ";
            blocks << block;
        }
        EXPECT_EQ(BlockPages(blocks, PrintedPages(blocks)), c.spans) << c.shape;
    }
}

TEST(AsciiPrint, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("missing/tab.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const Outcome o = AsciiExport::PrintText(printer, {{"a"}});
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.error.contains(pdf)) << o.error.toStdString();
}

} // namespace
