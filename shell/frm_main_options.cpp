// The main window's side of the options window and of the sound output: loading the options
// window (which opens the saved device at start-up), showing it, and a device that fails.
#include "platform/msgbox.h"
#include "shell/frm_main.h"
#include "shell/frm_options.h"

#include <cstdio>
#include <cstdlib>

frmOptions& frmMain::OptionsWindow() {
    if (auto* loaded = qobject_cast<frmOptions*>(LoadedWindow("frmOptions")))
        return *loaded;
    auto* window = new frmOptions(*this, this);
    RegisterWindow("frmOptions", window);
    return *window;
}

void frmMain::mnuToolsOptions_Click() {
    ShowOptionsWindow(-1);
}

void frmMain::ShowOptionsWindow(int tab) {
    frmOptions& window = OptionsWindow();
    if (tab >= 0)
        window.OptionsTabs->setCurrentIndex(tab);
    window.exec();
    delete &window;
}

void frmMain::OpenDeviceAtStartUp() {
    // Loading the window opens the saved device; the list is then filled once more and left
    // without a selection.
    frmOptions& options = OptionsWindow();
    FillMidiDeviceList(*midi_, options.lst_Devices);
}

void frmMain::MidiFatalError() {
    StopTimer();
    ShowMidiFatalError();
    // The document is not lost with the device: the user may save it before the end.
    const int answer = MsgBox(strSaveChanges + " " + doc.flTitle + "?", vbYesNo | vbExclamation,
                              QString::fromLatin1(ProgramTitle));
    if (answer == vbYes)
        mnuFileSave_Click();
    std::fflush(nullptr);
    if (EndProgram)
        EndProgram(1);
    else
        std::_Exit(1);
}
