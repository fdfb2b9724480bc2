// The main window's practice-tool commands: each opens its window.
#include "shell/frm_main.h"

#include "tools/practice/frm_band_manager.h"
#include "tools/practice/frm_drum_machine.h"
#include "tools/practice/frm_lessons.h"
#include "tools/practice/frm_metronome.h"
#include "tools/practice/frm_websites.h"

// Hands the main window by reference to one free function per tool and keeps no window pointer or
// result, so reuse and lifetime of a tool's window are decided in those functions.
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
