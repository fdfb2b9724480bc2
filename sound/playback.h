#pragma once
// Playing the document: one column per tick of the main window's timer, all tracks at once,
// with open and closed repeats and jump marks. The tick only sends MIDI; it draws nothing.
#include "sound/repeat_passes.h"

#include <functional>
#include <optional>
#include <string_view>

class MidiOutput;
class ScoreDocument;
class ctlHiPreTimer;

// The timer that paces playback: the main window's `Hitime1`, or a test's hand-driven one.
class PlaybackClock {
public:
    virtual ~PlaybackClock() = default;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
};

// Drives a ctlHiPreTimer: the interval first, then Enabled.
class HiPreTimerClock : public PlaybackClock {
public:
    explicit HiPreTimerClock(ctlHiPreTimer& timer) : timer_(timer) {}
    void Start(int intervalMs) override;
    void Stop() override;

private:
    ctlHiPreTimer& timer_;
};

class Playback {
public:
    // `toggleMenus(false)` locks the play commands while playing; true unlocks them.
    Playback(ScoreDocument& doc, MidiOutput& midi, PlaybackClock& clock,
             std::function<void(bool)> toggleMenus = {});

    // Milliseconds per column at a tempo, halved again for double time. A tempo outside
    // 20..2000 (0 from a broken file) is timed as the nearest of those; the document keeps it.
    static int IntervalFor(int flSpeed, bool flBoost);
    // A number as the cells and lists hold it, rounded to a whole one; false when not a number.
    static bool ReadNumber(std::string_view text, int* value);

    void PlayAll();      // from column 0
    void PlayFromHere(); // from the cursor's column
    // The stop command: every note off, then the timer.
    void Stop();
    // Back to stopped: PlayBackNoteNumber 0, the timer off, the menus unlocked.
    void StopTimer();
    void StartPlaybackTimer(int ms);
    // One tick: plays the column PlayBackNoteNumber and, in the same tick, the columns that
    // repeats and jump marks bring along.
    void Tick();

    bool IsPlaying() const { return playing_; }

private:
    void Start(int column);
    // Plays one column; true when a jump mark was among its cells.
    bool PlayColumn(int column);

    ScoreDocument& doc_;
    MidiOutput& midi_;
    PlaybackClock& clock_;
    std::function<void(bool)> toggleMenus_;
    bool playing_ = false;
    bool inTick_ = false;
    std::optional<RepeatPasses> passes_;
};
