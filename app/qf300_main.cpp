#include "platform/button_rule.h"
#include "platform/system_look.h"
#include "shell/frm_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    PrepareSystemLook();
    QApplication app(argc, argv);
    // Shut-down decides when the program ends, not the last window closing.
    app.setQuitOnLastWindowClosed(false);
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    UseSystemLook({folder / "qf300.png"});
    UseButtonRule();
    frmMain window;
    window.Form_Load(app.arguments().mid(1).join(' '));
    if (!window.isVisible())
        window.showMaximized();
    return app.exec();
}
