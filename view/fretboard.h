#pragma once
// The virtual fretboard `picFretboard` (a neck with thirty fret lines and a dot for each note of
// the cursor's column) and the fret numbers of the note selector popup.
#include <array>
#include <cstdint>
#include <optional>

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

// The frets of the current track's notes in the cursor's column, one a string (-20 for none);
// nothing while there is no column to show. Works out the cursor's FileXPosition.
using FretboardDots = std::optional<std::array<int, 6>>;
FretboardDots FretboardDotsOf(ScoreDocument& doc);

// Draws the neck and the dots of the current track's notes in the cursor's column.
void DrawFretBoard(PictureBox& picFretboard, ScoreDocument& doc, const FretboardLook& look);
// The same from dots worked out before (a drawing put off while the picture is hidden).
void DrawFretBoard(PictureBox& picFretboard, const FretboardDots& dots, const FretboardLook& look);
void DrawNotesOnToFretBoard(PictureBox& picFretboard, ScoreDocument& doc,
                            std::uint32_t cursorColor);
// Prints the palette's fret numbers and the X, without clearing first.
void DrawNoteSelector(PictureBox& picNoteSelector);
// Prints `text` with its top-left corner at (x, y) in the picture's font, in black.
void PrintAt(PictureBox& target, int x, int y, const char* text);
// A filled round dot `diameter` pixels across, no antialiasing (VB's PSet with a DrawWidth).
void DrawDot(PictureBox& target, int cx, int cy, int diameter, std::uint32_t vbColor);
