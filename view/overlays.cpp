/*
 * Paints a rectangle outline and a straight line as see-through child widgets above their parent.
 * The setters drop a value that is already held, because a repaint here also repaints what lies
 * beneath. A line's ends are kept in the parent's coordinates: Place derives the widget's geometry
 * from them, and paintEvent subtracts the widget's position again to draw.
 */
#include "view/overlays.h"

#include "platform/picture_box.h"
#include "platform/vb_color.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ShapeControl::SetBorderColor(std::uint32_t vbColor) {
    if (vbColor == borderColor_)
        return;
    borderColor_ = vbColor;
    update();
}

void ShapeControl::SetBorderWidth(int width) {
    if (std::max(1, width) == borderWidth_)
        return;
    borderWidth_ = std::max(1, width);
    update();
}

void ShapeControl::paintEvent(QPaintEvent* event) {
    const QColor color = VbColor(borderColor_);
    // Keeps the four edges inside the widget: a border of 5 on a 20 x 3 widget gives b = 3, and
    // the edges then fill it whole.
    const int b = std::min({borderWidth_, width(), height()});
    const QRect edges[] = {{0, 0, width(), b},
                           {0, height() - b, width(), b},
                           {0, 0, b, height()},
                           {width() - b, 0, b, height()}};
    // Straight into the window's buffer, the border is filled as a painter fills it: a painter's
    // set-up costs more than the border, repainted with every cell typed under it.
    QPoint offset;
    if (QImage* buffer = WindowBuffer(*this, redirected(&offset))) {
        const QRgb pixel = color.rgb();
        // Widget x lies at buffer x - offset.x(), so the buffer's rectangle is moved by offset to
        // compare the two. The cut keeps the raw row writes below inside the buffer's memory.
        const QRect within = rect() & buffer->rect().translated(offset);
        for (const QRect& part : event->region())
            for (const QRect& edge : edges) {
                const QRect area = part & edge & within;
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    auto* row = reinterpret_cast<QRgb*>(buffer->scanLine(y - offset.y()));
                    std::fill_n(row + area.left() - offset.x(), area.width(), pixel);
                }
            }
        return;
    }
    QPainter painter(this);
    for (const QRect& edge : edges)
        painter.fillRect(edge, color);
}

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    Place();
}

void LineControl::SetEnds(int x1, int y1, int x2, int y2) {
    // The same ends draw the same line: no repaint of the picture under it.
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_)
        return;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Place();
}

void LineControl::SetBorderColor(std::uint32_t vbColor) {
    if (vbColor == borderColor_)
        return;
    borderColor_ = vbColor;
    update();
}

void LineControl::SetBorderWidth(int width) {
    if (std::max(1, width) == borderWidth_)
        return;
    borderWidth_ = std::max(1, width);
    Place();
}

void LineControl::Place() {
    // The line's pixels run from the first end to the second, borderWidth_ wide to the right
    // and below.
    const int left = std::min(x1_, x2_), top = std::min(y1_, y2_);
    // The border width is added to the distance between the ends: x 10 and 4 with width 2 give
    // left 4 and 6 + 2 = 8 columns.
    setGeometry(left, top, std::abs(x2_ - x1_) + borderWidth_, std::abs(y2_ - y1_) + borderWidth_);
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint origin = pos();
    const QColor color = VbColor(borderColor_);
    // For a level or upright line the geometry set by Place is exactly the line's pixels, so the
    // whole widget is filled and no pen is needed.
    if (x1_ == x2_ || y1_ == y2_) {
        painter.fillRect(rect(), color);
        return;
    }
    QPen pen(color, borderWidth_);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPoint(x1_, y1_) - origin, QPoint(x2_, y2_) - origin);
}
