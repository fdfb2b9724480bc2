#include "sound/midi_output.h"

#include <gtest/gtest.h>

namespace {
struct Rig {
    RecordingMidiProvider* recorder;
    MidiOutput out;
    Rig() : Rig(std::make_unique<RecordingMidiProvider>(2)) {}
    explicit Rig(std::unique_ptr<RecordingMidiProvider> p) : recorder(p.get()), out(std::move(p)) {
        out.MidiOpen(0);
    }
};
} // namespace

TEST(MidiOutput, MessagesReachTheDeviceAsGiven) {
    struct Case {
        std::function<void(MidiOutput&)> call;
        std::vector<MidiMessage> expected;
    };
    const std::vector<Case> cases = {
        {[](MidiOutput& m) { m.NoteOff(0, 64); }, {{0x90, 64, 0}}},
        {[](MidiOutput& m) { m.NoteOn(9, 36, 100); }, {{0x99, 36, 100}}},
        {[](MidiOutput& m) { m.ProgramChange(0, 128, 24); }, {{0xB0, 0, 0}, {0xC0, 24, 0}}},
        {[](MidiOutput& m) { m.ChannelNotesOff(14); }, {{0xBE, 120, 0}, {0xBE, 123, 0}}},
    };
    for (const auto& c : cases) {
        Rig rig;
        c.call(rig.out);
        EXPECT_EQ(rig.recorder->Messages(), c.expected);
    }
    EXPECT_EQ(MidiOutput::PackShortMessage(0x90, 64, 0), 0x4090u);
}

TEST(MidiOutput, AllNotesOffCoversSixteenChannels) {
    Rig rig;
    rig.out.AllNotesOff();
    const auto messages = rig.recorder->Messages();
    ASSERT_EQ(messages.size(), 32u);
    for (int ch = 0; ch < 16; ++ch) {
        EXPECT_EQ(messages[2 * ch], (MidiMessage{uint8_t(0xB0 + ch), 120, 0}));
        EXPECT_EQ(messages[2 * ch + 1], (MidiMessage{uint8_t(0xB0 + ch), 123, 0}));
    }
}

TEST(MidiOutput, OpenClosesFirstAndFailuresAreFatal) {
    Rig rig;
    int fatal = 0;
    rig.out.SetFatalErrorHandler([&] { ++fatal; });
    rig.out.MidiOpen(1);
    using E = RecordingMidiProvider::Event;
    ASSERT_EQ(rig.recorder->events.size(), 3u);
    EXPECT_EQ(rig.recorder->events[1].kind, E::Close);
    EXPECT_EQ(rig.recorder->events[2].datum, 1);
    rig.out.MidiClose();
    rig.out.MidiClose(); // nothing open: nothing happens
    EXPECT_EQ(rig.recorder->events.size(), 4u);
    EXPECT_EQ(fatal, 0);
    rig.out.NoteOn(0, 60, 1); // sending while closed
    EXPECT_EQ(fatal, 1);
    EXPECT_FALSE(rig.out.MidiOpen(7)); // no such device
    EXPECT_EQ(fatal, 2);
}
