#include "document/ascii_export.h"

#include "document/score_model.h"
#include "platform/shell_open.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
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

TEST_F(AsciiFixture, PrintsPageByPageToPdf) {
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(doc.AppendStaff());
    doc.NoteGrid.Set(0, 0, "12");
    const QString text = AsciiExport::BoxText(AsciiExport::Lines(doc, Header));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tab.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const Outcome o = AsciiExport::PrintText(printer, text);
    ASSERT_TRUE(o.ok) << o.error.toStdString();

    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(kWaitBoundMs));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Created with Quillfret 3")) << out.left(400).toStdString();
    EXPECT_TRUE(out.contains("-12---")) << out.left(2000).toStdString();
    // 343 lines do not fit on one page: the text goes on over form feeds.
    EXPECT_GE(out.count(QChar('\f')), 2);
    EXPECT_EQ(out.count(QString(96, '-')), 42 * 6 - 1);
}

TEST(AsciiPrint, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("missing/tab.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const Outcome o = AsciiExport::PrintText(printer, "a\n");
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.error.contains(pdf)) << o.error.toStdString();
}

} // namespace
