#pragma once
// A double click as a user makes it: press, release, the second press, release. QTest's own
// double click on a widget sends only the second press, and leaves the button held for every
// later mouse event of the process: a hover in another test then reads as a drag.
#include <QTest>

inline void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}
