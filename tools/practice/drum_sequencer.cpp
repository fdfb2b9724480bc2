#include "tools/practice/drum_sequencer.h"

#include "editor/drum_list.h"
#include "platform/numbers.h"
#include "sound/midi_output.h"

#include <algorithm>

DrumSequencer::DrumSequencer(MidiOutput& midi, ToolTimerFactory& timers)
    : midi_(midi), timer_(timers.Make(0)) {
    for (int r = 0; r < DrumRows; ++r) {
        drum_[r] = r;
        volume_[r] = DrumVolumeStart;
    }
    timer_->SetInterval(IntervalFor(speed_));
    timer_->onTick = [this] { tmrplayback_Timer(); };
}

DrumSequencer::~DrumSequencer() = default;

int DrumSequencer::IntervalFor(int speed) {
    return RoundHalfEvenInt(60000.0 / std::max(speed, 1));
}

bool DrumSequencer::Cell(int step, int row) const {
    if (step < 0 || step >= DrumSteps || row < 0 || row >= DrumRows)
        return false;
    return grid_[row][step];
}

void DrumSequencer::SetCell(int step, int row, bool on) {
    if (step < 0 || step >= DrumSteps || row < 0 || row >= DrumRows)
        return;
    grid_[row][step] = on;
}

void DrumSequencer::SetDrumIndex(int row, int index) {
    if (row >= 0 && row < DrumRows)
        drum_[row] = std::clamp(index, -1, DrumList::Count - 1);
}

void DrumSequencer::SetVolume(int row, int velocity) {
    if (row >= 0 && row < DrumRows)
        volume_[row] = std::clamp(velocity, DrumVolumeMin, DrumVolumeMax);
}

void DrumSequencer::SetSpeed(int speed) {
    speed_ = std::clamp(speed, DrumSpeedMin, DrumSpeedMax);
    timer_->SetInterval(IntervalFor(speed_));
}

int DrumSequencer::TimerInterval() const {
    return timer_->Interval();
}

void DrumSequencer::SetPattern(int pattern) {
    pattern = std::clamp(pattern, 0, DrumPatterns - 1);
    if (pattern == pattern_)
        return;
    pattern_ = pattern;
    ShowPattern();
}

void DrumSequencer::ShowPattern() {
    timer_->SetEnabled(false);
    const bool wasPlaying = playing_;
    playing_ = false;
    for (int i = 0; i < StepsPerPattern; ++i)
        for (int r = 0; r < DrumRows; ++r)
            buttons_[r][i] = grid_[r][pattern_ * StepsPerPattern + i];
    if (wasPlaying && onStateChanged)
        onStateChanged();
    if (onPatternShown)
        onPatternShown();
}

void DrumSequencer::ToggleStep(int position, int row) {
    if (position < 0 || position >= StepsPerPattern || row < 0 || row >= DrumRows)
        return;
    const bool on = !buttons_[row][position];
    buttons_[row][position] = on;
    grid_[row][pattern_ * StepsPerPattern + position] = on;
}

void DrumSequencer::Command1_Click() {
    if (playing_)
        Stop();
    else
        Play();
}

void DrumSequencer::Play() {
    drumNumber_ = playAll_ ? 0 : pattern_ * StepsPerPattern;
    timer_->SetInterval(IntervalFor(speed_));
    timer_->SetEnabled(true);
    playing_ = true;
    if (onStateChanged)
        onStateChanged();
}

void DrumSequencer::Stop() {
    playing_ = false;
    timer_->SetEnabled(false);
    midi_.AllNotesOff();
    midi_.ChannelNotesOff(DrumChannel);
    if (onStateChanged)
        onStateChanged();
}

void DrumSequencer::ReselectTypedOverDrums() {
    for (int r = 0; r < DrumRows; ++r)
        if (drum_[r] < 0) {
            drum_[r] = r;
            if (onDrumReselected)
                onDrumReselected(r);
        }
}

void DrumSequencer::tmrplayback_Timer() {
    if (!playAll_) {
        if (drumNumber_ == (pattern_ + 1) * StepsPerPattern)
            drumNumber_ = pattern_ * StepsPerPattern;
    } else if (drumNumber_ >= DrumSteps) {
        Stop();
        return;
    }
    ReselectTypedOverDrums();
    for (int r = 0; r < DrumRows; ++r)
        if (Cell(drumNumber_, r))
            midi_.NoteOn(DrumChannel, drum_[r] + DrumList::FirstKey, volume_[r]);
    ++drumNumber_;
}
