#pragma once
// What a test may change that outlives it in the process, saved when a ProcessState is made and
// put back when it goes: the program folder (and with it the language file read), the settings,
// the answerers and fallbacks of the message box, the input box and the file dialogs, the printer
// dialog's handler, the desktop's opener and its message's text, the environment, the current
// folder and the objects of TestScope().
//
// test_main.cpp puts one around every test (after the fixture is gone), so a test sets what it
// needs and restores nothing; each test starts on settings of its own, as when ctest runs it in a
// process of its own. Make one inside a test only to undo a change before the test ends.
#include "platform/common_dialog.h"
#include "platform/input_box.h"
#include "platform/msgbox.h"
#include "platform/shell_open.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>

class ProcessState {
public:
    ProcessState();
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

private:
    std::optional<std::filesystem::path> programFolder_;
    MsgBoxAnswerer msgBox_, msgBoxFallback_;
    InputBoxAnswerer inputBox_, inputBoxFallback_;
    DialogAnswerer dialog_, dialogFallback_;
    PrinterDialogHandler printer_;
    ShellOpener opener_;
    UnopenedAddressText unopenedText_;
    QProcessEnvironment environment_;
    QString currentFolder_;
    QString settingsFolder_;
    QTemporaryDir settings_; // this scope's copy of the settings
};

// A parent for a test's helper objects that must not reach the next test (WhenModal's polling
// timer): its children are deleted when the test's ProcessState goes.
QObject* TestScope();

// Puts a ProcessState around every test of the executable.
void RestoreProcessStateAfterEachTest();
