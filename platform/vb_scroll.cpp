#include "platform/vb_scroll.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>

VbScrollBar::VbScrollBar(QAbstractSlider* widget) : widget_(widget) {
    // valueChanged comes synchronously from setValue, setRange's clamping, the keyboard and the
    // mouse (tracking is on by default).
    connect(widget_, &QAbstractSlider::valueChanged, this, [this] {
        if (Change)
            Change();
    });
    widget_->installEventFilter(this);
}

void VbScrollBar::TakeKeys() {
    widget_->setFocusPolicy(Qt::StrongFocus);
    takesKeys_ = true;
}

bool VbScrollBar::PaintInBands(QEvent* event) {
    // Qt fills an area of more than about a hundred rows by handing slices of it to its
    // threads; for a bar's narrow column handing them over costs far more than the filling.
    // The bar is painted a band of rows at a time instead, each by the same drawing clipped.
    constexpr int Band = 64;
    QBackingStore* store = widget_->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    QPaintEngine* engine = device ? device->paintEngine() : nullptr;
    // Only a paint into the window: a grab or a render elsewhere leaves the window's clip empty.
    const QRegion whole = engine && !engine->isActive() ? engine->systemClip() : QRegion();
    const QRect bounds = whole.boundingRect();
    if (bounds.height() <= Band)
        return false;
    inBand_ = true;
    for (int y = bounds.top(); y <= bounds.bottom(); y += Band) {
        // A band that misses what is painted is left out: an empty clip clips nothing.
        const QRegion band = whole & QRect(bounds.left(), y, bounds.width(), Band);
        if (band.isEmpty())
            continue;
        engine->setSystemClip(band);
        QCoreApplication::sendEvent(widget_, event);
    }
    engine->setSystemClip(whole);
    inBand_ = false;
    return true;
}

bool VbScrollBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_)
        return false;
    if (event->type() == QEvent::Paint && !inBand_)
        return PaintInBands(event);
    if (!takesKeys_ || event->type() != QEvent::KeyPress)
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
