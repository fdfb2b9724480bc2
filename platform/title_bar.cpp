#include "platform/title_bar.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void UseFixedTitleBar(QWidget* window, CloseBox closeBox) {
    Qt::WindowType kind = window->windowType();
    if (kind == Qt::Widget)
        kind = Qt::Window;
    // CustomizeWindowHint keeps Qt from adding the buttons a window of this kind has by default.
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
}

namespace {
bool MustStayShown(const QWidget* window) {
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        break;
    default: // menus, lists' popups, tool tips
        return false;
    }
    if (window->windowFlags() & Qt::WindowMinimizeButtonHint)
        return false;
    // The window manager minimises a window with its owners and the windows they own, so an owned
    // modeless window is minimised either by itself or by its owner. Only the window in front is
    // minimised by itself: a minimise button takes the focus first.
    return window->isModal() || !window->parentWidget() || window == QApplication::activeWindow();
}

class TitleBarRule : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !(window->windowState() & Qt::WindowMinimized) ||
            !MustStayShown(window))
            return false;
        // Once the window manager has finished minimising the window and its owners: asking it
        // to show the window again shows them all.
        QTimer::singleShot(0, window, [window] {
            if (window->isVisible() && (window->windowState() & Qt::WindowMinimized))
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        });
        return false;
    }
};
} // namespace

void UseTitleBarRule() {
    static TitleBarRule rule;
    qApp->installEventFilter(&rule);
}
