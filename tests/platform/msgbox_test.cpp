#include "platform/msgbox.h"

#include <gtest/gtest.h>

TEST(MsgBox, AnswererSeesQuestionWithProgramTitle) {
    QString seenTitle;
    int seenButtons = -1;
    SetMsgBoxAnswerer([&](const QString&, int buttons, const QString& title) {
        seenTitle = title;
        seenButtons = buttons;
        return vbNo;
    });
    EXPECT_EQ(MsgBox("Save?", vbYesNoCancel | vbExclamation), vbNo);
    EXPECT_EQ(seenTitle, QString("Quillfret for Windows"));
    EXPECT_EQ(seenButtons, vbYesNoCancel | vbExclamation);
    EXPECT_EQ(MsgBox("x", vbOKOnly, "Bad Format"), vbNo);
    EXPECT_EQ(seenTitle, QString("Bad Format"));
}
