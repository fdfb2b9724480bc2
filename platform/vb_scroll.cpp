#include "platform/vb_scroll.h"

VbScrollBar::VbScrollBar(QAbstractSlider* widget) : widget_(widget) {
    // valueChanged comes synchronously from setValue, setRange's clamping, the keyboard and the
    // mouse (tracking is on by default).
    connect(widget_, &QAbstractSlider::valueChanged, this, [this] {
        if (Change)
            Change();
    });
}
