// The reference for the start-up benchmark: the least a Qt Widgets program does to show a
// window of the main window's size. It links QtWidgets alone.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal");
    window.showMaximized();
    return app.exec();
}
