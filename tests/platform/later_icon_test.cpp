/*
 * Checks icons that put off reading their picture until something needs it. The first test counts
 * the reads; the second compares a style that makes such icons with the application's own style,
 * pixel by pixel. In both, creating the icon and drawing it are separate steps, and the checks
 * between them show what happens when.
 */
#include "platform/later_icon.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

// The picture is read at the first use, once, whichever use comes first, and copies share it.
TEST(LaterIcon, ReadsOnceAtTheFirstUse) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Each pass makes a fresh icon and begins with a different query: isNull, actualSize or
    // pixmap. The 32x32 request yields 16x16 because the picture is not enlarged.
    for (int use = 0; use < 3; ++use) {
        int reads = 0;
        // QIcon takes ownership of the engine, so it is not deleted here.
        const QIcon icon(new LaterIcon([&] {
            ++reads;
            return QIcon(red);
        }));
        const QIcon copy = icon;
        EXPECT_EQ(reads, 0);
        if (use == 0)
            EXPECT_FALSE(copy.isNull());
        else if (use == 1)
            EXPECT_EQ(copy.actualSize(QSize(32, 32)), QSize(16, 16));
        else
            EXPECT_EQ(copy.pixmap(16, 16).toImage(), red.toImage());
        // The first query went through the copy; asking the original now must not read again.
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), red.toImage());
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(reads, 1) << "use " << use;
    }
    EXPECT_TRUE(QIcon(new LaterIcon([] { return QIcon(); })).isNull());
}

// The style's pictures are the default style's, read later or not, in both directions: the
// application's direction as it was when the picture was asked for.
TEST(LaterBarPictures, DrawTheDefaultStylesPictures) {
    const std::unique_ptr<QStyle> later(NewLaterBarPicturesStyle());
    QStyle* plain = QApplication::style();
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        // With a null option, the direction can come only from the application.
        for (const QStyleOption* given : {static_cast<const QStyleOption*>(&option),
                                          static_cast<const QStyleOption*>(nullptr)}) {
            for (const QStyle::StandardPixmap which :
                 {QStyle::SP_ToolBarHorizontalExtensionButton,
                  QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton,
                  QStyle::SP_ArrowBack}) {
                QGuiApplication::setLayoutDirection(direction);
                const QIcon a = later->standardIcon(which, given, nullptr);
                const QIcon b = plain->standardIcon(which, given, nullptr);
                // The direction is flipped after the icons are requested but before they are
                // drawn. An icon that looked up the direction at drawing time would come out
                // mirrored and fail the comparison.
                QGuiApplication::setLayoutDirection(direction == Qt::LeftToRight ? Qt::RightToLeft
                                                                                 : Qt::LeftToRight);
                for (const int size : {8, 16, 32})
                    EXPECT_EQ(a.pixmap(size, size).toImage(), b.pixmap(size, size).toImage())
                        << "picture " << which << " size " << size << " direction " << direction
                        << (given ? " in the option" : " of the application");
            }
        }
    }
    // The direction is application-wide, so it must not stay right-to-left for later tests.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
