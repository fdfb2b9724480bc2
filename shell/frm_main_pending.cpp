// Commands of the main window that belong to other parts of the program (document files,
// edits, tracks, playback, the tool windows, the cursor). The menus and the toolbar are wired to
// them already; each body here is replaced where its part is built.
#include "shell/frm_main.h"

void frmMain::mnuFileNew_Click() {}
void frmMain::mnuFileOpen_Click() {}
void frmMain::mnuSaveAs_Click() {}
void frmMain::mnuFilePrint_Click() {}
void frmMain::mnuExportText_Click() {}
void frmMain::mnuExportMidiFile_Click() {}
void frmMain::mnuImportQF211_Click() {}
void frmMain::mnuFileProperties_Click() {}

// The Note menu's key commands go through the editor's key handler.
void frmMain::mnuNoteDeleteNote_Click() {
    picDocument_KeyDown(46, 0);
}
void frmMain::mnuNoteDeleteTechnique_Click() {
    picDocument_KeyDown(46, 1);
}
void frmMain::mnuInsertSeparator_Click() {
    picDocument_KeyDown(13, 0);
}
void frmMain::mnuInsertOpenRepeat_Click() {
    picDocument_KeyDown(32, 0);
}
void frmMain::mnuInsertClosedRepeat_Click() {
    picDocument_KeyDown(32, 1);
}
void frmMain::mnuNoteRemoveBar_Click() {
    picDocument_KeyDown(85, 0);
}

void frmMain::mnuChordManager_Click() {}
void frmMain::mnuScaleManager_Click() {}
void frmMain::mnuBandManager_Click() {}
void frmMain::mnuTuningManager_Click() {}
void frmMain::mnuToolsWebsiteManager_Click() {}
void frmMain::mnuToolsGuitarLessons_Click() {}
void frmMain::mnuToolsMetronome_Click() {}
void frmMain::mnuToolsDrumMachine_Click() {}
void frmMain::mnuToolsOptions_Click() {}
void frmMain::mnuSoundPlayAll_Click() {}
void frmMain::mnuPlayFromHere_Click() {}
void frmMain::mnuPlaybackStop_Click() {}
void frmMain::mnuHelpContents_Click() {}
void frmMain::mnuAbout_Click() {}
void frmMain::ShowOptionsWindow(int) {}
void frmMain::SetNoteLength(int) {}
void frmMain::MoveCursor(const QString&) {}
bool frmMain::PlaybackRunning() const {
    return false;
}
