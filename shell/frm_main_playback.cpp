// Playback's handlers of the main window: they forward to the player, which owns the logic.
#include "shell/frm_main.h"

// Builds the timer, the clock made from it and the player that uses the clock, in that order
// because each needs the one before; the other methods then pass commands and timer ticks to the
// player. CreatePlayback must run before them, since only PlaybackRunning checks for a missing
// object.
void frmMain::CreatePlayback() {
    Hitime1 = new ctlHiPreTimer(this);
    Hitime1->ReadProperties({0, true, 0, QString(), false});
    connect(Hitime1, &ctlHiPreTimer::Timer, this, &frmMain::HiTime1_Timer);
    hitimeClock_ = std::make_unique<HiPreTimerClock>(*Hitime1);
    player_ = std::make_unique<Playback>(doc, *midi_, *hitimeClock_,
                                         [this](bool enabled) { ToggleMenus(enabled); });
}

void frmMain::mnuSoundPlayAll_Click() {
    player_->PlayAll();
}

void frmMain::mnuPlayFromHere_Click() {
    player_->PlayFromHere();
}

void frmMain::mnuPlaybackStop_Click() {
    player_->Stop();
}

void frmMain::StopTimer() {
    player_->StopTimer();
}

void frmMain::StartPlaybackTimer(int ms) {
    player_->StartPlaybackTimer(ms);
}

void frmMain::HiTime1_Timer() {
    player_->Tick();
}

bool frmMain::PlaybackRunning() const {
    return Hitime1 && Hitime1->Enabled();
}
