// Commands of the main window that belong to other parts of the program (document files,
// edits, tracks, playback, the tool windows, the cursor). The menus and the toolbar are wired to
// them already; each body here is replaced where its part is built.
#include "shell/frm_main.h"

void frmMain::mnuFilePrint_Click() {}
void frmMain::mnuExportText_Click() {}
void frmMain::mnuExportMidiFile_Click() {}
void frmMain::mnuImportQF211_Click() {}
void frmMain::mnuCopyStaff_Click() {}
void frmMain::mnuCopyNextBeat_Click(int) {}
void frmMain::mnuEditPaste_Click(int) {}
void frmMain::mnuEditNewBarBeforeCurrent_Click() {}
void frmMain::mnuEditNewBarAfterCurrentBar_Click() {}
void frmMain::mnuEditnewBarAtEndofDocument_Click() {}
void frmMain::ClearStaffallall_Click() {}
void frmMain::clearstaffallnorepeats_Click() {}
void frmMain::clearstaffallnotes_Click() {}
void frmMain::clearstaffalltech_Click() {}
void frmMain::clearstaffcurrentall_Click() {}
void frmMain::clearstaffcurrentnorepeats_Click() {}
void frmMain::clearstaffcurrentnotes_Click() {}
void frmMain::clearstaffcurrenttech_Click() {}
void frmMain::mnuDeleteBar_Click() {}
void frmMain::mnuEditInsertNoteOnAllTracks_Click() {}
void frmMain::mnuEditInsertNoteOnCurrentTrack_Click() {}
void frmMain::mnuEditRemoveNoteonAllTracks_Click() {}
void frmMain::mnuEditRemoveNoteonCurrentTrack_Click() {}

void frmMain::mnuAddTrack_Click() {}
void frmMain::mnuKillTrack_Click() {}
void frmMain::mnuTrackProps_Click() {}
void frmMain::mnuChordManager_Click() {}
void frmMain::mnuBandManager_Click() {}
void frmMain::mnuToolsWebsiteManager_Click() {}
void frmMain::mnuToolsGuitarLessons_Click() {}
void frmMain::mnuToolsMetronome_Click() {}
void frmMain::mnuToolsDrumMachine_Click() {}
void frmMain::mnuSoundPlayAll_Click() {}
void frmMain::mnuPlayFromHere_Click() {}
void frmMain::mnuPlaybackStop_Click() {}
void frmMain::MoveCursor(const QString&) {}
bool frmMain::PlaybackRunning() const {
    return false;
}
