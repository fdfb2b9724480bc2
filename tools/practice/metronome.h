#pragma once
// The metronome without its window: clicks of one pitch on the tool channel, BeatsPerBar x
// BarCount of them, one per timer tick, then a stop of its own one interval after the last.
#include "platform/tool_timer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MidiOutput;

struct MetronomePreset {
    QString name;     // "3/4 Allegro (140 BPM)"
    QString rateText; // "140 BPM"
    int beats;
};

// The 24 entries of the rate list: "30 BPM" .. "220 BPM", "240 BPM", "480 BPM", "960 BPM",
// "1920 BPM".
const QStringList& MetronomeRates();
// The rate of an entry ("120 BPM" -> 120), nullopt for text that is no entry.
std::optional<int> RateOfEntry(const QString& text);
// The 40 presets: 1/4 to 4/4, each over the ten tempi from Grave to Prestissimo.
const std::vector<MetronomePreset>& MetronomePresets();
inline constexpr int PresetPitch = 50;
inline constexpr int PresetBars = 64;
inline constexpr int MetronomeProgram = 115; // the wood block

// The number of bars a box holds: a number that rounds (a half to the even neighbour) into
// -32768..32767; nullopt otherwise.
std::optional<int> BarCountOf(const QString& text);

// The marker's place over beat picture 0..3, in pixels.
int MarkerX(int picture);

class Metronome {
public:
    Metronome(MidiOutput& midi, ToolTimerFactory& timers);
    ~Metronome();

    static int IntervalFor(int rate);

    // The load's own sound work: the wood block on the tool channel.
    void SelectSound();

    int ClickRate = 120;
    int BeatsPerBar = 4;
    int BarCount = 8;
    int CurrentBeat = 1;
    // Counts on past 16 bits when the number of bars is below 1, so that the clicks go on.
    long long CurrentBar = 1;
    int Pitch = 60;

    bool Running() const { return running_; }
    int TimerInterval() const;
    // Start with the number of bars of the box.
    void Start(int bars);
    void Stop();
    // One click; public for tests that drive it tick by tick.
    void tmr_Metronome_Timer();

    // The window's views: the run state (caption and locks) and the marker's beat picture.
    std::function<void()> onStateChanged;
    std::function<void(int picture)> onMarker;

private:
    void SoundOff();

    MidiOutput& midi_;
    std::unique_ptr<ToolTimer> timer_;
    bool running_ = false;
};
