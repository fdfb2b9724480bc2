#include "platform/input_box.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QInputDialog>

#include <utility>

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

InputBoxAnswerer SetInputBoxAnswerer(InputBoxAnswerer answerer) {
    return std::exchange(Answerer(), std::move(answerer));
}
InputBoxAnswerer SetInputBoxFallback(InputBoxAnswerer fallback) {
    return std::exchange(Fallback(), std::move(fallback));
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
