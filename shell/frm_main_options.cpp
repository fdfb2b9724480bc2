// The main window's side of the options window and of the sound output: opening the saved
// device at start-up, loading the options window, showing it, and a device that fails.
#include "language/own_messages.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "shell/frm_main.h"
#include "shell/frm_options.h"

#include <cstdio>
#include <cstdlib>

frmOptions& frmMain::OptionsWindow() {
    if (auto* loaded = qobject_cast<frmOptions*>(LoadedWindow("frmOptions")))
        return *loaded;
    const auto loading =
        optionsOwed_ ? frmOptions::Loading::AfterStartUp : frmOptions::Loading::Full;
    optionsOwed_ = false;
    auto* window = new frmOptions(*this, this, loading);
    RegisterWindow("frmOptions", window);
    return *window;
}

void frmMain::MakeOwedOptionsWindow() {
    if (optionsOwed_)
        OptionsWindow();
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
    // What loading the options window does for the device, without the window, which the first
    // window does not show: its list's click runs once through the selection of the saved place
    // and once more directly. The window is made later, its list filled anew without a selection.
    const std::vector<MidiDeviceInfo> devices = midi_->FillMidiDeviceList();
    const int place = SavedDevicePlace(int(devices.size()));
    LanguagesFolder();
    for (int click = 0; click < 2; ++click) {
        // A list without devices has nothing to select: only the direct click runs.
        if (devices.empty() && click == 0)
            continue;
        ++DeviceClickCount;
        if (!devices.empty())
            OpenListedDevice(place, devices[place].datum);
    }
    optionsOwed_ = true;
    // A window shown already has been painted.
    if (isVisible())
        MakeOwedOptionsWindow();
}

void frmMain::OpenListedDevice(int place, int datum) {
    midi_->MidiOpen(datum);
    bool isNumber = false;
    const int program = ParseVbInt(doc.TrackInstruments.value(0, "24"), &isNumber);
    if (isNumber)
        midi_->ProgramChange(InstrumentChannel, midi_->BankSelectValue, program);
    SaveSetting("ProgramRegistered", "Registered", QString::number(place));
}

void frmMain::MidiFatalError() {
    StopTimer();
    if (midi_->LastFailure() == MidiFailure::NoSynthLibrary)
        MsgBox(OwnMessageText(OwnMessage::NoSynthLibrary), vbCritical | vbOKOnly);
    else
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
