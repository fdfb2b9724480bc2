#include "platform/input_box.h"
#include "platform/msgbox.h"
#include "platform/plain_text.h"
#include "support/shows_literally.h"
#include "support/unexpected_questions.h"
#include "support/wait_until.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Markup that draws bold, loads a picture (/dev/zero never ends), or makes a link and an entity.
const QString kMarkup[] = {"<b>x</b>", "<img src=\"/dev/zero\">", "<a href=\"x\">a</a> &amp; <i>b"};
} // namespace

// Labels made in every way a window makes them: with their text before the window shows, given
// their text later, and added to a window already shown.
TEST(PlainText, EveryLabelShowsMarkupAsItsCharacters) {
    for (const QString& text : kMarkup) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLabel(text, &window);
        auto* later = new QLabel(&window);
        layout->addWidget(before);
        layout->addWidget(later);
        window.show();
        ASSERT_TRUE(WaitExposed(&window));
        later->setText(text);
        auto* added = new QLabel(text);
        layout->addWidget(added);
        ASSERT_TRUE(WaitUntil([&] { return added->isVisible(); }));
        for (QLabel* label : {before, later, added, PlainLabel(text, &window)}) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << text.toStdString();
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(ShowsLiterally(label, text)) << text.toStdString();
        }
    }
}

TEST(PlainText, ToolTipsShowMarkupAsItsCharacters) {
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(WaitExposed(&window));
    for (const QString& text : kMarkup) {
        QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), text, &window);
        QLabel* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                tip = qobject_cast<QLabel*>(w);
        ASSERT_NE(tip, nullptr) << text.toStdString();
        EXPECT_EQ(tip->textFormat(), Qt::PlainText) << text.toStdString();
        EXPECT_EQ(tip->text(), text);
        EXPECT_TRUE(ShowsLiterally(tip, text)) << text.toStdString();
    }
    QToolTip::hideText();
}

// The real boxes, as a person meets them: each comes up at once with the text as it is, and
// answers as pressed.
TEST(PlainText, TheBoxesShowAMarkupPromptAsItsCharacters) {
    SetMsgBoxFallback(nullptr);
    SetInputBoxFallback(nullptr);
    for (const QString& text : kMarkup) {
        const QString prompt = "Save changes to " + text + "?";
        ShownBox box;
        RecordNextMessageBox(&box, [](QMessageBox* shown) {
            QTest::mouseClick(shown->button(QMessageBox::No), Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox(prompt, vbYesNoCancel | vbExclamation), vbNo);
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.text, prompt);
        EXPECT_TRUE(box.literal) << text.toStdString();

        const QString question = "Name for " + text;
        Qt::TextFormat inputFormat = Qt::AutoText;
        bool inputLiteral = false;
        WhenModal<QInputDialog>([&](QInputDialog* dialog) {
            auto* label = dialog->findChild<QLabel*>();
            inputFormat = label->textFormat();
            inputLiteral = ShowsLiterally(label, question);
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), "typed");
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        EXPECT_EQ(InputBox(question, {}, {}), "typed");
        EXPECT_EQ(inputFormat, Qt::PlainText);
        EXPECT_TRUE(inputLiteral) << text.toStdString();
    }
    FailUnexpectedQuestions();
}

// What the window system shows as the title, where Qt has taken out a modified mark.
TEST(PlainText, CaptionsShowTheModifiedMarkAsItsCharacters) {
    for (const QString& text : {QString("Song [*] live"), QString("[*][*]"), QString("x[*]"),
                                QString("[[*]*]"), QString("plain")}) {
        for (const bool modified : {false, true}) {
            QWidget window;
            SetPlainCaption(&window, text);
            window.setWindowModified(modified);
            window.show();
            EXPECT_EQ(window.windowHandle()->title(), text) << text.toStdString() << modified;
        }
    }
}

// A text box narrower than its text: what the program puts in shows its start, before the window
// shows and after, while the user's own typing keeps the caret where Qt puts it.
TEST(PlainText, TextBoxesShowTheStartOfWhatTheProgramPutsIn) {
    const QString text = "(a name much longer than its box)";
    QWidget window;
    auto* before = new QLineEdit(text, &window);
    auto* later = new QLineEdit(&window);
    auto* typed = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    for (QLineEdit* box : {before, later, typed}) {
        box->setFixedWidth(40);
        layout->addWidget(box);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitActive(&window));
    later->setText(text);
    EXPECT_EQ(before->cursorPosition(), 0);
    EXPECT_EQ(later->cursorPosition(), 0);
    typed->setFocus();
    QTest::keyClicks(typed, "typed by the user");
    EXPECT_EQ(typed->cursorPosition(), 17);
    // Put in while the user is in the box, as a box puts back a text it refused.
    typed->setText(text);
    EXPECT_EQ(typed->cursorPosition(), text.size());
}
