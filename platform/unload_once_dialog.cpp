#include "platform/unload_once_dialog.h"

void UnloadOnceDialog::UnloadOnce() {
    if (unloaded_)
        return;
    unloaded_ = true;
    Form_Unload();
}

void UnloadOnceDialog::done(int result) {
    UnloadOnce();
    QDialog::done(result);
}

void UnloadOnceDialog::closeEvent(QCloseEvent* event) {
    UnloadOnce();
    QDialog::closeEvent(event);
}
