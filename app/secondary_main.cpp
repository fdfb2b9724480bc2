#include "worder/form1.h"

#include "platform/button_rule.h"
#include "platform/qt_translations.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    // The medium holds the program's icon with the files it installs.
    UseSystemLook({folder / "include" / "qf300.png", folder / "qf300.png"});
    UseSystemIcon();
    UseButtonRule();
    UseTitleBarRule();
    UseQtTranslations();
    secondary::Form1 window(folder);
    window.show();
    return app.exec();
}
