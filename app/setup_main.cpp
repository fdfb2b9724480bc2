#include "Installation Program/frm_gradient.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends at "Close Installer" or a confirmed Cancel, not when a page hides.
    app.setQuitOnLastWindowClosed(false);
    installer::frmGradient backdrop({QCoreApplication::applicationDirPath().toStdString(),
                                     installer::DesktopPlaces::FromEnvironment()});
    backdrop.Form_Load();
    return app.exec();
}
