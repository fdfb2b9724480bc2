#include "tools/practice/practice_widgets.h"

#include "platform/numbers.h"
#include "platform/plain_text.h"

#include <QLabel>
#include <QPainter>

int Px(int twips) {
    return RoundHalfEvenInt(twips / 15.0);
}

QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& place, bool bold) {
    auto* label = PlainLabel(text, parent);
    label->setGeometry(place);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QWidget* NewHeaderBand(QWidget* parent, int width, int height) {
    auto* band = new QWidget(parent);
    band->setGeometry(0, 0, width, height);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, Qt::white);
    band->setPalette(p);
    return band;
}

QLabel* NewHeader(QWidget* parent, int width, int height, const QString& title) {
    QWidget* band = NewHeaderBand(parent, width, height);
    auto* label = NewLabel(band, title, QRect(0, 0, width - 16, height), true);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

ColourButton::ColourButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ColourButton::SetColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void ColourButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    painter.setPen(isEnabled() ? QColor(96, 96, 96) : QColor(170, 170, 170));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
