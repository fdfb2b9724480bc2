#pragma once
// A test's clock for the tool windows' timers: time moves only when the test advances it, and
// ticks come in time order (timers due at the same moment in the order they were made).
#include "sound/midi_output.h"
#include "tools/scales/manager_timer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class ManualClock {
public:
    class FakeTimer : public ManagerTimer {
    public:
        FakeTimer(ManualClock& clock, int interval) : clock_(clock), interval_(interval) {
            clock_.timers_.push_back(this);
        }
        ~FakeTimer() override { std::erase(clock_.timers_, this); }
        bool Enabled() const override { return enabled_; }
        void SetEnabled(bool on) override {
            if (on && !enabled_)
                due_ = clock_.now_ + interval_;
            enabled_ = on;
        }
        long due_ = 0;

    private:
        friend class ManualClock;
        ManualClock& clock_;
        int interval_;
        bool enabled_ = false;
    };

    ManagerTimerFactory Factory() {
        return [this](int interval) { return std::make_unique<FakeTimer>(*this, interval); };
    }

    long Now() const { return now_; }
    // Runs every tick due up to now + ms; AfterTick runs after each.
    void Advance(long ms) {
        const long until = now_ + ms;
        for (;;) {
            FakeTimer* next = nullptr;
            for (FakeTimer* t : timers_)
                if (t->enabled_ && t->due_ <= until && (!next || t->due_ < next->due_))
                    next = t;
            if (!next)
                break;
            now_ = next->due_;
            next->due_ += next->interval_;
            if (next->Timer)
                next->Timer();
            if (AfterTick)
                AfterTick();
        }
        now_ = until;
    }
    std::function<void()> AfterTick;

private:
    long now_ = 0;
    std::vector<FakeTimer*> timers_;
};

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
    void Watch(ManualClock& clock) {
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
