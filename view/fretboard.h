#pragma once
// The virtual fretboard `picFretboard` (a neck with thirty fret lines and a dot for each note of
// the cursor's column) and the fret numbers of the note selector popup.
#include <cstdint>

class PictureBox;
class ScoreDocument;

struct FretboardLook {
    // The main window's inner height: below 480 the fretboard keeps its last picture.
    int formScaleHeight = 0;
    std::uint32_t inlayColor = 0;  // the main window's background colour
    std::uint32_t cursorColor = 0; // nCursor's border colour
};

// Spacing of the fret lines for a picture `height` pixels high: nearest((height - 30) / 29).
int FretSpacing(int height);

// Draws the neck and the dots of the current track's notes in the cursor's column.
void DrawFretBoard(PictureBox& picFretboard, ScoreDocument& doc, const FretboardLook& look);
void DrawNotesOnToFretBoard(PictureBox& picFretboard, ScoreDocument& doc,
                            std::uint32_t cursorColor);
// Prints the palette's fret numbers and the X, without clearing first.
void DrawNoteSelector(PictureBox& picNoteSelector);
// Prints `text` with its top-left corner at (x, y) in the picture's font, in black.
void PrintAt(PictureBox& target, int x, int y, const char* text);
// A filled round dot `diameter` pixels across, no antialiasing (VB's PSet with a DrawWidth).
void DrawDot(PictureBox& target, int cx, int cy, int diameter, std::uint32_t vbColor);
