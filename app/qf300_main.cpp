#include "platform/button_rule.h"
#include "platform/qt_translations.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/window_map.h"
#include "shell/frm_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    PrepareSystemLook();
    // The menu bar is part of the main window's design, which its size and layout count on; a
    // desktop's global menu would take it out. Nor does the start-up then ask the session bus
    // whether such a menu is there, before the first window can show.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // Shut-down decides when the program ends, not the last window closing.
    app.setQuitOnLastWindowClosed(false);
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    UseSystemLook({folder / "qf300.png"});
    UseButtonRule();
    UseTitleBarRule();
    UseLateWindowManagerRule();
    UseQtTranslations();
    frmMain window;
    // Form_Load may show the window, or the start window over it.
    UseSystemIcon();
    window.Form_Load(app.arguments().mid(1).join(' '));
    if (!window.isVisible())
        window.showMaximized();
    return app.exec();
}
