#pragma once
// The tool windows' tests on the shared manual clock, with a MIDI output that notes the clock's
// time of each note-on.
#include "platform/tool_timer.h"
#include "sound/midi_output.h"

#include <functional>
#include <memory>
#include <vector>

// The MIDI output of a test on a recorder, with the time each note-on went out.
struct ClockedMidi {
    RecordingMidiProvider* recorder;
    MidiOutput out;
    struct Note {
        long at;
        int note;
    };

    ClockedMidi() : ClockedMidi(std::make_unique<RecordingMidiProvider>()) {}
    explicit ClockedMidi(std::unique_ptr<RecordingMidiProvider> p)
        : recorder(p.get()), out(std::move(p)) {
        out.MidiOpen(0);
    }
    std::vector<MidiMessage> Messages() const { return recorder->Messages(); }
    void Clear() {
        recorder->events.clear();
        notes.clear();
        seen_ = 0;
    }
    // The note-ons sent since the last Clear, stamped by the clock's AfterTick.
    void Watch(ManualTimerClock& clock) {
        clock.AfterTick = [this, &clock] {
            const auto messages = Messages();
            for (size_t i = seen_; i < messages.size(); ++i)
                if (messages[i].status == 0x9E)
                    notes.push_back({clock.Now(), messages[i].data1});
            seen_ = messages.size();
        };
    }
    std::vector<Note> notes;

private:
    size_t seen_ = 0;
};

// The switch-off of a tool window: the output's all-notes-off, then channel 14's own.
inline std::vector<MidiMessage> SwitchOffMessages() {
    ClockedMidi reference;
    reference.out.AllNotesOff();
    reference.out.ChannelNotesOff(ToolChannel);
    return reference.Messages();
}
