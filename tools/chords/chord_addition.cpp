#include "tools/chords/chord_addition.h"

#include "document/score_model.h"
#include "editor/main_host.h"
#include "platform/msgbox.h"

namespace {
bool OnSixStringTrack(MainHost& host, const QString& percussionNotice) {
    const ScoreDocument& doc = host.Doc();
    if (doc.TrackIsInstrument.Get(doc.CurrentTrack - 1))
        return true;
    MsgBox(percussionNotice, vbInformation);
    return false;
}

void EmptyCursorColumn(MainHost& host) {
    host.GetCurrentXPosition();
    ScoreDocument& doc = host.Doc();
    for (int s = 0; s < ScoreDocument::RowsPerTrack; ++s)
        doc.NoteGrid.Set(doc.FileXPosition, ScoreDocument::RowOf(doc.CurrentTrack, s), "");
}
} // namespace

bool AddChordAtCursor(MainHost& host, const ChordLabels& labels, const QString& percussionNotice) {
    if (!OnSixStringTrack(host, percussionNotice))
        return false;
    EmptyCursorColumn(host);
    ScoreDocument& doc = host.Doc();
    const int keptString = doc.StringNumber;
    // Grid string 0 is high E; the labels run from low E.
    for (int s = 0; s < ScoreDocument::RowsPerTrack; ++s) {
        doc.StringNumber = s;
        const QString& label = labels[StringCount - 1 - s];
        if (label.size() == 1 && label[0] >= '0' && label[0] <= '6')
            host.DrawAndStoreNote(48 + (label[0].unicode() - '0'));
    }
    doc.StringNumber = keptString;
    host.refreshdrawing();
    return true;
}

bool DeleteChordAtCursor(MainHost& host, const QString& percussionNotice) {
    if (!OnSixStringTrack(host, percussionNotice))
        return false;
    EmptyCursorColumn(host);
    host.refreshdrawing();
    return true;
}

void MoveCursorFromAdder(MainHost& host, int keyCode) {
    host.picDocument_KeyDown(keyCode, 0);
}
