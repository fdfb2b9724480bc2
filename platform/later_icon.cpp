#include "platform/later_icon.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

void LaterIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    Read().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LaterIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Read().actualSize(size, mode, state);
}

QPixmap LaterIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Read().pixmap(size, mode, state);
}

QPixmap LaterIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                qreal scale) {
    return Read().pixmap(size / scale, scale, mode, state);
}

QList<QSize> LaterIcon::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Read().availableSizes(mode, state);
}

bool LaterIcon::isNull() {
    return Read().isNull();
}

QString LaterIcon::key() const {
    return QStringLiteral("LaterIcon");
}

const QIcon& LaterIcon::Read() {
    if (!icon_)
        icon_ = read_ ? read_() : QIcon();
    return *icon_;
}

namespace {
class LaterBarPictures : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The picture depends only on the direction, the option's or else the application's; the
        // bar may be gone when it is read.
        const Qt::LayoutDirection direction =
            option ? option->direction : QGuiApplication::layoutDirection();
        const QPointer<const QStyle> self(this);
        return QIcon(new LaterIcon([self, which, direction] {
            if (!self)
                return QIcon();
            QStyleOption read;
            read.direction = direction;
            return static_cast<const LaterBarPictures*>(self.data())
                ->QProxyStyle::standardIcon(which, &read, nullptr);
        }));
    }
};
} // namespace

QStyle* NewLaterBarPicturesStyle() {
    return new LaterBarPictures;
}
