#include "tools/chords/chord_sound.h"

#include "sound/midi_output.h"

#include <cmath>

std::optional<int> StringPitch(int string, const QString& label) {
    bool ok = false;
    const double value = label.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || string < 0 || string >= StringCount)
        return std::nullopt;
    const int pitch = OpenPitch[string] + static_cast<int>(std::nearbyint(value)); // half to even
    if (pitch < 0 || pitch > 127)
        return std::nullopt;
    return pitch;
}

int StrumBandAt(int yTwips) {
    // Upper bounds, high E first; the lower bound of each band is the previous one's upper bound.
    static constexpr int bounds[] = {0, 165, 315, 465, 615, 765, 900};
    for (int band = 0; band < StringCount; ++band) {
        if (yTwips > bounds[band] && yTwips < bounds[band + 1])
            return StringCount - 1 - band;
    }
    return -1;
}

int PlayerIntervalFor(int sliderValue) {
    return 750 - sliderValue;
}

ChordSound::ChordSound(MidiOutput& midi, ToolTimerFactory& timers, const ChordLabels& labels)
    : midi_(midi), labels_(labels), player_(timers.Make(PlayerIntervalFor(InitialPlaySpeed))),
      stopper_(timers.Make(StopperIntervalMs)) {
    player_->onTick = [this] { PlayerTick(); };
    stopper_->onTick = [this] {
        stopper_->SetEnabled(false);
        SwitchOff();
    };
}

ChordSound::~ChordSound() = default;

void ChordSound::SoundString(int string) {
    if (const auto pitch = StringPitch(string, labels_[string]))
        midi_.NoteOn(ToolChannel, *pitch, midi_.NoteVelocity);
}

void ChordSound::Sound(bool skipImmediateNotes) {
    if (!playNow)
        return;
    if (noteByNote) {
        step_ = 0;
        player_->SetEnabled(true);
        return;
    }
    if (!skipImmediateNotes) {
        for (int s = 0; s < StringCount; ++s)
            SoundString(s);
    }
    // Not restarted: a second chord within two seconds ends with the first one's countdown.
    stopper_->SetEnabled(true);
}

void ChordSound::SetSpeed(int sliderValue) {
    player_->SetInterval(PlayerIntervalFor(sliderValue));
}

void ChordSound::SwitchOff() {
    midi_.AllNotesOff();
    midi_.ChannelNotesOff(ToolChannel);
}

void ChordSound::Close() {
    player_->SetEnabled(false);
    stopper_->SetEnabled(false);
    SwitchOff();
}

void ChordSound::PlayerTick() {
    if (step_ == 20) {
        player_->SetEnabled(false);
        SwitchOff();
    }
    if (step_ >= 1 && step_ <= StringCount)
        SoundString(step_ - 1);
    ++step_;
}

void ChordSound::StrumDown(int) {
    strumDown_ = true;
}

void ChordSound::StrumMove(int yTwips) {
    const int band = StrumBandAt(yTwips);
    highlighted_ = band;
    if (!strumDown_)
        return;
    if (band >= 0 && !strummed_[band]) {
        SoundString(band);
        strummed_[band] = true;
    }
    stopper_->Restart();
}

void ChordSound::StrumUp(int yTwips) {
    strumDown_ = false;
    const int band = StrumBandAt(yTwips);
    if (band >= 0) {
        SoundString(band);
        stopper_->Restart();
    }
    strummed_.fill(false);
}
