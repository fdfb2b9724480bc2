/*
 * Builds a small fixed-size dialog that asks for a folder and installs into it from the installer
 * folder given at construction. Install checks the typed folder first: an unusable one brings a
 * message and leaves the window open for another try. Otherwise the copy runs once, its outcome is
 * shown, and the program ends with code 0 on success or 1 after failures. Cancel ends it with 0
 * too.
 */
#include "worder/form1.h"

#include "platform/msgbox.h"
#include "platform/title_bar.h"
#include "worder/secondary_install.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace secondary {
namespace {
// At 96 dpi a pixel is 15 twips, so the window's 5640 by 1650 becomes 376 by 110.
constexpr int Px(int twips) {
    return twips / 15;
}
} // namespace

Form1::Form1(std::filesystem::path installerFolder) : installerFolder_(std::move(installerFolder)) {
    setWindowTitle("Quillfret Secondary Installation");
    UseFixedTitleBar(this, CloseBox::None);
    setFixedSize(Px(5640), Px(1650));
    QPalette colours = palette();
    const QColor green(128, 255, 128);
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::WindowText, green);
    colours.setColor(QPalette::Text, green);
    setPalette(colours);
    setAutoFillBackground(true);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    setFont(fixed);

    // The widths below come from width(), so the fixed size must already be set: 376 - 16 leaves
    // 360.
    Label1 = new QLabel("Please Enter The Directory To Install To:", this);
    Label1->setGeometry(Px(120), Px(120), width() - Px(240), Px(300));
    DestinationDirectory = new QLineEdit(QDir::homePath(), this);
    DestinationDirectory->setGeometry(Px(120), Px(480), width() - Px(240), Px(330));
    // The buttons keep the desktop's own look.
    const QPalette plain = QPalette();
    Command2 = new QPushButton("Cancel", this);
    Command2->setPalette(plain);
    Command2->setGeometry(Px(480), Px(960), Px(2175), Px(495));
    Command1 = new QPushButton("Install", this);
    Command1->setPalette(plain);
    Command1->setGeometry(width() - Px(240) - Px(2175), Px(960), Px(2175), Px(495));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    EndProgram = [](int code) { QCoreApplication::exit(code); };
}

void Form1::Command1_Click() {
    // The destination is used as typed: a relative one is taken from the current folder.
    const std::filesystem::path destination = DestinationDirectory->text().toStdString();
    if (!DestinationUsable(destination)) {
        MsgBox("Directory does not exist!", vbOKOnly | vbInformation, "Error");
        return;
    }
    const auto failures = InstallTo(destination, installerFolder_);
    if (failures.empty()) {
        MsgBox("Done", vbOKOnly | vbInformation, "Installation");
        EndProgram(0);
        // Exiting only asks the event loop to stop and then returns here; without this return,
        // takeLast below could run on an empty list.
        return;
    }
    QStringList lines = installer::FailureLines(failures);
    // The last line serves as the heading, so it is removed before the rest are counted: 13 left
    // show 10 and "... and 3 more."
    const QString summary = lines.takeLast();
    constexpr int shown = 10;
    if (lines.size() > shown) {
        const qsizetype more = lines.size() - shown;
        lines = lines.mid(0, shown);
        lines << QString("... and %1 more.").arg(more);
    }
    MsgBox(summary + "\n\n" + lines.join('\n'), vbOKOnly | vbExclamation, "Installation");
    EndProgram(1);
}

void Form1::Command2_Click() {
    EndProgram(0);
}

} // namespace secondary
