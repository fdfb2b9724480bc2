#include "platform/input_box.h"

#include "platform/msgbox.h"
#include "platform/plain_text.h"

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
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(shownTitle);
    dialog.setInputMode(QInputDialog::TextInput);
    // The box's label marks a shortcut of its line with "&"; in a prompt "&" is a character.
    dialog.setLabelText(QString(prompt).replace(u'&', QStringLiteral("&&")));
    dialog.setTextValue(defaultText);
    ShowLabelsPlainly(&dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}
