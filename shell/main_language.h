#pragma once
// LoadLanguage of the main window: lines 1 to 114 of lang.qfl into the menus, the popups' labels
// and the main window's texts. Reading stops where the file ends; whatever was not read keeps
// its designed caption or its earlier text. A missing file changes nothing and says nothing.
#include "shell/main_menu.h"

#include <QString>

struct MainWindowTexts {
    // Texts with no designed caption: empty until the file has been read.
    QString strTrack, strClickToChange, strOf, strStaff, strSaveChanges, strTooLongToPrint,
        strCannotDeleteOnlyTrack, strDeleteTrackQuestion, strPercussionQuestion,
        strClearOnlyStaffQuestion;
    // Popup titles lblToolTip2(0..3): repeat count, bend, note selector, track chooser.
    QString lblToolTip2[4] = {" Times to Repeat:", " String Bend:", "  Note:",
                              "  Track Selector:"};
    QString Label1 = "Use Arrow Keys to Change"; // hint of the repeat-count popup
    QString Label2 = "Use Arrow Keys to Select"; // hint of the bend popup

    // The text named by a line's target; nullptr for a name that is not a text of this struct.
    QString* Text(const QString& target);
};

// Returns the number of lines read.
int LoadMainLanguage(const MainMenu& menu, MainWindowTexts& texts);
