// Commands of the main window that belong to other parts of the program (document files,
// edits, tracks, playback, the tool windows, the cursor). The menus and the toolbar are wired to
// them already; each body here is replaced where its part is built.
#include "shell/frm_main.h"

void frmMain::mnuFilePrint_Click() {}
void frmMain::mnuExportText_Click() {}
void frmMain::mnuExportMidiFile_Click() {}
void frmMain::mnuImportQF211_Click() {}
void frmMain::mnuChordManager_Click() {}
void frmMain::mnuBandManager_Click() {}
void frmMain::mnuToolsWebsiteManager_Click() {}
void frmMain::mnuToolsGuitarLessons_Click() {}
void frmMain::mnuToolsMetronome_Click() {}
void frmMain::mnuToolsDrumMachine_Click() {}
void frmMain::MoveCursor(const QString&) {}
