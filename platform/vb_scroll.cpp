#include "platform/vb_scroll.h"

#include <QKeyEvent>

VbScrollBar::VbScrollBar(QAbstractSlider* widget) : widget_(widget) {
    // valueChanged comes synchronously from setValue, setRange's clamping, the keyboard and the
    // mouse (tracking is on by default).
    connect(widget_, &QAbstractSlider::valueChanged, this, [this] {
        if (Change)
            Change();
    });
}

void VbScrollBar::TakeKeys() {
    widget_->setFocusPolicy(Qt::StrongFocus);
    widget_->installEventFilter(this);
}

bool VbScrollBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetValue(Value() - SmallChange());
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetValue(Value() + SmallChange());
        return true;
    case Qt::Key_PageUp:
        SetValue(Value() - LargeChange());
        return true;
    case Qt::Key_PageDown:
        SetValue(Value() + LargeChange());
        return true;
    case Qt::Key_Home:
        SetValue(Min());
        return true;
    case Qt::Key_End:
        SetValue(Max());
        return true;
    default:
        return false;
    }
}
