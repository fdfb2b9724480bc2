#include "platform/msgbox.h"

#include "platform/plain_text.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {
MsgBoxAnswerer& Answerer() {
    static MsgBoxAnswerer answerer;
    return answerer;
}
MsgBoxAnswerer& Fallback() {
    static MsgBoxAnswerer fallback;
    return fallback;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

// Ctrl+C in a Windows message box puts its title, text and buttons on the clipboard, in this
// form; Qt's box does so only on Windows. A selection in a selectable text is copied as it is.
class CopyableBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    // The buttons in the order of the style code, as Windows lists them.
    void Add(QMessageBox::StandardButton button) { added_.push_back(addButton(button)); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Copy))
            return QMessageBox::keyPressEvent(event);
        const QString rule = QStringLiteral("---------------------------\n");
        QString copy = rule + windowTitle() + "\n" + rule + text() + "\n" + rule;
        for (QAbstractButton* button : added_)
            copy += button->text().remove(u'&') + "   ";
        QApplication::clipboard()->setText(copy + "\n" + rule);
    }

private:
    std::vector<QAbstractButton*> added_;
};

std::vector<ButtonSpec> ButtonsFor(int set) {
    switch (set) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort},
                {QMessageBox::Retry, vbRetry},
                {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}
} // namespace

MsgBoxAnswerer SetMsgBoxAnswerer(MsgBoxAnswerer answerer) {
    return std::exchange(Answerer(), std::move(answerer));
}
MsgBoxAnswerer SetMsgBoxFallback(MsgBoxAnswerer fallback) {
    return std::exchange(Fallback(), std::move(fallback));
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    const QString shownTitle = title.isEmpty() ? QString::fromLatin1(ProgramTitle) : title;
    if (Answerer())
        return Answerer()(prompt, buttons, shownTitle);
    if (Fallback())
        return Fallback()(prompt, buttons, shownTitle);

    CopyableBox box(QApplication::activeWindow());
    SetPlainCaption(&box, shownTitle);
    // The prompt often holds a title or a name from a file: it is never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    if (buttons & vbSelectableText)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ShowLabelsPlainly(&box);
    switch (buttons & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const auto choices = ButtonsFor(buttons & 0x7);
    for (const auto& choice : choices)
        box.Add(choice.button);
    const size_t defaultIndex = (buttons & vbDefaultButton3)   ? 2
                                : (buttons & vbDefaultButton2) ? 1
                                                               : 0;
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].button);
    // Esc answers Cancel where there is one, as the Windows box does; otherwise it is ignored.
    for (const auto& choice : choices)
        if (choice.result == vbCancel)
            box.setEscapeButton(choice.button);
    if (choices.size() == 1)
        box.setEscapeButton(choices[0].button);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto& choice : choices)
        if (choice.button == pressed)
            return choice.result;
    return choices.back().result;
}
