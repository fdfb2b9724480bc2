#pragma once
// What the benchmarks share: the largest document, a screen of full staves, a MIDI device that
// keeps nothing, and a main that starts offscreen Qt for the ones that draw.
#include "document/score_model.h"
#include "sound/midi_output.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A device that takes every message and keeps none, so a run measures the sender only.
class SinkProvider : public MidiDeviceProvider {
    struct Sink : MidiDevice {
        bool Send(uint8_t, uint8_t, uint8_t) override { return true; }
    };

public:
    std::vector<MidiDeviceInfo> Devices() override { return {{"sink", 0}}; }
    std::unique_ptr<MidiDevice> Open(int) override { return std::make_unique<Sink>(); }
};

// `staves` staves of one track, full: a fret and a technique in every cell, bar marks.
inline void FillStaves(ScoreDocument& doc, int staves) {
    static const char* const techniques[] = {"h",    "s",    "v", "m", "f", "t",
                                             "p1.0", "b1.5", ".", "g", "r", "l"};
    doc.ResetToNewDocument();
    doc.TotalStaves = staves;
    doc.ResizeScoreArrays(staves * 32, 6);
    for (int c = 0; c < doc.FileDataXSize; ++c) {
        for (int n = 0; n < 6; ++n) {
            doc.NoteGrid.Set(c, n, std::to_string((c + n) % 25));
            doc.TechniqueGrid.Set(c, n, techniques[(c + n) % 12]);
        }
        if (c % 4 == 0)
            doc.BarMarks.Set(c, c % 16 == 0 ? "r3" : ".");
    }
}

inline constexpr int LargestStaves = ScoreDocument::MaxStaves;
inline constexpr int LargestTracks = 8;

// `staves` staves of LargestTracks six-string tracks; the first `filledColumns` columns hold a
// short fret in every cell, a bend in every fourth column and a bar mark in every eighth.
inline ScoreDocument DenseDocument(int staves, int filledColumns) {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalStaves = staves;
    doc.TotalTracks = LargestTracks;
    doc.TrackIsInstrument.Redim(LargestTracks + 1);
    for (int t = 0; t < LargestTracks; ++t)
        doc.TrackIsInstrument.Set(t, true);
    doc.ResizeScoreArrays(staves * 32, LargestTracks * 6);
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

// LargestStaves staves of LargestTracks tracks, dense in the first `filledColumns` columns (all by
// default).
inline ScoreDocument LargestDocument(int filledColumns = LargestStaves * 32) {
    return DenseDocument(LargestStaves, filledColumns);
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

// The largest document as a saved file holds it, with the track lines: dense (LargestDocument's
// frets in the first `filledColumns` columns) or sparse (one note in every eighth column).
inline ScoreDocument LargestSavedDocument(bool sparse, int filledColumns = LargestStaves * 32) {
    ScoreDocument doc = LargestDocument(sparse ? 0 : filledColumns);
    if (sparse)
        for (int c = 0; c < doc.FileDataXSize; c += 8)
            doc.NoteGrid.Set(c, c % doc.FileDataYSize, "12");
    NameEveryTrack(doc);
    return doc;
}

// Benchmarks that paint need a QApplication; offscreen, they need no display.
inline int RunBenchmarksWithQt(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
