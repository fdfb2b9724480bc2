// Tools > Chord Manager.
#include "shell/frm_main.h"

#include "tools/chords/frm_chord_wizard.h"

void frmMain::mnuChordManager_Click() { ShowChordManager(*this); }
