// Commands of the main window that belong to other parts of the program (document files,
// edits, tracks, playback, the tool windows, the cursor). The menus and the toolbar are wired to
// them already; each body here is replaced where its part is built.
#include "shell/frm_main.h"

#include "tools/practice/frm_band_manager.h"
#include "tools/practice/frm_drum_machine.h"
#include "tools/practice/frm_lessons.h"
#include "tools/practice/frm_metronome.h"
#include "tools/practice/frm_websites.h"

void frmMain::mnuBandManager_Click() {
    ShowBandManager(*this);
}
void frmMain::mnuToolsWebsiteManager_Click() {
    ShowWebsites(*this);
}
void frmMain::mnuToolsGuitarLessons_Click() {
    ShowLessons(*this);
}
void frmMain::mnuToolsMetronome_Click() {
    ShowMetronome(*this);
}
void frmMain::mnuToolsDrumMachine_Click() {
    ShowDrumMachine(*this);
}
void frmMain::SetNoteLength(int) {}
