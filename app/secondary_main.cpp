#include "worder/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    secondary::Form1 window(QCoreApplication::applicationDirPath().toStdString());
    window.show();
    return app.exec();
}
