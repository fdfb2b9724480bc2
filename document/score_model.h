#pragma once
// The one open document and the state that travels with it. Windows read and write the members
// directly; operations that change the document do not redraw: they report what changed and the
// caller runs `refreshdrawing`.
#include "document/cell_grid.h"

#include <QString>
#include <QStringList>

#include <string_view>

class ScoreDocument {
public:
    // Sizes travel as 16-bit integers: FileDataXSize + 32 must stay at most 32767.
    static constexpr int MaxStaves = 1023;
    static constexpr int MaxTracks = 5461;
    static constexpr int MaxInteger = 32767;
    static constexpr int ColumnsPerStaff = 32;
    static constexpr int RowsPerTrack = 6;
    // The clip always has columns 0..32.
    static constexpr int ClipColumns = 33;

    // Document fields.
    QString flTitle;
    QString flAuthor;
    int flSpeed = 0;
    bool flBoost = false;
    QString flNotes;
    int flreverb = 0;
    // Language text shown behind the current track's name in status panel 1; not saved.
    QString strClickToChange;

    // Playback state.
    bool RepeatingNow = false;
    int TimesRepeated = 0;
    int LastRepeatPosition = 0;
    int PlayBackNoteNumber = 0;

    bool holdTrackInstrument = false;
    bool DebugMode = false;
    int PlayMode = 0;

    // Cursor: FileXPosition is recomputed by GetCurrentXPosition before each use.
    int FileXPosition = 0;
    int CurrentStaff = 0;
    int CurrentTrack = 0;
    int CurrentNoteNumber = 0;
    int StringNumber = 0;

    // Sizes: FileDataXSize = TotalStaves * 32 and FileDataYSize = TotalTracks * 6, set only by
    // ResizeScoreArrays.
    int FileDataXSize = 0;
    int FileDataYSize = 0;
    int TotalTracks = 0;
    int TotalStaves = 0;
    int TopStaff = 0;
    bool HasFileName = false;

    // The copy buffer: ClipNotes and ClipTechniques are columns 0..32 by rows 0..FileDataYSize,
    // ClipBarMarks 0..FileDataXSize. It follows every resize and survives a new document.
    int CopyStartColumn = 0;
    int CopyColumnCount = 0;
    CellGrid ClipNotes;
    CellGrid ClipTechniques;
    CellRow ClipBarMarks;

    // Columns 0..FileDataXSize by rows 0..FileDataYSize; column FileDataXSize and row
    // FileDataYSize are spare (never drawn or saved).
    CellGrid NoteGrid;
    CellGrid TechniqueGrid;
    // 0..FileDataXSize: one mark per column for all tracks.
    CellRow BarMarks;
    // 0..TotalTracks, indexed by track - 1: true for a six-string track, false for percussion.
    CheckedArray<bool> TrackIsInstrument;
    // 0..FileDataYSize, indexed by row: 1..25, 13 = standard pitch; 0 where not yet set.
    CheckedArray<int> TrackTuning;

    // One item per track, indexed by track - 1 (QStringList::value reads "" outside).
    QStringList TrackNames;
    QStringList TrackVolumes;
    QStringList TrackInstruments;

    // Open MIDI keys of strings 0 (highest) to 5.
    static int OpenKey(int string);
    static constexpr int RowOf(int track, int string) {
        return (track - 1) * RowsPerTrack + string;
    }
    // The MIDI key that fret `fret` sounds on grid row `row`, wide enough for any fret and tuning
    // a file can hold; a key outside 0..127 is no note.
    long long KeyOf(int row, long long fret) const;
    static constexpr bool IsMidiKey(long long key) { return key >= 0 && key <= 127; }

    // The model's part of MakeNewDocument. The caller completes the window's steps, in order:
    // before this, unload the file properties window (its unload writes back into the fields
    // this overwrites); after it, set the staff scroll bar's value to 1 together with TopStaff 0,
    // refreshdrawing and SetDebugLabel, put nCursor at (22, 25), MoveCursor "nowhere", and show
    // NewDocumentStatusText() in status panel 1. The clip survives; PlayMode, DebugMode and the
    // playback state are not touched.
    void ResetToNewDocument();
    QString NewDocumentStatusText() const;

    // New sizes (the new FileDataXSize and FileDataYSize): keeps what the old arrays held inside
    // the new main range; TechniqueGrid, BarMarks and ClipBarMarks also keep their old spare
    // column and row, NoteGrid does not. Sets only FileDataXSize and FileDataYSize. Refuses
    // sizes outside 0..32767 with no change and returns false.
    bool ResizeScoreArrays(int columns, int rows);

    // One empty staff at the end. Refused (false, no change) at MaxStaves.
    bool AppendStaff();

    enum class Room { Free, Appended, Full };
    // Makes the last column free of content before an insert pushes it into the spare column:
    // a note or technique on the scope's rows (every row, or the current track's), and with
    // `MarksMove` the bar mark, needs one more staff. Full means the document is at MaxStaves
    // and the caller must refuse the insert.
    Room EnsureRoomAtEnd(bool AllTracks, bool MarksMove = false);

    void GetCurrentXPosition();

    // The key handler's left arrow: one column left, from column 0 of a staff to column 31 of
    // the staff before; on column 0 of staff 1 nothing moves. Returns whether the cursor moved.
    bool CursorLeft();
    // The key handler's U: removes a bar separator or repeat at the cursor column. Returns
    // whether a mark was removed; a cursor beyond the arrays reads no mark.
    bool RemoveBarMarkAtCursor();

    static void ClearList(QStringList& list) { list.clear(); }
};
