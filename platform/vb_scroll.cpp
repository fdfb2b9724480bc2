#include "platform/vb_scroll.h"

#include <QBackingStore>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>

QRect ScrollBarWidget::Part(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

void ScrollBarWidget::UpdateThumb() {
    // A style's thumb may draw a pixel or two past its rectangle (an outline, rounded corners).
    constexpr int Spill = 2;
    const QRect now = Part(QStyle::SC_ScrollBarSlider);
    update((QRegion(painted_.adjusted(-Spill, -Spill, Spill, Spill)) +
            now.adjusted(-Spill, -Spill, Spill, Spill)) &
           rect());
}

bool ScrollBarWidget::event(QEvent* event) {
    const bool handled = QScrollBar::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        // Qt finds the part under the pointer as here and paints again the rectangles of the
        // parts left and entered, not what a thumb spills past its own.
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        const QStyle::SubControl part = style()->hitTestComplexControl(
            QStyle::CC_ScrollBar, &option, static_cast<QHoverEvent*>(event)->position().toPoint(),
            this);
        if (part != hovered_) {
            hovered_ = part;
            hoveredRect_ = part == QStyle::SC_None ? QRect() : Part(part);
            UpdateThumb();
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The pressed part's shade comes and goes: Qt paints that part's rectangle again, but
        // neither the thumb's spill nor the hovered part, whose shade comes back on release.
        UpdateThumb();
        update(hoveredRect_);
        break;
    default:
        break;
    }
    return handled;
}

void ScrollBarWidget::sliderChange(SliderChange change) {
    if (change == SliderOrientationChange || painted_.isNull()) {
        QScrollBar::sliderChange(change);
        return;
    }
    UpdateThumb();
}

void ScrollBarWidget::paintEvent(QPaintEvent* event) {
    painted_ = Part(QStyle::SC_ScrollBarSlider);
    // Qt fills an area of more than about a hundred rows by handing slices of it to its
    // threads; for a bar's narrow column handing them over costs far more than the filling.
    // A taller paint is made a band of rows at a time, each the same drawing clipped.
    constexpr int Band = 64;
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    QPaintEngine* engine = device ? device->paintEngine() : nullptr;
    // Only a paint into the window: a grab or a render elsewhere leaves the window's clip empty.
    const QRegion whole = engine && !engine->isActive() ? engine->systemClip() : QRegion();
    const QRect bounds = whole.boundingRect();
    if (bounds.height() <= Band) {
        QScrollBar::paintEvent(event);
        return;
    }
    for (int y = bounds.top(); y <= bounds.bottom(); y += Band) {
        // A band that misses what is painted is left out: an empty clip clips nothing.
        const QRegion band = whole & QRect(bounds.left(), y, bounds.width(), Band);
        if (band.isEmpty())
            continue;
        engine->setSystemClip(band);
        QScrollBar::paintEvent(event);
    }
    engine->setSystemClip(whole);
}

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

bool VbScrollBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_)
        return false;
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
