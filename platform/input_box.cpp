#include "platform/input_box.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QInputDialog>

namespace {
InputBoxAnswerer& Answerer() {
    static InputBoxAnswerer answerer;
    return answerer;
}
} // namespace

void SetInputBoxAnswerer(InputBoxAnswerer answerer) {
    Answerer() = std::move(answerer);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const QString shownTitle = title.isEmpty() ? QString::fromLatin1(ProgramTitle) : title;
    if (Answerer())
        return Answerer()(prompt, shownTitle, defaultText).value_or(QString());
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), shownTitle, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}
