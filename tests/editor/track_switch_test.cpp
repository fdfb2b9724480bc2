#include "editor/track_switch.h"

#include "sound/midi_output.h"
#include "view/cursor.h"

#include <gtest/gtest.h>

namespace {
struct Fixture {
    Fixture() {
        auto provider = std::make_unique<RecordingMidiProvider>();
        recorder = provider.get();
        midi = std::make_unique<MidiOutput>(std::move(provider));
        midi->MidiOpen(0);
        recorder->events.clear();
        doc.ResetToNewDocument();
        doc.TotalTracks = 2;
        doc.TrackNames = {"Untitled Track", "Untitled Track"};
    }
    ScoreDocument doc;
    RecordingMidiProvider* recorder = nullptr;
    std::unique_ptr<MidiOutput> midi;
};

std::vector<MidiMessage> ProgramPair(int bank, int program) {
    auto provider = std::make_unique<RecordingMidiProvider>();
    auto* recorder = provider.get();
    MidiOutput reference(std::move(provider));
    reference.MidiOpen(0);
    recorder->events.clear();
    reference.ProgramChange(0, bank, program);
    return recorder->Messages();
}
} // namespace

TEST(TrackSwitch, SendsTheProgramTwiceWhenTheSelectorKnowsIt) {
    Fixture f;
    f.doc.TrackInstruments = {"24", "33"};
    SwitchTrack(f.doc, *f.midi, 1, 128);
    EXPECT_EQ(f.doc.CurrentTrack, 2);
    EXPECT_FALSE(f.doc.holdTrackInstrument);
    EXPECT_EQ(f.doc.TrackInstruments, QStringList({"24", "33"}));
    auto pair = ProgramPair(f.midi->BankSelectValue, 33);
    ASSERT_FALSE(pair.empty());
    auto twice = pair;
    twice.insert(twice.end(), pair.begin(), pair.end());
    EXPECT_EQ(f.recorder->Messages(), twice);

    // Without the names (genmidi.txt missing or short) only the second send happens.
    f.recorder->events.clear();
    SwitchTrack(f.doc, *f.midi, 0, 10);
    EXPECT_EQ(f.doc.CurrentTrack, 1);
    EXPECT_EQ(f.recorder->Messages(), ProgramPair(f.midi->BankSelectValue, 24));
}

TEST(TrackSwitch, ABadProgramSendsNothingButStillSwitches) {
    for (const QString bad : {"", "x", "-1", "128", "1.5"}) {
        Fixture f;
        f.doc.TrackInstruments = {"0", bad};
        SwitchTrack(f.doc, *f.midi, 1, 128);
        EXPECT_EQ(f.doc.CurrentTrack, 2) << bad.toStdString();
        EXPECT_TRUE(f.recorder->Messages().empty()) << bad.toStdString();
    }
}

TEST(TrackSwitch, ScrollingKeepsTheCursorsRow) {
    struct Case {
        int top, current, value, visible, wantTop, wantCurrent;
    };
    for (const Case c : {
             Case{0, 2, 2, 3, 1, 3}, // second row stays second
             Case{0, 4, 2, 3, 1, 2}, // one below the view: to the top row
             Case{1, 1, 1, 3, 0, 0}, // left off the top: MoveCursor adds the 1 afterwards
             Case{0, 1, 1, 3, 0, 1}, // no movement
         }) {
        ScoreDocument doc;
        doc.TopStaff = c.top;
        doc.CurrentStaff = c.current;
        FollowScroll(doc, c.value, c.visible);
        EXPECT_EQ(doc.TopStaff, c.wantTop) << c.top << c.current << c.value;
        EXPECT_EQ(doc.CurrentStaff, c.wantCurrent) << c.top << c.current << c.value;
    }
}
