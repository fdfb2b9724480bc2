#include "tools/practice/metronome.h"

#include "platform/numbers.h"
#include "sound/midi_output.h"
#include "tools/practice/practice_text.h"

#include <algorithm>

const QStringList& MetronomeRates() {
    static const QStringList rates = [] {
        QStringList list;
        for (int rate = 30; rate <= 220; rate += 10)
            list << QString::number(rate) + " BPM";
        list << "240 BPM"
             << "480 BPM"
             << "960 BPM"
             << "1920 BPM";
        return list;
    }();
    return rates;
}

std::optional<int> RateOfEntry(const QString& text) {
    if (!MetronomeRates().contains(text))
        return std::nullopt;
    return text.section(u' ', 0, 0).toInt();
}

const std::vector<MetronomePreset>& MetronomePresets() {
    static const std::vector<MetronomePreset> presets = [] {
        static const std::pair<const char*, int> tempi[] = {
            {"Grave", 30},   {"Lento", 50},       {"Largo", 60},    {"Adagio", 70},
            {"Andante", 80}, {"Moderato", 110},   {"Allegro", 140}, {"Vivace", 160},
            {"Presto", 190}, {"Prestissimo", 240}};
        std::vector<MetronomePreset> list;
        for (int beats = 1; beats <= 4; ++beats)
            for (const auto& [name, rate] : tempi) {
                const QString rateText = QString::number(rate) + " BPM";
                list.push_back({QString::number(beats) + "/4 " + name + " (" + rateText + ")",
                                rateText, beats});
            }
        return list;
    }();
    return presets;
}

std::optional<int> BarCountOf(const QString& text) {
    return ReadWholeNumber(text, -32768, 32767);
}

int MarkerX(int picture) {
    static const int lefts[4] = {660, 1200, 1740, 2280}; // twips
    return lefts[std::clamp(picture, 0, 3)] / 15;
}

Metronome::Metronome(MidiOutput& midi, ToolTimerFactory& timers)
    : midi_(midi), timer_(timers.Make(0)) {
    timer_->onTick = [this] { tmr_Metronome_Timer(); };
}

Metronome::~Metronome() = default;

int Metronome::IntervalFor(int rate) {
    return RoundHalfEvenInt(60000.0 / std::max(rate, 1));
}

void Metronome::SelectSound() {
    midi_.ProgramChange(ToolChannel, midi_.BankSelectValue, MetronomeProgram);
}

int Metronome::TimerInterval() const {
    return timer_->Interval();
}

void Metronome::Start(int bars) {
    timer_->SetInterval(IntervalFor(ClickRate));
    timer_->SetEnabled(true);
    CurrentBeat = 1;
    CurrentBar = 1;
    BarCount = bars;
    running_ = true;
    if (onStateChanged)
        onStateChanged();
}

void Metronome::SoundOff() {
    midi_.AllNotesOff();
    midi_.ChannelNotesOff(ToolChannel);
}

void Metronome::Stop() {
    timer_->SetEnabled(false);
    running_ = false;
    if (onMarker)
        onMarker(0);
    SoundOff();
    if (onStateChanged)
        onStateChanged();
}

void Metronome::tmr_Metronome_Timer() {
    // Only a changed value reaches the timer, so the running count is never restarted.
    timer_->SetInterval(IntervalFor(ClickRate));
    midi_.NoteOff(ToolChannel, Pitch);
    if (CurrentBeat == BeatsPerBar + 1) {
        if (CurrentBar == BarCount) {
            timer_->SetEnabled(false);
            SoundOff();
            running_ = false;
            if (onMarker)
                onMarker(0);
            if (onStateChanged)
                onStateChanged();
            return;
        }
        CurrentBeat = 1;
        ++CurrentBar;
    }
    midi_.NoteOn(ToolChannel, Pitch, midi_.NoteVelocity);
    if (onMarker)
        onMarker(CurrentBeat - 1);
    ++CurrentBeat;
}
