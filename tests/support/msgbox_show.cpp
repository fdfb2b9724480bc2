// Shows one message box as the three programs do, over a dialog, and once it is exposed writes
// the box's own picture of itself and prints its window id and the place of its text (x, y,
// width, height), for a test that compares the picture with what the X server shows (which it
// waits for: the box paints the screen after this). Pressing a button ends the program.
//   msgbox_show STYLE TEXT PICTURE
#include "platform/msgbox.h"
#include "platform/system_look.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: msgbox_show STYLE TEXT PICTURE\n");
        return 2;
    }
    const int style = QString::fromLocal8Bit(argv[1]).toInt();
    const QString text = QString::fromLocal8Bit(argv[2]);
    const QString picture = QString::fromLocal8Bit(argv[3]);
    UseSystemLook({});

    QDialog owner;
    owner.setWindowTitle("Owner");
    owner.resize(420, 320);
    owner.show();

    // The box's picture, drawn afresh by the box, once it is laid out and exposed.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        watch.stop();
        box->grab().save(picture, "PNG");
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        const QRect text = label ? label->geometry() : QRect();
        std::printf("%llu %d %d %d %d\n", static_cast<unsigned long long>(box->winId()), text.x(),
                    text.y(), text.width(), text.height());
        std::fflush(stdout);
    });
    // The box comes once the owner is the active window, as a question from a window would; a
    // window manager that never activates it gets the box after a minute all the same.
    QTimer ask;
    int waited = 0;
    QObject::connect(&ask, &QTimer::timeout, [&] {
        if (!owner.isActiveWindow() && ++waited < 1200)
            return;
        ask.stop();
        watch.start(50);
        MsgBox(text, style, "Message Box Test");
        app.quit();
    });
    ask.start(50);
    return app.exec();
}
