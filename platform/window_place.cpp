#include "platform/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Runs before the window is mapped, so that it never shows anywhere else first.
class CentreAtFirstShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        window->removeEventFilter(this);
        deleteLater();
        return false;
    }
};
} // namespace

void CentreOnScreen(QWidget* window) {
    window->installEventFilter(new CentreAtFirstShow(window));
}
