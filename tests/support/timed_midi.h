#pragma once
// A MIDI output whose messages carry the time of a test's manual clock, so that a tool's sound
// schedule is checked to the millisecond. Clock is any manual clock with `long long Now() const`.
#include "sound/midi_output.h"

#include <memory>
#include <utility>
#include <vector>

struct TimedMessage {
    long long ms;
    MidiMessage message;
    bool operator==(const TimedMessage&) const = default;
};

template <typename Clock> class TimedRecorder : public MidiDeviceProvider {
public:
    explicit TimedRecorder(const Clock& clock) : clock_(clock) {}
    std::vector<MidiDeviceInfo> Devices() override { return {{"recorder", 0}}; }
    std::unique_ptr<MidiDevice> Open(int) override {
        struct Device : MidiDevice {
            TimedRecorder& owner;
            explicit Device(TimedRecorder& o) : owner(o) {}
            bool Send(uint8_t s, uint8_t d1, uint8_t d2) override {
                owner.log.push_back({owner.clock_.Now(), {s, d1, d2}});
                return true;
            }
        };
        return std::make_unique<Device>(*this);
    }
    std::vector<TimedMessage> log;

    // Note-ons with a velocity on one channel's status, as (time, key).
    std::vector<std::pair<long long, int>> NotesOn(int status) const {
        std::vector<std::pair<long long, int>> notes;
        for (const auto& m : log)
            if (m.message.status == status && m.message.data2 > 0)
                notes.push_back({m.ms, m.message.data1});
        return notes;
    }
    // The same on the tool channel.
    std::vector<std::pair<long long, int>> Notes() const { return NotesOn(0x90 | ToolChannel); }
    std::vector<MidiMessage> Messages() const {
        std::vector<MidiMessage> out;
        for (const auto& m : log)
            out.push_back(m.message);
        return out;
    }
    // The times of the all-notes-off sweeps (seen by channel 0's all-notes-off).
    std::vector<long long> SwitchOffs() const {
        std::vector<long long> times;
        for (const auto& m : log)
            if (m.message == MidiMessage{0xB0, 123, 0})
                times.push_back(m.ms);
        return times;
    }

private:
    const Clock& clock_;
};

// The clock and an opened output recording onto it.
template <typename Clock> struct TimedSoundRig {
    Clock clock;
    TimedRecorder<Clock>* recorder;
    MidiOutput midi;
    TimedSoundRig() : TimedSoundRig(std::make_unique<TimedRecorder<Clock>>(clock)) {}
    explicit TimedSoundRig(std::unique_ptr<TimedRecorder<Clock>> r)
        : recorder(r.get()), midi(std::move(r)) {
        midi.MidiOpen(0);
    }
};

// What switching a tool's sound off sends: the output's all-notes-off, then the notes-off of the
// tool's own channel.
inline std::vector<MidiMessage> SwitchOff(int channel) {
    auto provider = std::make_unique<RecordingMidiProvider>(1);
    RecordingMidiProvider& recorded = *provider;
    MidiOutput reference(std::move(provider));
    reference.MidiOpen(0);
    reference.AllNotesOff();
    reference.ChannelNotesOff(channel);
    return recorded.Messages();
}
