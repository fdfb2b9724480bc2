#pragma once
// Documents for the edit tests: sized as the document reader sizes them, with every cell's text
// readable as one string for comparisons of whole documents.
#include "document/score_model.h"

#include <string>

inline ScoreDocument SizedDocument(int staves, int tracks) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalStaves = staves;
    doc.TotalTracks = tracks;
    doc.TrackIsInstrument.Redim(tracks + 1);
    for (int t = 0; t < tracks; ++t)
        doc.TrackIsInstrument.Set(t, true);
    doc.ResizeScoreArrays(staves * 32, tracks * 6);
    for (int r = 0; r < tracks * 6; ++r)
        doc.TrackTuning.Set(r, 13);
    while (doc.TrackNames.size() < tracks) {
        doc.TrackNames.append("Untitled Track");
        doc.TrackVolumes.append("127");
        doc.TrackInstruments.append("24");
    }
    return doc;
}

inline void PlaceCursor(ScoreDocument& doc, int staff, int column, int track = 1, int string = 0) {
    doc.CurrentStaff = staff;
    doc.CurrentNoteNumber = column;
    doc.CurrentTrack = track;
    doc.StringNumber = string;
    doc.GetCurrentXPosition();
}

// Every cell of the grids and marks, spare column and row included, with the sizes.
inline std::string Snapshot(const ScoreDocument& doc) {
    std::string s = std::to_string(doc.TotalStaves) + "x" + std::to_string(doc.TotalTracks) + ";";
    for (int c = 0; c <= doc.FileDataXSize; ++c) {
        s += doc.BarMarks.Get(c) + "|";
        for (int r = 0; r <= doc.FileDataYSize; ++r)
            s += doc.NoteGrid.Get(c, r) + "/" + doc.TechniqueGrid.Get(c, r) + ",";
        s += "\n";
    }
    return s;
}
