#pragma once
// The chord calculator: a key and a 22-position interval mask become the lit places on the first
// five frets of a guitar in standard tuning, thinned to one fret per string by the chosen style.
// Pure data in and out; the chord manager window only draws the result.
#include <QByteArray>
#include <QString>

#include <array>

inline constexpr int IntervalCount = 22;
inline constexpr int StringCount = 6;
inline constexpr int DotRows = 7;         // row 0 the open string, rows 1 to 6 frets 1 to 6
inline constexpr int CalculatorFrets = 5; // frets 0 to 4 are lit by the calculator

using IntervalMask = std::array<int, IntervalCount>;

// Strings low E first (index 0) to high E (index 5).
inline constexpr std::array<int, StringCount> OpenPitch = {40, 45, 50, 55, 59, 64};
inline constexpr std::array<int, StringCount> OpenNoteIndex = {7, 0, 5, 10, 2, 7};

// The key list in order: note index k is k semitones above A.
extern const std::array<const char*, 12> KeyNames;
// Position of `key` in the key list; a text that is not one of the twelve counts as "A".
int NoteIndexOf(const QString& key);

enum class CalculatorStyle { FavorOpen, FavorBarre, ShowAll };
extern const std::array<const char*, 3> CalculatorStyleTexts;
// The style named by one of the three texts; anything else counts as the first.
CalculatorStyle StyleFromText(const QString& text);

// The twelve pictures of the treble staff: seven heads and five sharp signs.
enum StaffImage {
    mnE,
    mnF,
    mnG,
    mnA,
    mnB,
    mnC,
    mnD,
    mnFs,
    mnGs,
    mnAs,
    mnCs,
    mnDs,
    StaffImageCount
};
// Bits (1 << StaffImage) that note index `note` lights: its head, plus the sharp for a sharp.
unsigned StaffImagesOf(int note);

struct DiagramDot {
    bool visible = false;
    bool red = false;
};

// Everything the calculator shows; the labels are the chord that is sounded and written.
struct ChordDisplay {
    std::array<bool, IntervalCount> intervals{};
    std::array<bool, 12> notes{};
    int redNote = -1; // the note box with red text, -1 for none
    std::array<std::array<DiagramDot, DotRows>, StringCount> dots{}; // [string][row]
    unsigned staffImages = 0;
    std::array<QString, StringCount> labels; // low E first
    QString title;

    // Hides and uncolours every dot and clears the note boxes; intervals and labels stay.
    void ClearDiagram();
};

// A chord type file's first line as a mask: character i + 1 gives position i as its digit value,
// a non-digit or a missing character gives 0.
IntervalMask ParseIntervalMask(const QByteArray& line);

// The whole calculation for the root `rootNote` (0 to 11), without the title, which needs the
// chosen list entries.
ChordDisplay CalculateChord(int rootNote, const IntervalMask& mask, CalculatorStyle style);

// "C m7 (Open)", "C m7 (Barre)", "C m7 (All Notes)".
QString ChordTitle(const QString& key, const QString& typeName, CalculatorStyle style);
