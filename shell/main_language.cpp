/*
 * Sends each line of the main window's part of the language file to the caption or text it belongs
 * to. The menu tree is tried first, then the one text kept outside the struct, then the struct's
 * own texts by name; a name that none of them knows is dropped.
 */
#include "shell/main_language.h"

#include "language/language_file.h"
#include "shell/texts/main_window_lines.h"

QString* MainWindowTexts::Text(const QString& target) {
    struct Named {
        const char* name;
        // A pointer to member, not an address, so one static table serves every MainWindowTexts
        // object.
        QString MainWindowTexts::*text;
    };
    static const Named named[] = {
        {"strTrack", &MainWindowTexts::strTrack},
        {"strOf", &MainWindowTexts::strOf},
        {"strStaff", &MainWindowTexts::strStaff},
        {"strSaveChanges", &MainWindowTexts::strSaveChanges},
        {"strTooLongToPrint", &MainWindowTexts::strTooLongToPrint},
        {"strCannotDeleteOnlyTrack", &MainWindowTexts::strCannotDeleteOnlyTrack},
        {"strDeleteTrackQuestion", &MainWindowTexts::strDeleteTrackQuestion},
        {"strPercussionQuestion", &MainWindowTexts::strPercussionQuestion},
        {"strClearOnlyStaffQuestion", &MainWindowTexts::strClearOnlyStaffQuestion},
        {"Label1", &MainWindowTexts::Label1Caption},
        {"Label2", &MainWindowTexts::Label2Caption},
    };
    for (const Named& n : named)
        if (target == QLatin1String(n.name))
            return &(this->*n.text);
    // The index in brackets selects the array slot: "lblToolTip2(2)" gives lblToolTip2Caption[2].
    for (int i = 0; i < 4; ++i)
        if (target == QStringLiteral("lblToolTip2(%1)").arg(i))
            return &lblToolTip2Caption[i];
    return nullptr;
}

int LoadMainLanguage(const MainMenu& menu, MainWindowTexts& texts, QString& strClickToChange) {
    return ApplyLanguageBlock(kMainWindowFirstLine, kMainWindowLastLine - kMainWindowFirstLine + 1,
                              [&](int line, const QString& text) {
                                  const char* target = MainWindowTarget(line);
                                  // The null test must come first, as SetCaption needs a name.
                                  if (!target || menu.SetCaption(target, text))
                                      return;
                                  if (qstrcmp(target, "strClickToChange") == 0)
                                      strClickToChange = text;
                                  if (QString* t = texts.Text(target))
                                      *t = text;
                              });
}
