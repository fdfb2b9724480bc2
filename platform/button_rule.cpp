#include "platform/button_rule.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace {
constexpr const char* DefaultProperty = "defaultButton";
constexpr const char* CancelProperty = "cancelButton";

// Qt's own dialogs, and the windows they open in turn, choose their buttons themselves.
bool QtsOwnDialog(const QWidget* window) {
    static const char* const kinds[] = {
        "QMessageBox",   "QInputDialog", "QFileDialog",        "QAbstractPrintDialog",
        "QColorDialog",  "QFontDialog",  "QProgressDialog",    "QPageSetupDialog",
        "QErrorMessage", "QWizard",      "QPrintPreviewDialog"};
    for (; window; window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        for (const char* kind : kinds)
            if (window->inherits(kind))
                return true;
    return false;
}

bool Governed(const QWidget* window) {
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        return !QtsOwnDialog(window);
    default: // popups of menus and lists, tool tips: their keys are their own
        return false;
    }
}

bool IsDefault(const QAbstractButton* button) {
    if (auto* push = qobject_cast<const QPushButton*>(button); push && push->isDefault())
        return true;
    return button->property(DefaultProperty).toBool();
}

// The shown button of `window` that the key presses.
QAbstractButton* Named(QWidget* window, bool cancel) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() &&
            (cancel ? b->property(CancelProperty).toBool() : IsDefault(b)))
            return b;
    return nullptr;
}

class ButtonRule : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            // Polished before it can first take the focus, so Qt never picks it as default.
            auto* push = qobject_cast<QPushButton*>(watched);
            if (push && !QtsOwnDialog(push->window()))
                push->setAutoDefault(false);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || !Governed(window))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (mods || !(enter || escape))
            return false;
        if (QAbstractButton* button = Named(window, escape)) {
            if (button->isEnabled())
                button->click();
        } else if (!qobject_cast<QDialog*>(window)) {
            return false; // a plain window has nothing of its own on these keys
        }
        key->accept();
        return true;
    }
};
} // namespace

void UseButtonRule() {
    static ButtonRule rule;
    qApp->installEventFilter(&rule);
}

void SetDefaultButton(QAbstractButton* button) {
    button->setProperty(DefaultProperty, true);
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setDefault(true); // drawn as the default
}

void SetCancelButton(QAbstractButton* button) {
    button->setProperty(CancelProperty, true);
}
