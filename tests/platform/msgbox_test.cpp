#include "platform/msgbox.h"

#include "support/wait_until.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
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

// The shown box answers Enter with its style's default button and Escape with Cancel where it
// has one (or its lone OK), under the programs' rule for the buttons of their own windows.
TEST(MsgBox, ShownBoxKeepsItsOwnDefaultAndEscapeButtons) {
    struct Case {
        int buttons;
        Qt::Key key;
        int result;
    };
    const Case cases[] = {
        {vbYesNo | vbQuestion, Qt::Key_Return, vbYes},
        {vbYesNo | vbDefaultButton2, Qt::Key_Return, vbNo},
        {vbYesNoCancel | vbDefaultButton3, Qt::Key_Return, vbCancel},
        {vbYesNoCancel | vbExclamation, Qt::Key_Escape, vbCancel},
        {vbOKCancel, Qt::Key_Escape, vbCancel},
        {vbOKOnly, Qt::Key_Escape, vbOK},
        {vbOKOnly | vbInformation, Qt::Key_Return, vbOK},
    };
    SetMsgBoxFallback(nullptr);
    for (const Case& c : cases) {
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            QTest::keyClick(box, c.key);
            QTimer::singleShot(kWaitBoundMs, box, [box] {
                ADD_FAILURE() << "the key left the box open";
                box->done(0);
            });
        });
        EXPECT_EQ(MsgBox("Go on?", c.buttons), c.result) << c.buttons << " " << c.key;
    }
}

// A text to copy can be selected whatever the style: a click in it and Ctrl+A select it all,
// ready for Ctrl+C. Under the Windows style Qt's own label cannot be selected.
TEST(MsgBox, ATextToCopyCanBeSelected) {
    SetMsgBoxFallback(nullptr);
    const QString styleBefore = QApplication::style()->name();
    QApplication::setStyle("Windows");
    for (const int selectable : {0, int(vbSelectableText)}) {
        QString selected = "(no such label)";
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() != "support@quillfret.org")
                    continue;
                QTest::mouseClick(label, Qt::LeftButton);
                QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
                selected = label->selectedText();
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(MsgBox("support@quillfret.org", vbExclamation | selectable), vbOK);
        EXPECT_EQ(selected, selectable ? "support@quillfret.org" : "") << selectable;
    }
    QApplication::setStyle(styleBefore);
}

// Ctrl+C copies the whole box as Windows does: title, text and buttons between rules.
TEST(MsgBox, CtrlCCopiesTheBoxAsWindowsDoes) {
    SetMsgBoxFallback(nullptr);
    QApplication::clipboard()->clear();
    WhenModal<QMessageBox>([](QMessageBox* box) {
        QTest::keyClick(box->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(MsgBox("Save the changes?", vbYesNoCancel | vbExclamation), vbCancel);
    const QString rule = "---------------------------\n";
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              (rule + "Quillfret for Windows\n" + rule + "Save the changes?\n" + rule +
               "Yes   No   Cancel   \n" + rule)
                  .toStdString());
}
