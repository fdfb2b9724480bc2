#include "shell/main_language.h"

#include "shell/texts/language_file.h"
#include "shell/texts/main_window_lines.h"

QString* MainWindowTexts::Text(const QString& target) {
    struct Named {
        const char* name;
        QString MainWindowTexts::*text;
    };
    static const Named named[] = {
        {"strTrack", &MainWindowTexts::strTrack},
        {"strClickToChange", &MainWindowTexts::strClickToChange},
        {"strOf", &MainWindowTexts::strOf},
        {"strStaff", &MainWindowTexts::strStaff},
        {"strSaveChanges", &MainWindowTexts::strSaveChanges},
        {"strTooLongToPrint", &MainWindowTexts::strTooLongToPrint},
        {"strCannotDeleteOnlyTrack", &MainWindowTexts::strCannotDeleteOnlyTrack},
        {"strDeleteTrackQuestion", &MainWindowTexts::strDeleteTrackQuestion},
        {"strPercussionQuestion", &MainWindowTexts::strPercussionQuestion},
        {"strClearOnlyStaffQuestion", &MainWindowTexts::strClearOnlyStaffQuestion},
        {"Label1", &MainWindowTexts::Label1},
        {"Label2", &MainWindowTexts::Label2},
    };
    for (const Named& n : named)
        if (target == QLatin1String(n.name))
            return &(this->*n.text);
    for (int i = 0; i < 4; ++i)
        if (target == QStringLiteral("lblToolTip2(%1)").arg(i))
            return &lblToolTip2[i];
    return nullptr;
}

int LoadMainLanguage(const MainMenu& menu, MainWindowTexts& texts) {
    return ApplyLanguageBlock(
        kMainWindowFirstLine, kMainWindowLastLine - kMainWindowFirstLine + 1,
        [&](int line, const QString& text) {
            const char* target = MainWindowTarget(line);
            if (!target || menu.SetCaption(target, text))
                return;
            if (QString* t = texts.Text(target))
                *t = text;
        });
}
