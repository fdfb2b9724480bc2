#include "editor/bend_popup.h"

#include "platform/keys.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int CellWidth = 28;
constexpr int CellHeight = 14;
} // namespace

QImage BendChoicesPicture() {
    QImage picture(167, 28, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    static const char16_t* amounts[] = {u"\u00BD", u"1", u"1\u00BD", u"2", u"2\u00BD", u"3"};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 6; ++column) {
            const int x = column * CellWidth, y = row * CellHeight;
            p.setPen(QColor(192, 192, 192));
            p.drawRect(x, y, CellWidth - 1, CellHeight - 1);
            // Top row: the bend drawn with a downward arrow; bottom row: upward.
            p.setPen(Qt::black);
            const int ax = x + 6, top = y + 3, bottom = y + 10;
            p.drawLine(ax, top, ax, bottom);
            const int tip = row == 0 ? bottom : top;
            const int back = row == 0 ? tip - 3 : tip + 3;
            p.drawLine(ax, tip, ax - 3, back);
            p.drawLine(ax, tip, ax + 3, back);
            p.drawText(QRect(x + 11, y, CellWidth - 12, CellHeight), Qt::AlignVCenter,
                       QString::fromUtf16(amounts[column]));
        }
    }
    return picture;
}

BendPopup::BendPopup(QWidget* parent) : QFrame(parent) {
    setObjectName("picBend");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedSize(170, 70);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);

    Title = new QLabel(QStringLiteral(" String Bend:"), this);
    Title->setTextFormat(Qt::PlainText);
    Title->setGeometry(1, 1, 168, 15);

    Image2 = new QLabel(this);
    Image2->setPixmap(QPixmap::fromImage(BendChoicesPicture()));
    Image2->setGeometry(0, 16, 167, 28);
    Image2->installEventFilter(this);

    Label2 = new QLabel(QStringLiteral("Use Arrow Keys to Select"), this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setGeometry(1, 48, 168, 18);
    Label2->installEventFilter(this);

    BendCursor = new QFrame(this);
    BendCursor->setFixedSize(CellWidth, CellHeight);
    BendCursor->setStyleSheet(QStringLiteral("border: 1px solid red; background: transparent;"));
    // Clicks go through the frame to the picture below it.
    BendCursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceCursor({0, 16});
    hide();
}

void BendPopup::PlaceCursor(QPoint topLeft) {
    BendCursor->move(topLeft);
    BendCursor->raise();
}

void BendPopup::Image2_Click() {
    setFocus();
}
void BendPopup::Label2_Click() {
    setFocus();
}

bool BendPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Image2)
            Image2_Click();
        else if (watched == Label2)
            Label2_Click();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool BendPopup::event(QEvent* event) {
    // Tab is a key of the popup like any other, not a move of the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QFrame::event(event);
}

void BendPopup::keyPressEvent(QKeyEvent* event) {
    const VirtualKey key = TranslateKey(*event);
    if (KeyDown && key.code != 0)
        KeyDown(key.code, key.shift);
    event->accept();
}
