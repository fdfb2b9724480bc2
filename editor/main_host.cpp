/*
 * Holds the process-wide pointer to the main window and the default behaviour of the MainHost
 * calls that a host need not override.
 */
#include "editor/main_host.h"

#include "document/score_model.h"
#include "editor/drum_list.h"

namespace {
MainHost* mainHost = nullptr;
}

MainHost* Main() { return mainHost; }
void SetMain(MainHost* host) { mainHost = host; }

QPixmap MainLogo() {
    return mainHost ? mainHost->Logo() : QPixmap();
}

// Fills the track's rows from the bottom up: for track 2, top is 12, so LowE goes to row 11 and E
// to row 6.
void MainHost::assignTuning(int& LowE, int& A, int& D, int& G, int& b, int& E) {
    ScoreDocument& doc = Doc();
    const int top = doc.CurrentTrack * 6;
    const int values[] = {LowE, A, D, G, b, E};
    for (int s = 0; s < 6; ++s)
        doc.TrackTuning.Set(top - 1 - s, values[s]);
}

QPixmap MainHost::Logo() const {
    return {};
}

void MainHost::RegisterWindow(const char*, QWidget*) {}

QWidget* MainHost::LoadedWindow(const char*) const {
    return nullptr;
}

bool MainHost::DrawAndStorePercussionNote(int key) {
    if (!StorePercussionNote(Doc(), Midi(), key))
        return false;
    refreshdrawing();
    return true;
}
