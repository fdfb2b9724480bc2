#include "shell/frm_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    frmMain window;
    window.Form_Load(app.arguments().mid(1));
    window.showMaximized();
    return app.exec();
}
