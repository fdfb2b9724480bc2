#include "tools/scales/manager_widgets.h"

#include "editor/main_host.h"
#include "platform/plain_text.h"
#include "platform/title_bar.h"
#include "tools/scales/manager_texts.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace scales_layout {
QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = PlainLabel(text, parent);
    label->setGeometry(place);
    return label;
}

QToolButton* PictureButton(QWidget* parent, const QIcon& icon, const QRect& place,
                           const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setGeometry(place);
    button->setToolTip(tip);
    return button;
}

QIcon SaveIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(1, 1, 14, 14, QColor(40, 60, 140));
    p.fillRect(4, 1, 8, 5, Qt::white);
    p.fillRect(3, 9, 10, 6, QColor(220, 220, 220));
    return QIcon(pixmap);
}

QIcon DeleteIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(180, 20, 20), 3));
    p.drawLine(3, 3, 13, 13);
    p.drawLine(13, 3, 3, 13);
    return QIcon(pixmap);
}

LogoHeader BuildManagerFrame(QDialog* window, const QString& title, int widthTwips,
                             int heightTwips) {
    window->setWindowTitle(title);
    window->setFixedSize(Px(widthTwips), Px(heightTwips));
    UseFixedTitleBar(window, CloseBox::Shown);

    auto* band = new QWidget(window);
    band->setGeometry(TwipRect(0, 0, widthTwips, 870));
    band->setAutoFillBackground(true);
    band->setPalette(QPalette(Qt::white));
    QLabel* logo = NewLabel(band, QString(), TwipRect(0, 0, 4230, 870));
    logo->setObjectName("imgLogo");
    logo->setPixmap(MainLogo());
    for (int top : {840, 855}) {
        auto* line = new QFrame(window);
        line->setGeometry(TwipRect(0, top, widthTwips, 15));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(top == 840 ? QFrame::Sunken : QFrame::Raised);
    }
    return {band, logo};
}
} // namespace scales_layout
