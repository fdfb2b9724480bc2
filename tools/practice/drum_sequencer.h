#pragma once
// The drum machine without its window: 100 one-bar patterns of 16 steps on 16 drum rows, each
// row with its drum and velocity, played on the drum channel one step per timer tick, either
// the pattern on show over and over or all 100 patterns once.
#include "platform/tool_timer.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>

class MidiOutput;

inline constexpr int DrumRows = 16;
inline constexpr int DrumPatterns = 100;
inline constexpr int StepsPerPattern = 16;
inline constexpr int DrumSteps = DrumPatterns * StepsPerPattern; // 1600

inline constexpr int DrumVolumeMin = 20, DrumVolumeMax = 127, DrumVolumeStart = 100;
inline constexpr int DrumSpeedMin = 20, DrumSpeedMax = 1200, DrumSpeedStart = 480;

class DrumSequencer {
public:
    DrumSequencer(MidiOutput& midi, ToolTimerFactory& timers);
    ~DrumSequencer();

    // Milliseconds per step: 60000 / speed, to the nearest (a half to the even neighbour).
    static int IntervalFor(int speed);

    // The grid; step = pattern * 16 + position.
    bool Cell(int step, int row) const;
    void SetCell(int step, int row, bool on);

    // The row's drum as its list index (key = index + 35), -1 when its box has no selection
    // (text typed over it).
    int DrumIndex(int row) const { return drum_[row]; }
    void SetDrumIndex(int row, int index);
    int Volume(int row) const { return volume_[row]; }
    void SetVolume(int row, int velocity);
    int Speed() const { return speed_; }
    // sldSpeed_Change: the interval follows at once, also while playing.
    void SetSpeed(int speed);
    bool PlayAll() const { return playAll_; }
    void SetPlayAll(bool on) { playAll_ = on; }

    int Pattern() const { return pattern_; }
    // sldPattern_Change: the timer goes off and the pattern's buttons are redrawn.
    void SetPattern(int pattern);
    // The pattern change's own work, also after a pattern file was read.
    void ShowPattern();

    // The colour of a step button of the pattern on show: it, not the grid, decides which way a
    // toggle goes.
    bool ButtonOn(int row, int position) const { return buttons_[row][position]; }
    void ToggleStep(int position, int row);

    bool Playing() const { return playing_; }
    int DrumNumber() const { return drumNumber_; }
    int TimerInterval() const;
    // Command1_Click: start when stopped, stop when playing.
    void Command1_Click();
    void Play();
    void Stop();
    // One step; public for tests that drive it tick by tick.
    void tmrplayback_Timer();

    // The window's views: the play state (caption and locks), the buttons and the pattern box,
    // a drum box given its default drum back.
    std::function<void()> onStateChanged;
    std::function<void()> onPatternShown;
    std::function<void(int row)> onDrumReselected;

    // A drum box without a selection gets index = its row (at a tick and before a save).
    void ReselectTypedOverDrums();

private:
    MidiOutput& midi_;
    std::unique_ptr<ToolTimer> timer_;
    // Row 16 of the designed 17 is never used, so it is not kept.
    std::array<std::bitset<DrumSteps>, DrumRows> grid_{};
    std::array<int, DrumRows> drum_{};
    std::array<int, DrumRows> volume_{};
    std::array<std::array<bool, StepsPerPattern>, DrumRows> buttons_{};
    int speed_ = DrumSpeedStart;
    int pattern_ = 0;
    bool playAll_ = false;
    bool playing_ = false;
    int drumNumber_ = 0;
};
