#pragma once
// Message boxes with Visual Basic's button and icon codes and results. Every modal question of
// the program goes through here, so that tests can answer it.
#include <QString>

#include <functional>

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    // Ours: the text can be selected, with the mouse or the keyboard, and copied (an address).
    vbSelectableText = 1 << 20,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The program's title: the default message-box title and the root of the settings store.
inline constexpr const char* ProgramTitle = "Quillfret for Windows";

// Shows the question and returns the button pressed. An empty title means the program's title.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

// What a test installs to answer questions instead of a person; it sees every question asked.
using MsgBoxAnswerer = std::function<int(const QString& prompt, int buttons, const QString& title)>;
// Each setter returns what it replaces, so that a test can put it back.
MsgBoxAnswerer SetMsgBoxAnswerer(MsgBoxAnswerer answerer);
// Answers in place of the real box while no answerer is set. The test runner installs one that
// fails the test, so that a question no test expected cannot wait for a press; the program sets
// none.
MsgBoxAnswerer SetMsgBoxFallback(MsgBoxAnswerer fallback);
