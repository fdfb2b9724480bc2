#pragma once
// Icons whose pictures are read when they are first drawn, sized or asked about, not when they
// are made: a window's pictures then cost nothing before the window is on the screen.
#include <QIcon>
#include <QIconEngine>

class QStyle;

#include <functional>
#include <optional>

class LaterIcon : public QIconEngine {
public:
    // `read` gives the icon; it runs once, on the first use.
    explicit LaterIcon(std::function<QIcon()> read) : read_(std::move(read)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override { return new LaterIcon(*this); }

private:
    const QIcon& Read();
    std::function<QIcon()> read_;
    std::optional<QIcon> icon_;
};

// A new default style, with the pictures of the buttons for what does not fit on a menu bar or a
// toolbar read later (Qt reads them from its resources as each bar is made, and loads every image
// reader it has for that). Everything else is the default style's. The caller owns it.
QStyle* NewLaterBarPicturesStyle();
