/*
 * Turns key codes into edits of the score at the cursor. Notes and bar marks go through StoreNote,
 * which also sounds a preview that a timer silences; techniques go through StoreTechnique, which
 * redraws the view itself. Bends take two passes: the B key opens a popup, and its Enter comes
 * back to StoreTechnique with a bend code. FileXPosition is shared through the document, so the
 * storing methods call GetCurrentXPosition before they read it.
 */
#include "editor/note_entry.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "platform/picture_box.h"
#include "sound/midi_output.h"

#include <algorithm>

namespace {
enum Key : int {
    KeyBackspace = 8,
    KeyEnter = 13,
    KeySpace = 32,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyDelete = 46,
    KeyB = 66,
    KeyD = 68,
    KeyF = 70,
    KeyG = 71,
    KeyH = 72,
    KeyJ = 74,
    KeyK = 75,
    KeyL = 76,
    KeyM = 77,
    KeyO = 79,
    KeyR = 82,
    KeyS = 83,
    KeyT = 84,
    KeyU = 85,
    KeyV = 86,
    KeyW = 87,
    KeyX = 88,
    KeyZ = 90,
};

// Codes of DrawAndStoreNote beyond the key codes.
constexpr int OpenRepeatCode = 3000;
constexpr int ClosedRepeatPopupCode = 4000;
// A closed repeat travels as 1000 plus its count, 1001 to 1015. The six top bends follow at 1200
// to 1205 and the bottom bends at 1206 to 1211, so the ranges must stay apart from each other and
// from the key codes.
constexpr int ClosedRepeatBase = 1000;
constexpr int TopBendBase = 1200;
constexpr int BottomBendBase = 1206;

// The chord adds 2 to the root, so 27 reaches 29, the highest fret that DrawCellGlyph has a cell
// for.
constexpr int MaxPowerChordRoot = 27;
constexpr int BendColumns = 6;
constexpr int BendCellWidth = 28;
constexpr int BendTopRow = 16;
constexpr int BendBottomRow = 30;

// Cells of the sprite sheet that a typed entry is drawn from.
constexpr QRect FretCell(int fret) {
    // Fret cells stand 10 pixels apart: fret 12 starts at x 121, and fret 29 at 291, just before
    // the dead note's cell.
    return {1 + 10 * fret, 1, 9, 7};
}
constexpr QRect DeadNoteCell{301, 1, 9, 7};
constexpr QRect BlankCell{331, 1, 9, 7};
constexpr QRect JumpCell{171, 9, 9, 7};
constexpr QRect BarLineCell{3, 19, 12, 59};
constexpr QRect OpenRepeatCell{323, 25, 12, 59};
constexpr QRect CloseRepeatCell{340, 25, 12, 59};
constexpr QRect TimesCell{258, 62, 9, 7};
constexpr QRect EraserColumn{370, 107, 1, 12};
// The red number of plays (count + 1) of a closed repeat.
constexpr QRect CountCell(int count) {
    // Counts 1 to 8 lie in one sheet row and 9 to 15 in the next: count 8 starts at (258, 54),
    // count 9 at (188, 62).
    return count <= 8 ? QRect(178 + 10 * count, 54, 9, 7) : QRect(10 * count + 98, 62, 9, 7);
}

bool InMidiRange(int value) {
    return value >= 0 && value <= 127;
}

void Copy(PictureBox& target, int x, int y, const PictureBox& source, QRect cell,
          std::uint32_t rop) {
    target.BitBlt(x, y, cell.width(), cell.height(), source, cell.x(), cell.y(), rop);
}
} // namespace

NoteEntry::NoteEntry(ScoreDocument& doc, MidiOutput& midi, NoteEntryView& view)
    : tmrsndStopper(0, false), doc_(doc), midi_(midi), view_(view) {
    // The callback captures this, so the object must stay at its address for as long as the timer
    // can fire.
    tmrsndStopper.Timer = [this] { tmrsndStopper_Timer(); };
}

int NoteEntry::CursorRow() const {
    return ScoreDocument::RowOf(doc_.CurrentTrack, doc_.StringNumber);
}

std::optional<int> NoteEntry::CellNumber(std::string_view text) {
    // Frets, drum keys and MIDI values have at most three digits; nine keep clear of overflow.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        // Signs, blanks and letters make the whole cell no number. Leading zeros pass, so "05"
        // reads as 5.
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Bend codes index the amounts: 1202 gives "p1.5" and 1207 gives "b1.0". Delete, Backspace and B
// fall to the default, and their empty text is what makes StoreTechnique clear the cell.
std::string NoteEntry::TechniqueText(int code) {
    static constexpr const char* amounts[BendColumns] = {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0"};
    if (code >= TopBendBase && code < TopBendBase + BendColumns)
        return std::string("p") + amounts[code - TopBendBase];
    if (code >= BottomBendBase && code < BottomBendBase + BendColumns)
        return std::string("b") + amounts[code - BottomBendBase];
    switch (code) {
    case KeyH:
        return "h";
    case KeyS:
        return "s";
    case KeyV:
        return "v";
    case KeyW:
        return "w";
    case KeyD:
        return "d";
    case KeyG:
        return "g";
    case KeyM:
        return "m";
    case KeyF:
        return "f";
    case KeyT:
        return "t";
    case KeyL:
        return "l";
    case KeyO:
        return "o";
    case KeyR:
        return "r";
    case KeyZ:
        return ".";
    case KeyK:
        return "\xB2"; // "²" in Windows-1252, as the document file holds it
    default:
        return "";
    }
}

// Starts two pixels past the cursor's lower right corner and steps back by the popup's own size on
// an axis where it would not fit. With the document at left 0 and 640 wide, a cursor at 500 that
// is 8 wide gives 510; 510 + 170 exceeds 640, so the popup goes to 340.
QPoint NoteEntry::PlacePopup(QRect cursor, QRect document, QSize popup) {
    int left = cursor.left() + cursor.width() + 2 + document.left();
    int top = cursor.top() + cursor.height() + 2 + document.top();
    if (left + popup.width() > document.width())
        left -= popup.width();
    if (top + popup.height() > document.height())
        top -= popup.height();
    return {left, top};
}

// The cursor moves before the percussion filter below, so arrows work on a percussion track
// although the filter then returns early.
void NoteEntry::picDocument_KeyDown(int keyCode, int shift) {
    const bool arrow = keyCode >= KeyLeft && keyCode <= KeyDown;
    switch (keyCode) {
    case KeyRight:
        view_.MoveCursor(QStringLiteral("right"));
        break;
    case KeyLeft:
        view_.MoveCursor(QStringLiteral("left"));
        break;
    case KeyUp:
        view_.MoveCursor(QStringLiteral("up"));
        break;
    case KeyDown:
        view_.MoveCursor(QStringLiteral("down"));
        break;
    default:
        break;
    }
    doc_.GetCurrentXPosition();

    // On a percussion track only a few keys pass; Shift 4 and 5 are the pass marks.
    if (!doc_.TrackIsInstrument.Get(doc_.CurrentTrack - 1)) {
        const int k = keyCode;
        if (shift == 0 && (k == KeyG || k == KeyDelete || k == KeyK || k == KeyU || k == KeySpace ||
                           k == KeyEnter))
            shift = 4;
        else if (shift == 1 && (k == KeySpace || k == KeyDelete))
            shift = 5;
        // Digits and technique letters typed without a pass mark end here; G and K were marked
        // above.
        if (shift != 4 && shift != 5)
            return;
    }
    // The mark is spent and the plain shift state restored: Shift+Space on a percussion track goes
    // from 1 to 5 and back to 1. This runs for instrument tracks too, so 4 counts there as no
    // shift.
    if (shift == 4)
        shift = 0;
    else if (shift == 5)
        shift = 1;

    // The redraw below shows the removed mark.
    if (keyCode == KeyU)
        doc_.RemoveBarMarkAtCursor();

    // A stored technique has redrawn the view itself, with nothing changed since.
    bool redrawn = false;
    switch (keyCode) {
    case KeyX:
    case KeyJ:
    case KeyEnter:
        StoreNote(keyCode, false);
        break;
    case KeySpace:
        // Plain Space sets an open repeat; with Shift it opens the popup for a closed one. Other
        // shift states store nothing.
        if (shift == 0)
            StoreNote(OpenRepeatCode, false);
        else if (shift == 1)
            StoreNote(ClosedRepeatPopupCode, false);
        break;
    case KeyDelete:
        // Plain Delete empties the note cell, while Shift+Delete empties the technique cell and
        // leaves the note.
        if (shift == 0)
            StoreNote(KeyDelete, false);
        else if (shift == 1) {
            StoreTechnique(KeyDelete);
            redrawn = true;
        }
        break;
    case KeyBackspace:
    case KeyK:
    case KeyG:
    case KeyH:
    case KeyS:
    case KeyV:
    case KeyW:
    case KeyD:
    case KeyM:
    case KeyF:
    case KeyT:
    case KeyL:
    case KeyO:
    case KeyR:
    case KeyZ:
    case KeyB:
        StoreTechnique(keyCode);
        redrawn = true;
        break;
    default:
        if (keyCode >= '0' && keyCode <= '9')
            StoreNote(keyCode, false);
        break;
    }

    // Also draws what StoreNote stored, and only once.
    if (!arrow && !redrawn)
        view_.refreshdrawing();
    view_.RefreshDocument();
    view_.SetDebugLabel();
}

void NoteEntry::DrawAndStoreNote(int code) {
    StoreNote(code, true);
}

// Every code changes one thing, either the note cell or the column's bar mark; the chord, drawing
// and preview steps then work from what the document holds.
void NoteEntry::StoreNote(int code, bool drawAtOnce) {
    doc_.GetCurrentXPosition();
    const int x = doc_.FileXPosition;
    const int row = CursorRow();

    if (code >= '0' && code <= '9') {
        const std::string_view old = doc_.NoteGrid.View(x, row);
        // A lone 1 or 2 takes the new digit as its second, other contents are replaced: 1 then 2
        // gives "12", a further 5 gives "5", and 3 then 4 gives "4". Typed frets thus stay within
        // 0 to 29. The old text is copied because the view may not outlive the Set.
        std::string text = (old == "1" || old == "2") ? std::string(old) : std::string();
        text += char(code);
        doc_.NoteGrid.Set(x, row, text);
    } else if (code == KeyX) {
        doc_.NoteGrid.Set(x, row, "x");
    } else if (code == KeyJ) {
        doc_.NoteGrid.Set(x, row, ">");
    } else if (code == KeyEnter) {
        doc_.BarMarks.Set(x, ".");
    } else if (code == OpenRepeatCode) {
        doc_.BarMarks.Set(x, "r");
    } else if (code == ClosedRepeatPopupCode) {
        // The old mark goes before the popup opens; a later code with the count writes the new
        // one.
        doc_.BarMarks.Set(x, "");
    } else if (code > ClosedRepeatBase && code <= ClosedRepeatBase + 15) {
        // Code 1003 stores "r3".
        std::string mark = "r"; // appended, not "r" + ..., which GCC 12 warns of wrongly
        mark += std::to_string(code - ClosedRepeatBase);
        doc_.BarMarks.Set(x, mark);
    } else {
        // Delete arrives here, as does any code not handled above.
        doc_.NoteGrid.Set(x, row, "");
    }

    if (code == ClosedRepeatPopupCode)
        view_.OpenRepeatPopup(PlacePopup(view_.CursorBox(), view_.DocumentBox()));

    // Reads the cell just stored. After a delete or an "x" there is no root, so the two chord
    // cells keep what they held.
    if (powerChord_)
        CreateAndStorePChord();

    if (drawAtOnce) {
        // Only the cursor's own cell is drawn here; the chord's other two cells show with the next
        // full redraw.
        DrawCellGlyph(doc_.NoteGrid.View(x, row));
        DrawMarkGlyph(doc_.BarMarks.View(x));
    }

    Preview();
}

void NoteEntry::DrawCellGlyph(std::string_view cell) {
    PictureBox* target = view_.DocumentPicture();
    const PictureBox* source = view_.SourcePicture();
    if (!target || !source)
        return;
    const QRect cursor = view_.CursorBox();
    const int x = cursor.left() + 2;
    const int y = cursor.top() + 1;
    // The comparison with the number's plain spelling keeps "05" from being drawn as fret 5. Text
    // matching no branch leaves the picture as it is.
    if (const auto fret = CellNumber(cell); fret && *fret <= 29 && cell == std::to_string(*fret))
        Copy(*target, x, y, *source, FretCell(*fret), SRCCOPY);
    else if (cell == "x")
        Copy(*target, x, y, *source, DeadNoteCell, SRCCOPY);
    else if (cell.empty())
        Copy(*target, x, y, *source, BlankCell, SRCCOPY);
    else if (cell == ">")
        Copy(*target, x, y, *source, JumpCell, SRCCOPY);
}

void NoteEntry::DrawMarkGlyph(std::string_view mark) {
    PictureBox* target = view_.DocumentPicture();
    const PictureBox* source = view_.SourcePicture();
    if (!target || !source || mark.empty())
        return;
    const QRect cursor = view_.CursorBox();
    const int left = cursor.left();
    // Strings are 10 pixels apart, so a cursor top of 130 on string 3 puts the staff top at 100.
    const int staffTop = cursor.top() - 10 * doc_.StringNumber;
    if (mark == ".") {
        // SRCAND leaves the picture unchanged under white source pixels, so staff lines and notes
        // stay visible around the mark.
        Copy(*target, left - 14, staffTop, *source, BarLineCell, SRCAND);
    } else if (mark == "r") {
        // The exact "r" must be tested before the leading letter, or an open repeat would be drawn
        // as a closed one.
        Copy(*target, left - 22, staffTop, *source, OpenRepeatCell, SRCAND);
    } else if (mark.front() == 'r') {
        Copy(*target, left - 10, staffTop, *source, CloseRepeatCell, SRCAND);
        Copy(*target, left - 16, staffTop - 8, *source, TimesCell, SRCAND);
        // A count from a file outside 1..15 has no cell of its own in the sheet.
        if (const auto count = CellNumber(mark.substr(1)); count && *count >= 1 && *count <= 15)
            Copy(*target, left - 8, staffTop - 8, *source, CountCell(*count), SRCAND);
    }
}

// Root 3 on string 5 puts 5 on both strings above, which in standard tuning are its fifth and
// octave. From string 3 the same offset would miss the octave, because the step from G to B is a
// third and not a fourth.
void NoteEntry::CreateAndStorePChord() {
    if (doc_.StringNumber != 4 && doc_.StringNumber != 5)
        return;
    doc_.GetCurrentXPosition();
    const int x = doc_.FileXPosition;
    const int row = CursorRow();
    const auto root = CellNumber(doc_.NoteGrid.View(x, row));
    if (!root || *root > MaxPowerChordRoot)
        return;
    const std::string fifth = std::to_string(*root + 2);
    doc_.NoteGrid.Set(x, row - 1, fifth);
    doc_.NoteGrid.Set(x, row - 2, fifth);
}

void NoteEntry::SendProgram(int track) {
    bool ok = false;
    const int program = ParseVbInt(doc_.TrackInstruments.value(track - 1), &ok);
    // An unreadable or out-of-range program sends nothing, and the notes that follow use whatever
    // program the channel already has.
    if (ok && InMidiRange(program))
        midi_.ProgramChange(InstrumentChannel, midi_.BankSelectValue, program);
}

void NoteEntry::SoundTrack(int track) {
    bool ok = false;
    const int velocity = ParseVbInt(doc_.TrackVolumes.value(track - 1), &ok);
    // The track's volume serves as note velocity; one that is not a number from 0 to 127 silences
    // the whole track.
    if (!ok || !InMidiRange(velocity))
        return;
    const bool instrument = doc_.TrackIsInstrument.Get(track - 1);
    const int channel = instrument ? InstrumentChannel : DrumChannel;
    for (int string = 0; string < ScoreDocument::RowsPerTrack; ++string) {
        const int row = ScoreDocument::RowOf(track, string);
        const auto number = CellNumber(doc_.NoteGrid.View(doc_.FileXPosition, row));
        if (!number)
            continue;
        // A drum cell already holds its key, so "36" sounds key 36, while a fret needs its row to
        // become a key. The result stays wide until the range check, so the cast to int cannot
        // lose anything.
        const long long key = instrument ? doc_.KeyOf(row, *number) : *number;
        // A value from a file beyond seven bits would turn into a status byte on the wire.
        if (ScoreDocument::IsMidiKey(key))
            midi_.NoteOn(channel, int(key), velocity);
    }
}

void NoteEntry::Preview() {
    doc_.GetCurrentXPosition();
    // Comes before the mode test, so a mode without preview still silences what was sounding.
    midi_.AllNotesOff();
    if (doc_.PlayMode == 2) {
        SoundTrack(doc_.CurrentTrack);
    } else if (doc_.PlayMode == 0) {
        for (int track = 1; track <= doc_.TotalTracks; ++track) {
            // Instrument tracks share one channel, so each track's program has to go out just
            // before its notes.
            if (doc_.TrackIsInstrument.Get(track - 1))
                SendProgram(track);
            SoundTrack(track);
        }
        // The loop leaves the last instrument track's program on the channel. Mode 2 sends none,
        // so the current track's is put back here.
        SendProgram(doc_.CurrentTrack);
    } else {
        return;
    }
    // Stopping first restarts the full interval, so the deadline of an earlier key does not cut
    // these notes short.
    tmrsndStopper.SetEnabled(false);
    tmrsndStopper.SetInterval(StopperInterval(doc_.flSpeed));
    tmrsndStopper.SetEnabled(true);
}

int NoteEntry::StopperInterval(int flSpeed) {
    // The lower bound also rules out a division by zero. Tempo 120 gives 1000 ms, 20 gives 6000
    // and 2000 gives 60.
    const int speed = std::clamp(flSpeed, 20, 2000);
    return RoundHalfEvenInt(120000.0 / speed);
}

void NoteEntry::tmrsndStopper_Timer() {
    midi_.AllNotesOff();
    // Makes the timer fire once per preview.
    tmrsndStopper.SetEnabled(false);
}

// For the B key the text is empty, so the cell is cleared while the popup opens; the popup's Enter
// calls again with a bend code and fills it.
void NoteEntry::StoreTechnique(int code) {
    doc_.GetCurrentXPosition();
    const std::string text = TechniqueText(code);

    if (code == KeyB) {
        view_.OpenBendPopup(PlacePopup(view_.CursorBox(), view_.DocumentBox()));
        view_.PlaceBendCursor(BendCursorPlace());
    }

    // The technique strip beside the cursor is cleared at once; a view too narrow for it gets
    // nothing rather than a mirrored stretch.
    PictureBox* target = view_.DocumentPicture();
    const PictureBox* source = view_.SourcePicture();
    if (target && source) {
        const QRect cursor = view_.CursorBox();
        const int width = view_.HorizontalSpacing() - cursor.width();
        if (width > 0)
            target->StretchBlt(cursor.left() + cursor.width() + 2, cursor.top() - 2, width,
                               EraserColumn.height(), *source, EraserColumn.x(), EraserColumn.y(),
                               EraserColumn.width(), EraserColumn.height(), SRCCOPY);
    }

    const int x = doc_.FileXPosition;
    const int row = CursorRow();
    doc_.TechniqueGrid.Set(x, row, "");
    doc_.TechniqueGrid.Set(x, row, text);

    // The move comes after the store because it changes the cursor position. It re-enters the key
    // handler, but an arrow stores nothing, so the nesting ends there.
    if (intelligent_ && (code == KeyH || code == KeyT))
        picDocument_KeyDown(KeyRight, 0);

    view_.refreshdrawing();
}

// Column 5 in the lower row gives (140, 30).
QPoint NoteEntry::BendCursorPlace() const {
    return {BendCellWidth * bendColumn_, bendRow_ == 0 ? BendTopRow : BendBottomRow};
}

// Arrows stop at the edges rather than wrap. Column and row are kept after Enter, so the next
// popup opens on the last choice.
void NoteEntry::picBend_KeyDown(int keyCode, int) {
    switch (keyCode) {
    case KeyRight:
        bendColumn_ = std::min(bendColumn_ + 1, BendColumns - 1);
        break;
    case KeyLeft:
        bendColumn_ = std::max(bendColumn_ - 1, 0);
        break;
    case KeyUp:
        bendRow_ = 0;
        break;
    case KeyDown:
        bendRow_ = 1;
        break;
    case KeyEnter:
        view_.CloseBendPopup();
        // Column 2 gives 1202 in the top row, stored as "p1.5", and 1208 in the bottom row, stored
        // as "b1.5".
        StoreTechnique((bendRow_ == 0 ? TopBendBase : BottomBendBase) + bendColumn_);
        view_.FocusDocument();
        return;
    default:
        // The popup has no cancel key: it stays open until Enter.
        return;
    }
    view_.PlaceBendCursor(BendCursorPlace());
}

void NoteEntry::mnuCCP_Click() {
    powerChord_ = true;
    // The callback may be unset, and calling an empty std::function would throw.
    if (ModesChanged)
        ModesChanged();
}

void NoteEntry::mnuStandard_Click() {
    powerChord_ = false;
    if (ModesChanged)
        ModesChanged();
}

// Toggles independently of the chord mode, so both can be on together.
void NoteEntry::mnuIntelligent_Click() {
    intelligent_ = !intelligent_;
    if (ModesChanged)
        ModesChanged();
}
