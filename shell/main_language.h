#pragma once
// LoadLanguage of the main window: lines 1 to 114 of lang.qfl into the menus, the popups' labels
// and the main window's texts. Reading stops where the file ends; whatever was not read keeps
// its designed caption or its earlier text. A missing file changes nothing and says nothing.
#include "shell/main_menu.h"

#include <QString>

// The main window's texts (frmMain is one); strClickToChange lives with the document.
struct MainWindowTexts {
    // Texts with no designed caption: empty until the file has been read.
    QString strTrack, strOf, strStaff, strSaveChanges, strTooLongToPrint, strCannotDeleteOnlyTrack,
        strDeleteTrackQuestion, strPercussionQuestion, strClearOnlyStaffQuestion;
    // Captions of the popups' labels lblToolTip2(0..3): repeat count, bend, note selector,
    // track chooser; and their hints Label1 (repeat count) and Label2 (bend).
    QString lblToolTip2Caption[4] = {
        " Times to Repeat:", " String Bend:", "  Note:", "  Track Selector:"};
    QString Label1Caption = "Use Arrow Keys to Change";
    QString Label2Caption = "Use Arrow Keys to Select";

    // The text named by a line's target; nullptr for a name that is not a text of this struct.
    QString* Text(const QString& target);
};

// Returns the number of lines read.
int LoadMainLanguage(const MainMenu& menu, MainWindowTexts& texts, QString& strClickToChange);
