#pragma once
// Note entry: the key map of the tablature view, and for each key what is stored in the document,
// what is drawn at once at the cursor and what is sounded as a preview. The main window's handlers
// (picDocument_KeyDown, DrawAndStoreNote, StoreTechnique, tmrsndStopper_Timer, picBend_KeyDown,
// the editing-mode items) forward here under their own names.
#include "platform/vb_timer.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class MidiOutput;
class PictureBox;
class ScoreDocument;

// What note entry needs of the main window and its tablature view.
class NoteEntryView {
public:
    virtual ~NoteEntryView() = default;

    virtual void MoveCursor(const QString& direction) = 0;
    virtual void refreshdrawing() = 0;
    virtual void SetDebugLabel() = 0;
    // picDocument's Refresh: shows the retained drawing now.
    virtual void RefreshDocument() = 0;

    // nCursor in picDocument's pixels.
    virtual QRect CursorBox() const = 0;
    // picDocument's place and size in the main window.
    virtual QRect DocumentBox() const = 0;
    virtual int HorizontalSpacing() const = 0;
    // The view's retained drawing and the sprite sheet; null while the window has none.
    virtual PictureBox* DocumentPicture() = 0;
    virtual const PictureBox* SourcePicture() const = 0;

    // Shows the popup at `place` (main-window pixels), disables picDocument and gives the popup
    // the focus.
    virtual void OpenRepeatPopup(QPoint place) = 0;
    virtual void OpenBendPopup(QPoint place) = 0;
    // The bend popup's Enter: picDocument enabled again and the popup hidden.
    virtual void CloseBendPopup() = 0;
    // Moves the bend popup's frame to (left, top) of its picture.
    virtual void PlaceBendCursor(QPoint topLeft) = 0;
    // Focus back to picDocument and a repaint.
    virtual void FocusDocument() = 0;
};

// Both popups of note entry.
inline constexpr QSize PopupSize(170, 70);

class NoteEntry {
public:
    NoteEntry(ScoreDocument& doc, MidiOutput& midi, NoteEntryView& view);

    // The command table. `keyCode` is a Windows virtual-key code, `shift` the Shift set (1 Shift,
    // 2 Ctrl, 4 Alt); 4 and 5 also pass the percussion filter (the percussion editor's keys).
    void picDocument_KeyDown(int keyCode, int shift);
    // Stores a fret, dead note, jump mark or bar mark at the cursor, draws it and sounds it.
    void DrawAndStoreNote(int code);
    void CreateAndStorePChord();
    void StoreTechnique(int code);

    // The preview stopper, disabled at start; its Timer runs tmrsndStopper_Timer.
    VbTimer tmrsndStopper;
    void tmrsndStopper_Timer();
    // The stopper's interval for a tempo: two columns, a half to the even neighbour. Tempos
    // outside 20..2000 (a file can hold any) count as the nearest end of that range.
    static int StopperInterval(int flSpeed);

    // The bend popup's keys: arrows move the frame, Enter stores the chosen bend.
    void picBend_KeyDown(int keyCode, int shift);
    int BendColumn() const { return bendColumn_; }
    int BendRow() const { return bendRow_; }
    // The frame's Left and Top in the popup's picture (Left 0..140, Top 16 or 30).
    QPoint BendCursorPlace() const;

    // Editing modes: Standard at start; Power Chord and Standard exclude each other.
    void mnuCCP_Click();
    void mnuStandard_Click();
    void mnuIntelligent_Click();
    bool PowerChord() const { return powerChord_; }
    bool Standard() const { return !powerChord_; }
    bool Intelligent() const { return intelligent_; }
    // Runs after a mode changed, so that the window shows the check marks.
    std::function<void()> ModesChanged;

    // The technique text (Windows-1252 bytes) of a code; "" for a code without one.
    static std::string TechniqueText(int code);
    // A cell or list item read as a whole decimal number; nothing for any other text.
    static std::optional<int> CellNumber(std::string_view text);
    // Where a popup goes, in main-window pixels, for the cursor and picDocument's box.
    static QPoint PlacePopup(QRect cursor, QRect document, QSize popup = PopupSize);

private:
    int CursorRow() const;
    // DrawAndStoreNote; the cell and mark are drawn only `drawAtOnce`, for a caller that does
    // not redraw the view right after.
    void StoreNote(int code, bool drawAtOnce);
    void DrawCellGlyph(std::string_view cell);
    void DrawMarkGlyph(std::string_view mark);
    void Preview();
    void SoundTrack(int track);
    void SendProgram(int track);

    ScoreDocument& doc_;
    MidiOutput& midi_;
    NoteEntryView& view_;
    bool powerChord_ = false;
    bool intelligent_ = false;
    int bendColumn_ = 0;
    int bendRow_ = 0;
};
