#pragma once
// A MIDI output that stamps each message with the time of a manual clock, so that the chord
// sound's schedule is checked exactly.
#include "document/score_model.h"
#include "editor/main_host.h"
#include "platform/tool_timer.h"
#include "sound/midi_output.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct TimedMessage {
    long long ms;
    MidiMessage message;
    bool operator==(const TimedMessage&) const = default;
};

class TimedRecorder : public MidiDeviceProvider {
public:
    explicit TimedRecorder(const ManualTimerClock& clock) : clock_(clock) {}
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

    // The note-ons with a velocity, as (time, pitch).
    std::vector<std::pair<long long, int>> Notes() const {
        std::vector<std::pair<long long, int>> notes;
        for (const auto& m : log)
            if (m.message.status == 0x9E && m.message.data2 > 0)
                notes.push_back({m.ms, m.message.data1});
        return notes;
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
    const ManualTimerClock& clock_;
};

// The clock and an opened output recording onto it.
struct SoundRig {
    ManualTimerClock clock;
    TimedRecorder* recorder;
    MidiOutput midi;
    SoundRig() : SoundRig(std::make_unique<TimedRecorder>(clock)) {}
    explicit SoundRig(std::unique_ptr<TimedRecorder> r) : recorder(r.get()), midi(std::move(r)) {
        midi.MidiOpen(0);
    }
    // What switching a chord off sends: the all-notes-off of every channel it covers, then
    // the tool channel's.
    std::vector<MidiMessage> SwitchOffMessages() {
        auto provider = std::make_unique<RecordingMidiProvider>(1);
        RecordingMidiProvider& recorded = *provider;
        MidiOutput reference(std::move(provider));
        reference.MidiOpen(0);
        reference.AllNotesOff();
        reference.ChannelNotesOff(ToolChannel);
        return recorded.Messages();
    }
};

// A main window whose note entry stores the typed fret at the cursor and logs every call.
struct FakeHost : MainHost {
    ScoreDocument doc;
    std::vector<std::string> calls;
    ScoreDocument& Doc() override { return doc; }
    MidiOutput& Midi() override { throw std::logic_error("no MIDI here"); }
    QWidget* Window() override { return nullptr; }
    void refreshdrawing() override { calls.push_back("refresh"); }
    void SetDebugLabel() override {}
    void GetCurrentXPosition() override { doc.GetCurrentXPosition(); }
    void MakeNewDocument() override {}
    void picDocument_KeyDown(int keyCode, int shift) override {
        calls.push_back("key " + std::to_string(keyCode) + " " + std::to_string(shift));
    }
    void DrawAndStoreNote(int keyCode) override {
        calls.push_back("store " + std::to_string(keyCode) + " on " +
                        std::to_string(doc.StringNumber));
        doc.NoteGrid.Set(doc.FileXPosition,
                         ScoreDocument::RowOf(doc.CurrentTrack, doc.StringNumber),
                         std::to_string(keyCode - 48));
    }
};
