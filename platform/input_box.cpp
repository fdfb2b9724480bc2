#include "platform/input_box.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QInputDialog>

namespace {
InputBoxAnswerer& Answerer() {
    static InputBoxAnswerer answerer;
    return answerer;
}
InputBoxAnswerer& Fallback() {
    static InputBoxAnswerer fallback;
    return fallback;
}
} // namespace

void SetInputBoxAnswerer(InputBoxAnswerer answerer) {
    Answerer() = std::move(answerer);
}
void SetInputBoxFallback(InputBoxAnswerer fallback) {
    Fallback() = std::move(fallback);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const QString shownTitle = title.isEmpty() ? QString::fromLatin1(ProgramTitle) : title;
    if (Answerer())
        return Answerer()(prompt, shownTitle, defaultText).value_or(QString());
    if (Fallback())
        return Fallback()(prompt, shownTitle, defaultText).value_or(QString());
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), shownTitle, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}
