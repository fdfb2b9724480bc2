#pragma once
// What the benchmarks share: the largest document and a main that starts offscreen Qt for the
// ones that draw.
#include "document/score_model.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

inline constexpr int LargestStaves = ScoreDocument::MaxStaves;
inline constexpr int LargestTracks = 8;

// LargestStaves staves of LargestTracks tracks; the first `filledColumns` columns (all by
// default) hold a short fret in every cell, a bend in every fourth column and a bar mark in every
// eighth.
inline ScoreDocument LargestDocument(int filledColumns = LargestStaves * 32) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalStaves = LargestStaves;
    doc.TotalTracks = LargestTracks;
    doc.TrackIsInstrument.Redim(LargestTracks + 1);
    doc.ResizeScoreArrays(LargestStaves * 32, LargestTracks * 6);
    for (int c = 0; c < filledColumns; ++c) {
        for (int r = 0; r < doc.FileDataYSize; ++r) {
            doc.NoteGrid.Set(c, r, std::to_string((c + r) % 25));
            if (c % 4 == 0)
                doc.TechniqueGrid.Set(c, r, "b1.5");
        }
        if (c % 8 == 0)
            doc.BarMarks.Set(c, ".");
    }
    return doc;
}

// The track lines a saved document holds, for every track: a name, full volume, instrument 24
// and the standard tuning.
inline void NameEveryTrack(ScoreDocument& doc) {
    for (int t = 1; t < doc.TotalTracks; ++t) {
        doc.TrackNames.append("Track");
        doc.TrackVolumes.append("127");
        doc.TrackInstruments.append("24");
    }
    for (int r = 0; r < doc.TotalTracks * 6; ++r)
        doc.TrackTuning.Set(r, 13);
}

// Benchmarks that paint need a QApplication; offscreen, they need no display.
inline int RunBenchmarksWithQt(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
