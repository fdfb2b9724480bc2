#include "support/unexpected_questions.h"

#include "platform/common_dialog.h"
#include "platform/input_box.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

int SafeAnswer(int buttons) {
    switch (buttons & 0x7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbYesNo:
        return vbNo;
    case vbAbortRetryIgnore:
        return vbAbort;
    default:
        return vbOK;
    }
}

namespace {
const char* KindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Open:
        return "Open";
    case DialogKind::Save:
        return "Save As";
    case DialogKind::Printer:
        return "Print";
    }
    return "?";
}
} // namespace

void FailUnexpectedQuestions() {
    SetMsgBoxFallback([](const QString& prompt, int buttons, const QString& title) {
        const int answer = SafeAnswer(buttons);
        ADD_FAILURE() << "unexpected message box \"" << title.toStdString() << "\": \""
                      << prompt.toStdString() << "\" (no answerer set; answered " << answer << ")";
        return answer;
    });
    SetInputBoxFallback(
        [](const QString& prompt, const QString& title, const QString&) -> std::optional<QString> {
            ADD_FAILURE() << "unexpected input box \"" << title.toStdString() << "\": \""
                          << prompt.toStdString() << "\" (no answerer set; cancelled)";
            return std::nullopt;
        });
    SetDialogFallback([](const DialogRequest& request) -> std::optional<DialogAnswer> {
        ADD_FAILURE() << "unexpected " << KindName(request.kind) << " dialog \""
                      << request.title.toStdString() << "\" for \""
                      << request.fileName.toStdString() << "\" (no answerer set; cancelled)";
        return std::nullopt;
    });
}
