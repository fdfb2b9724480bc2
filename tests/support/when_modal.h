#pragma once
// Runs `action` on the next modal window of type W as soon as it is up, polling every 10 ms. If
// none comes up within the bound of every wait the test fails and whatever modal window is up is
// closed, so that the test goes on instead of waiting. A poll still running when the test ends
// goes with it.
#include "support/process_state.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

template <typename W> void WhenModal(std::function<void(W*)> action) {
    auto* timer = new QTimer(TestScope());
    const QDeadlineTimer bound(kWaitBoundMs);
    QObject::connect(timer, &QTimer::timeout, [timer, bound, action] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (bound.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window came up";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
        }
    });
    timer->start(10);
}
