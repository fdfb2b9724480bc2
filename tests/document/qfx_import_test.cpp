/*
 * Feeds hand-built fixed-width records to Qfx::Import and compares the resulting ScoreDocument.
 * QfxWriter holds the fields as text; a test alters some of them, then Record or Quoted joins them
 * into bytes. Fields are found by position, so a change of width shifts what follows. The first
 * test also carries its result through WriteQf3, ParseQf3 and ApplyQf3, while the others cover
 * refusals, a comma outside quotes and the lower tempo limit.
 */
#include "document/qfx_import.h"

#include "document/qf3_format.h"
#include "document/score_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a record as the previous generation wrote it: fields of fixed width, staves of six rows
// of 32 three-character cells and one trailing character.
struct QfxWriter {
    QByteArray program = "025", tempo = "300", staves;
    QByteArray tunings = "121212121212";
    std::vector<QByteArray> cells; // staves x 6 x 32 two-character contents
    QByteArray author = "Ann", title = "Song";
    explicit QfxWriter(int staffCount = 1)
        : staves(QByteArray::number(staffCount).rightJustified(5, ' ')),
          cells(std::size_t(staffCount) * 192, "  ") {}
    // Staff, row and column count from 0: Cell(1, 3, 31) is element 192 + 96 + 31 = 319. Assign
    // exactly two characters, or the rest of the record slips out of step.
    QByteArray& Cell(int staff, int row, int column) {
        return cells[std::size_t(staff) * 192 + row * 32 + column];
    }
    QByteArray Record() const {
        QByteArray r = program + tempo + staves + tunings;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            r += cells[i] + "|";
            // The 192nd cell of a staff is followed by its trailing character, so a staff takes
            // 192 * 3 + 1 = 577 bytes.
            if (i % 192 == 191)
                r += "~";
        }
        return r + QByteArray::number(author.size()).rightJustified(2, ' ') + author +
               QByteArray::number(title.size()).rightJustified(2, ' ') + title;
    }
    QByteArray Quoted() const { return "  \"" + Record() + "\"\r\n"; }
};

TEST(QfxImport, ReadsHeaderCellsAndTrailer) {
    QfxWriter w(2);
    w.tunings = "111213121212"; // lowest string first
    w.Cell(0, 0, 0) = " 7";
    w.Cell(0, 5, 1) = "7 ";
    w.Cell(0, 2, 5) = " #";
    w.Cell(1, 3, 31) = "12";
    w.Cell(1, 4, 2) = ">>";
    ScoreDocument doc;
    const Outcome o = Qfx::Import(w.Quoted(), doc);
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(doc.TrackInstruments.value(0), "025");
    EXPECT_EQ(doc.flSpeed, 300);
    EXPECT_EQ(doc.TotalStaves, 2);
    EXPECT_EQ(doc.FileDataXSize, 64);
    // The pairs arrive in reverse row order and are raised by one: the first pair, 11, belongs to
    // row 5 and becomes 12.
    EXPECT_EQ(doc.TrackTuning.Get(5), 12);
    EXPECT_EQ(doc.TrackTuning.Get(4), 13);
    EXPECT_EQ(doc.TrackTuning.Get(3), 14);
    EXPECT_EQ(doc.TrackTuning.Get(0), 13);
    EXPECT_EQ(doc.NoteGrid.Get(0, 0), "7");
    EXPECT_EQ(doc.NoteGrid.Get(1, 5), "7");
    // The separator in column 5 becomes a mark on column 6 and leaves no note behind.
    EXPECT_EQ(doc.BarMarks.Get(6), ".");
    EXPECT_EQ(doc.NoteGrid.Get(5, 2), "");
    EXPECT_EQ(doc.NoteGrid.Get(63, 3), "12");
    EXPECT_EQ(doc.NoteGrid.Get(34, 4), "");
    EXPECT_EQ(doc.flAuthor, "Ann");
    EXPECT_EQ(doc.flTitle, "Song");
    EXPECT_FALSE(doc.HasFileName);

    // The imported document saves as a current-format file and reads back the same.
    QByteArray bytes;
    ASSERT_TRUE(WriteQf3(doc, &bytes).ok);
    Qf3Content content;
    ASSERT_TRUE(ParseQf3(bytes, &content).ok);
    ScoreDocument again;
    again.ResetToNewDocument();
    ApplyQf3(std::move(content), again);
    EXPECT_EQ(again.NoteGrid.Get(63, 3), "12");
    EXPECT_EQ(again.BarMarks.Get(6), ".");
    EXPECT_EQ(again.flTitle, "Song");
    EXPECT_EQ(again.TrackInstruments.value(0), "025");
}

TEST(QfxImport, RejectsBrokenHeadersAndStaves) {
    struct Case {
        const char* name;
        std::function<void(QfxWriter&)> change;
    };
    // The staff cases change the header text but not the cells: "    2" promises two staves while
    // cells for one follow, and 1024 is one above MaxStaves.
    const Case cases[] = {
        {"bad cell", [](QfxWriter& w) { w.Cell(0, 1, 3) = "x "; }},
        {"tempo", [](QfxWriter& w) { w.tempo = "abc"; }},
        {"no staves", [](QfxWriter& w) { w.staves = "    0"; }},
        {"too many staves", [](QfxWriter& w) { w.staves = " 1024"; }},
        {"short record", [](QfxWriter& w) { w.staves = "    2"; }},
    };
    for (const Case& c : cases) {
        QfxWriter w;
        c.change(w);
        ScoreDocument doc;
        const Outcome o = Qfx::Import(w.Quoted(), doc);
        EXPECT_FALSE(o.ok) << c.name;
        EXPECT_FALSE(o.error.isEmpty()) << c.name;
    }
}

TEST(QfxImport, UnquotedCommaCutsTheAuthor) {
    QfxWriter w;
    // Without quotes the comma ends the text, so the length field says 8 but five characters
    // arrive, and the title falls back to its default.
    w.author = "Smith, J";
    ScoreDocument doc;
    ASSERT_TRUE(Qfx::Import(w.Record() + "\r\n", doc).ok);
    EXPECT_EQ(doc.flAuthor, "Smith");
    EXPECT_EQ(doc.flTitle, "Untitled");
}

TEST(QfxImport, TempoIsClampedForTiming) {
    QfxWriter w;
    w.tempo = "  0";
    ScoreDocument doc;
    ASSERT_TRUE(Qfx::Import(w.Quoted(), doc).ok);
    EXPECT_EQ(doc.flSpeed, 20);
}

} // namespace
