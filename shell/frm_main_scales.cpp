// Tools > Scale Manager and Tools > Tuning Manager.
#include "shell/frm_main.h"

#include "tools/scales/frm_scale_wizard.h"
#include "tools/scales/frm_tuning_manager.h"

void frmMain::mnuScaleManager_Click() {
    ShowScaleManager(*this);
}

// The tuning window that the track properties may have made hidden is the one shown.
void frmMain::mnuTuningManager_Click() {
    ShowTuningManager(*this);
}
