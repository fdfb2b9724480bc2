#pragma once
// The document file (`qf3`): plain Windows-1252 text, one value per line, every line ending in
// CR LF, the fields in a fixed order and no header:
//
//   title, author, reverb ("1"), tempo (" 480 "), notes, double time ("True"/"False"),
//   tracks, current track, current staff, staves (integer fields, " n ");
//   per track: name, velocity, "True"/"False" (six-string or percussion), program;
//   the 6T tunings (integer fields); NoteGrid column by column, each column's 6T rows;
//   TechniqueGrid the same; the 32S bar marks.
//
// That is 10 + 10T + 384ST + 32S lines (436 for a new document). A line break inside a text
// field (the notes may hold several lines) is stored as the single byte 0x0B so that the line
// count never shifts, and reads back as CR LF.
//
// Reading never touches the open document: the file is parsed into a Qf3Content, checked
// whole (counts, line count, every number and Boolean), and only then applied.
#include "document/cell_grid.h"
#include "platform/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <vector>

class ScoreDocument;

namespace Qf3 {
inline constexpr const char* DefaultExt = "qf3";
// The blank before the bar is the file dialog's own text.
inline constexpr const char* Filter = "Quillfret Tablatures |*.qf3";
// The byte that stands for a line break inside a text field.
inline constexpr char LineBreakByte = '\x0B';

// 10 + 10T + 384ST + 32S, in 64 bits so that any pair of 16-bit counts fits.
long long LineCount(long long tracks, long long staves);
} // namespace Qf3

// Everything a file holds, before it becomes the document.
struct Qf3Content {
    QString flTitle, flAuthor, flNotes;
    int flreverb = 1;
    int flSpeed = 480;
    bool flBoost = false;
    int TotalTracks = 0;
    int TotalStaves = 0;
    QStringList TrackNames, TrackVolumes, TrackInstruments;
    std::vector<bool> TrackIsInstrument;
    std::vector<int> TrackTuning;
    // Shaped as the document holds them: 32S + 1 columns by 6T + 1 rows, 32S + 1 marks.
    CellGrid NoteGrid, TechniqueGrid;
    CellRow BarMarks;
};

// The bytes of a document file. Text that Windows-1252 cannot hold is refused (the outcome names
// the characters) rather than stored as "?".
Outcome WriteQf3(const ScoreDocument& doc, QByteArray* bytes);
// The same bytes handed to `put` in pieces of about a megabyte, in order; a `put` that returns
// false stops the writing, and the outcome is then a failure.
Outcome WriteQf3(const ScoreDocument& doc, const std::function<bool(QByteArrayView)>& put);
// Writes the file atomically: on failure the old file is whole and the outcome says why.
Outcome SaveQf3File(const std::filesystem::path& path, const ScoreDocument& doc);

// Lines may end in CR LF, LF or a lone CR. A file with fewer lines than its counts need, a count
// out of range (tracks 1..5461, staves 1..1023), or a line that is no integer or Boolean where
// one belongs, is refused before anything is allocated for the grids.
Outcome ParseQf3(QByteArrayView bytes, Qf3Content* content);
// The same from a file, read a piece at a time: the whole file is never in memory beside the
// grids it fills. A read that fails part-way is the outcome's reason.
Outcome ReadQf3File(const std::filesystem::path& path, Qf3Content* content);

// Puts what was read into the document, which the caller has just made new (MakeNewDocument):
// the cursor stays on track 1, staff 1; lines 8 and 9 of the file are not used. The clip
// follows the new size.
void ApplyQf3(Qf3Content&& content, ScoreDocument& doc);
