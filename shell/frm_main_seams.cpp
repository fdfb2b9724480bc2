// Main-window operations whose full behaviour comes with the view, the frame, the editor, the
// document file and playback; each starts here in its least form.
#include "shell/frm_main.h"

void frmMain::refreshdrawing() {
    setWindowTitle("Quillfret - " + doc.flTitle + " by " + doc.flAuthor);
}

void frmMain::picDocument_KeyDown(int, int) {}

void frmMain::DrawAndStoreNote(int) {}

SaveResult frmMain::mnuFileSave_Click() { return SaveResult::Cancelled; }

bool frmMain::OpenDocNoConfirm(bool) { return false; }

void frmMain::StopTimer() {}

void frmMain::ShowStartWindow() {}
