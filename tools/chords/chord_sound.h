#pragma once
// Sounding the shown chord on the tool channel: all six strings at once, string by string at an
// adjustable pace, or strummed with the mouse. The chord is the six tablature labels, read at the
// moment each string sounds.
#include "platform/tool_timer.h"
#include "tools/chords/chord_calculator.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class MidiOutput;

using ChordLabels = std::array<QString, StringCount>; // low E first

// The pitch of string `string` for its label: the open pitch plus the label read as a number;
// nullopt for a label that is not a number (a closed string).
std::optional<int> StringPitch(int string, const QString& label);

// The string whose strum band holds `yTwips` (from the top of the strum picture), -1 for none.
// Bands lie above each string line; their bounds belong to no band.
int StrumBandAt(int yTwips);

inline constexpr int StopperIntervalMs = 2000;
inline constexpr int InitialPlaySpeed = 630;
int PlayerIntervalFor(int sliderValue); // 750 - slider value

class ChordSound {
public:
    ChordSound(MidiOutput& midi, ToolTimerFactory& timers, const ChordLabels& labels);
    ~ChordSound();

    // The two options of the window.
    bool playNow = true;
    bool noteByNote = true;

    // Sounds the labels as the options say. `skipImmediateNotes` holds back the notes of the
    // all-at-once way (a user chord being saved).
    void Sound(bool skipImmediateNotes = false);
    // The speed slider; a running player goes on at the new pace.
    void SetSpeed(int sliderValue);
    // All notes off on channels 0 to 8 and then on the tool channel.
    void SwitchOff();
    // The window closes: both timers end and the chord is switched off.
    void Close();
    // Restarts the two-second countdown that ends a sounded chord.
    void RestartStopper() { stopper_->Restart(); }
    void SoundString(int string);

    void StrumDown(int yTwips);
    void StrumMove(int yTwips);
    void StrumUp(int yTwips);
    // The string whose red line is shown, -1 for none.
    int Highlighted() const { return highlighted_; }

    ToolTimer& Player() { return *player_; }
    ToolTimer& Stopper() { return *stopper_; }
    int Step() const { return step_; }

private:
    void PlayerTick();

    MidiOutput& midi_;
    const ChordLabels& labels_;
    std::unique_ptr<ToolTimer> player_;
    std::unique_ptr<ToolTimer> stopper_;
    int step_ = 0;
    bool strumDown_ = false;
    std::array<bool, StringCount> strummed_{};
    int highlighted_ = -1;
};
