#include "editor/popups.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A key handler that does what the note-entry one does with Delete and digits on a cell.
struct Keys {
    ScoreDocument& doc;
    std::vector<int> sent;
    void operator()(int key, int) {
        sent.push_back(key);
        if (!doc.TrackIsInstrument.Get(doc.CurrentTrack - 1))
            return; // a percussion track drops digits; Delete alike here, it is ""
        const int row = ScoreDocument::RowOf(doc.CurrentTrack, doc.StringNumber);
        if (key == 46)
            doc.NoteGrid.Set(doc.FileXPosition, row, "");
        else
            doc.NoteGrid.Set(doc.FileXPosition, row,
                             doc.NoteGrid.Get(doc.FileXPosition, row) + char(key));
    }
};

ScoreDocument OneStaff() {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.StringNumber = 2;
    doc.CurrentNoteNumber = 3;
    return doc;
}
} // namespace

TEST(NoteSelector, HighlightFollowsThePointerByCell) {
    using NoteSelector::MoveHighlight;
    const QPoint start(300, 0);
    EXPECT_EQ(MoveHighlight(start, 5, 21), QPoint(1, 18));
    EXPECT_EQ(MoveHighlight(start, 187, 61), QPoint(181, 58));
    EXPECT_EQ(MoveHighlight(start, 3, 25).x(), -19);
    EXPECT_EQ(MoveHighlight(start, 50, 15).y(), -2);
    EXPECT_EQ(MoveHighlight(start, 50, 10), start);
}

TEST(NoteSelector, OnlyTheThirtyCellsEnterAFret) {
    using NoteSelector::FretAt;
    EXPECT_EQ(FretAt({1, 18}), 0);
    EXPECT_EQ(FretAt({141, 38}), 17);
    EXPECT_EQ(FretAt({181, 58}), 29);
    for (QPoint off : {QPoint(300, 0), QPoint(-19, 18), QPoint(1, -2), QPoint(201, 58),
                       QPoint(1, 78), QPoint(2, 18)})
        EXPECT_FALSE(FretAt(off)) << off.x() << "," << off.y();
}

TEST(NoteSelector, ClickClearsThenEntersTheFret) {
    struct Case {
        const char* before;
        QPoint highlight;
        const char* after;
    };
    for (const Case c : {Case{"7", {141, 38}, "17"}, Case{"1", {101, 18}, "5"},
                         Case{"9", {1, 58}, "20"}, Case{"9", {300, 0}, ""}}) {
        ScoreDocument doc = OneStaff();
        doc.NoteGrid.Set(3, 2, c.before);
        Keys keys{doc, {}};
        NoteSelector::Enter(doc, c.highlight, std::ref(keys));
        EXPECT_EQ(doc.NoteGrid.Get(3, 2), c.after) << c.after;
        EXPECT_EQ(keys.sent.front(), 46);
    }
}

TEST(NoteSelector, PercussionTrackGetsNoTens) {
    ScoreDocument doc = OneStaff();
    doc.TrackIsInstrument.Set(0, false);
    Keys keys{doc, {}};
    NoteSelector::Enter(doc, {141, 38}, std::ref(keys));
    EXPECT_EQ(doc.NoteGrid.Get(3, 2), "");
    EXPECT_EQ(keys.sent, std::vector<int>({46, 55}));
}
