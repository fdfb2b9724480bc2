#include "document/tracks.h"

#include "document/score_model.h"

namespace {
constexpr int kTrackRows = ScoreDocument::RowsPerTrack;
}

int AddTrack(ScoreDocument& doc, bool percussion) {
    if (doc.TotalTracks >= ScoreDocument::MaxTracks ||
        !doc.ResizeScoreArrays(doc.FileDataXSize, doc.FileDataYSize + kTrackRows))
        return 0;
    // The resize brings back what the old spare row of the techniques held: a new track starts
    // empty.
    const int firstRow = doc.FileDataYSize - kTrackRows;
    doc.NoteGrid.ClearColumns(0, doc.FileDataXSize + 1, firstRow, kTrackRows);
    doc.TechniqueGrid.ClearColumns(0, doc.FileDataXSize + 1, firstRow, kTrackRows);
    doc.TrackNames.append(QStringLiteral("Untitled Track"));
    doc.TrackInstruments.append(QStringLiteral("24"));
    doc.TrackVolumes.append(QStringLiteral("127"));
    for (int r = firstRow; r < doc.FileDataYSize; ++r)
        doc.TrackTuning.Set(r, 13);
    ++doc.TotalTracks;
    doc.TrackIsInstrument.RedimPreserve(doc.TotalTracks + 1);
    doc.TrackIsInstrument.Set(doc.TotalTracks - 1, !percussion);
    return doc.TotalTracks;
}

bool DeleteTrack(ScoreDocument& doc, int track) {
    if (doc.TotalTracks <= 1 || track < 1 || track > doc.TotalTracks)
        return false;
    const int index = track - 1;
    if (index < doc.TrackNames.size())
        doc.TrackNames.removeAt(index);
    if (index < doc.TrackInstruments.size())
        doc.TrackInstruments.removeAt(index);
    if (index < doc.TrackVolumes.size())
        doc.TrackVolumes.removeAt(index);

    // Rows of the later tracks move up by one track; the columns are the document's own.
    const int firstRow = index * kTrackRows;
    const int endRow = (doc.TotalTracks - 1) * kTrackRows;
    for (int r = firstRow; r < endRow; ++r)
        doc.TrackTuning.Set(r, doc.TrackTuning.Get(r + kTrackRows));
    for (int t = index; t < doc.TotalTracks - 1; ++t)
        doc.TrackIsInstrument.Set(t, doc.TrackIsInstrument.Get(t + 1));
    for (int c = 0; c < doc.FileDataXSize; ++c)
        for (int r = firstRow; r < endRow; ++r) {
            doc.NoteGrid.Set(c, r, doc.NoteGrid.View(c, r + kTrackRows));
            doc.TechniqueGrid.Set(c, r, doc.TechniqueGrid.View(c, r + kTrackRows));
        }

    --doc.TotalTracks;
    doc.ResizeScoreArrays(doc.FileDataXSize, doc.FileDataYSize - kTrackRows);
    return true;
}
