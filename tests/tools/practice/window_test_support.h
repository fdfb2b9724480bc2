#pragma once
// What the window tests share: a program folder of their own, recorded questions and dialogs,
// and a language file made to order.
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/shell_open.h"
#include "practice_test_support.h"

#include <map>
#include <optional>

struct Question {
    QString prompt;
    int buttons;
    QString title;
};

struct WindowFixture : ProgramFolderFixture {
    std::vector<Question> asked;
    int answer = vbYes;
    std::vector<DialogRequest> dialogs;
    std::optional<QString> dialogAnswer; // nullopt: Cancel
    std::vector<QUrl> opened;

    void SetUp() override {
        ProgramFolderFixture::SetUp();
        SetMsgBoxAnswerer([this](const QString& prompt, int buttons, const QString& title) {
            asked.push_back({prompt, buttons, title});
            return answer;
        });
        SetDialogAnswerer([this](const DialogRequest& request) -> std::optional<DialogAnswer> {
            dialogs.push_back(request);
            if (!dialogAnswer)
                return std::nullopt;
            return DialogAnswer{*dialogAnswer};
        });
        SetShellOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    // A lang.qfl whose line n reads "L<n>", up to `lines`, with some lines replaced.
    void WriteLanguage(int lines, std::map<int, std::string> replaced = {}) {
        std::string bytes;
        for (int n = 1; n <= lines; ++n)
            bytes += (replaced.count(n) ? replaced[n] : "L" + std::to_string(n)) + "\r\n";
        WriteFile(root / "lang.qfl", bytes);
    }
    // The shipped English language file.
    void UseEnglish() {
        WriteFile(root / "lang.qfl", ReadFile(std::filesystem::path(QF_SOURCE_DIR) /
                                              "data" / "lang.qfl"));
    }
    QString Path(const std::filesystem::path& p) const {
        return QString::fromStdString(p.string());
    }
};
