#include "shell/artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor Ink(40, 32, 24);
const QColor Wood(176, 104, 48);
const QColor Cream(255, 248, 230);
} // namespace

QPixmap QuillfretLogo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QPainterPath pick;
    pick.moveTo(s * 0.5, s * 0.96);
    pick.cubicTo(s * 0.1, s * 0.6, s * 0.0, s * 0.15, s * 0.5, s * 0.06);
    pick.cubicTo(s * 1.0, s * 0.15, s * 0.9, s * 0.6, s * 0.5, s * 0.96);
    QLinearGradient fill(0, 0, s, s);
    fill.setColorAt(0, Wood.lighter(130));
    fill.setColorAt(1, Wood.darker(130));
    p.setBrush(fill);
    p.setPen(QPen(Ink, std::max(1.0, s / 32)));
    p.drawPath(pick);
    QFont font("Sans Serif");
    font.setBold(true);
    font.setPixelSize(std::max(6, int(s * 0.45)));
    p.setFont(font);
    p.setPen(Cream);
    p.drawText(QRectF(0, s * 0.05, s, s * 0.75), Qt::AlignCenter, "Q");
    return pixmap;
}

QPixmap HeaderLogo(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int size = std::max(8, height - 12);
    p.drawPixmap(8, (height - size) / 2, QuillfretLogo(size));
    QFont title("Sans Serif");
    title.setBold(true);
    title.setPixelSize(std::max(8, height * 2 / 5));
    p.setFont(title);
    p.setPen(Wood.darker(150));
    p.drawText(QRect(size + 14, 0, width - size - 14, height), Qt::AlignLeft | Qt::AlignVCenter,
               "Quillfret");
    return pixmap;
}

QPixmap StartPicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(52, 36, 24));
    sky.setColorAt(1, QColor(120, 66, 28));
    p.fillRect(pixmap.rect(), sky);
    // Six tablature lines across the lower half.
    p.setPen(QPen(QColor(255, 235, 200, 90), 1));
    for (int i = 0; i < 6; ++i) {
        const int y = 96 + i * 11;
        p.drawLine(12, y, width - 12, y);
    }
    p.setPen(QColor(255, 235, 200, 150));
    QFont digits("Monospace");
    digits.setPixelSize(10);
    p.setFont(digits);
    const char* frets[] = {"0", "3", "5", "7", "5", "3", "0", "12"};
    for (int i = 0; i < 8; ++i)
        p.drawText(24 + i * 32, 96 + (i % 6) * 11 + 4, frets[i]);
    p.drawPixmap(16, 18, QuillfretLogo(56));
    QFont title("Sans Serif");
    title.setBold(true);
    title.setPixelSize(30);
    p.setFont(title);
    p.setPen(Cream);
    p.drawText(QRect(80, 18, width - 90, 40), Qt::AlignLeft | Qt::AlignVCenter, "Quillfret");
    QFont sub("Sans Serif");
    sub.setPixelSize(12);
    p.setFont(sub);
    p.drawText(QRect(82, 56, width - 90, 18), Qt::AlignLeft | Qt::AlignVCenter,
               "Tablature for guitarists");
    return pixmap;
}

QPixmap StartOptionIcon(int option) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Cream, 1.2));
    switch (option) {
    case 0: { // a page with a folded corner
        QPolygonF page({{3, 1.5}, {10, 1.5}, {13.5, 5}, {13.5, 14.5}, {3, 14.5}});
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawPolygon(page);
        p.drawPolyline(QPolygonF({{10, 1.5}, {10, 5}, {13.5, 5}}));
        break;
    }
    case 1: // a folder
        p.setBrush(QColor(255, 220, 120, 120));
        p.drawPolygon(
            QPolygonF({{1.5, 4}, {6, 4}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
        break;
    case 2: { // a question mark in a circle
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QFont font("Sans Serif");
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "?");
        break;
    }
    default: // a cross
        p.setPen(QPen(Cream, 2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    return pixmap;
}

QPixmap StartHighlight() {
    QPixmap pixmap(23, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 220, 150), 1));
    p.setBrush(QColor(255, 200, 120, 80));
    p.drawRoundedRect(QRectF(0.5, 0.5, 22, 21), 4, 4);
    return pixmap;
}

QPixmap AddTrackPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Ink);
    p.setBrush(Cream);
    p.drawRect(1, 1, 13, 13);
    p.fillRect(7, 4, 2, 8, Wood.darker(130));
    p.fillRect(4, 7, 8, 2, Wood.darker(130));
    return pixmap;
}
