/*
 * Implements three independent dialogs: the start window, the help window and the about window.
 * The start window draws its options as plain labels, so an event filter turns mouse events on
 * them into highlighting or a choice, and the choice leaves through the dialog's result code,
 * which ChosenOption decodes. The help window swaps its title and answer when a topic is picked.
 * The about window can launch an external system information program, which runs detached from
 * this one.
 */
#include "shell/frm_start_windows.h"

#include "editor/main_host.h"
#include "platform/button_rule.h"
#include "platform/msgbox.h"
#include "platform/plain_text.h"
#include "platform/settings.h"
#include "platform/title_bar.h"
#include "platform/window_place.h"
#include "shell/artwork.h"
#include "shell/help_topics.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolTip>

namespace {
// Sets only size and weight; the family stays that of the application's default font.
QFont Tahoma(bool bold = false) {
    QFont font;
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

} // namespace

// ---- start window ----

const std::array<const char*, frmAltSplash::OptionCount> frmAltSplash::Tips = {
    "Create a New Tablature...", "Open a Saved Tablature...", "Learn to use Quillfret...",
    "Close this Window"};

frmAltSplash::frmAltSplash(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(320, 204);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(52, 36, 24));
    setPalette(dark);
    setAutoFillBackground(true);

    Picture1 = new QLabel(this);
    // The picture overhangs the window by 1 pixel at the left and top and by 2 at the bottom (-1 +
    // 207 = 206 against a height of 204). It ends at x = 286, which leaves the strip on the right
    // to the options at x = 296.
    Picture1->setGeometry(-1, -1, 287, 207);
    Picture1->setPixmap(StartPicture(287, 207));
    // A QLabel has no clicked signal, so eventFilter watches for the button's release instead.
    Picture1->installEventFilter(this);

    lblTooltip = PlainLabel("Quillfret 3.0", Picture1);
    lblTooltip->setGeometry(8, 184, 273, 17);
    lblTooltip->setFont(Tahoma(true));
    QPalette white = lblTooltip->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblTooltip->setPalette(white);

    // Made before the options, so that it stands behind them.
    imgHighlight = new QLabel(this);
    imgHighlight->setPixmap(StartHighlight());
    // Parked outside the window until the pointer first reaches an option.
    imgHighlight->setGeometry(-100, -100, 23, 22);

    for (int i = 0; i < OptionCount; ++i) {
        imgOptions[size_t(i)] = new QLabel(this);
        // The options stand 28 pixels apart: option 0 at y = 40, option 1 at 68, option 3 at 124.
        imgOptions[size_t(i)]->setGeometry(296, 40 + 28 * i, 16, 16);
        imgOptions[size_t(i)]->setPixmap(StartOptionIcon(i));
        // Without tracking, a label gets move events only while a mouse button is held down.
        imgOptions[size_t(i)]->setMouseTracking(true);
        imgOptions[size_t(i)]->installEventFilter(this);
    }
    // The fixed single border: a line round the window, over the picture, which a window
    // without a caption does not get from the desktop.
    auto* border = new QFrame(this);
    border->setObjectName("border");
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setGeometry(rect());
    QPalette line = border->palette();
    line.setColor(QPalette::WindowText, Qt::black);
    border->setPalette(line);
    // The frame covers the whole window and lies on top, so without this it would take the mouse
    // events meant for the picture and the options.
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    CentreOnScreen(this);

    // The main window stands behind the start window.
    if (MainHost* host = Main())
        if (QWidget* main = host->Window(); main && !main->isVisible())
            main->showMaximized();
}

// Results are the option's number plus one, because 0 is what QDialog returns when it is rejected,
// for instance by Escape. So 1 gives option 0 and 3 gives option 2, while 0 or a number beyond
// OptionCount counts as OptionClose.
frmAltSplash::Option frmAltSplash::ChosenOption(int execResult) {
    if (execResult >= 1 && execResult <= OptionCount)
        return Option(execResult - 1);
    return OptionClose;
}

void frmAltSplash::imgOptions_MouseMove(int index) {
    if (index < 0 || index >= OptionCount)
        return;
    const QLabel* option = imgOptions[size_t(index)];
    // The highlight is larger than the 16 x 16 icon, so it starts 3 pixels further left and up:
    // for option 0 at (296, 40) it goes to (293, 37).
    imgHighlight->move(option->x() - 3, option->y() - 3);
    lblTooltip->setText(Tips[size_t(index)]);
}

void frmAltSplash::imgOptions_Click(int index) {
    // Passing through ChosenOption keeps the result in range: index 2 ends the dialog with 3, and
    // an index outside the options ends it as OptionClose would.
    done(int(ChosenOption(index + 1)) + 1);
}

void frmAltSplash::Picture1_Click() {
    // A click on the picture counts as choosing to close.
    imgOptions_Click(OptionClose);
}

bool frmAltSplash::eventFilter(QObject* watched, QEvent* event) {
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (watched == Picture1 && release) {
        Picture1_Click();
        return true;
    }
    for (int i = 0; i < OptionCount; ++i)
        if (watched == imgOptions[size_t(i)]) {
            // Enter and move events are not consumed; they go on to the base class below. A
            // release is, since it has already ended the dialog.
            if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
                imgOptions_MouseMove(i);
            else if (release) {
                imgOptions_Click(i);
                return true;
            }
        }
    return QDialog::eventFilter(watched, event);
}

// ---- help window ----

frmHelp::frmHelp(QWidget* owner) : QDialog(owner) {
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("Quillfret Help");
    setFixedSize(234, 257);
    setFont(Tahoma());
    QPalette tip = palette();
    // The window borrows the desktop's tooltip colours, and picTracks, a child without a palette
    // of its own, inherits them.
    tip.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    setPalette(tip);
    setAutoFillBackground(true);

    Label1 = PlainLabel("How do I...", this);
    Label1->setGeometry(8, 6, 218, 16);
    lstTopics = new QComboBox(this);
    lstTopics->setGeometry(8, 24, 218, 22);
    lstTopics->setPlaceholderText("(Please select a topic)");
    topics_ = std::make_unique<VbCombo>(lstTopics);
    for (const HelpTopic& topic : HelpTopics())
        topics_->AddItem(topic.topic);
    // Set after the topics are added, so filling the box cannot replace the welcome text.
    topics_->Click = [this] { lstTopics_Click(); };

    picTracks = new QWidget(this);
    picTracks->setGeometry(8, 52, 218, 197);
    picTracks->setAutoFillBackground(true);
    lblTitle = PlainLabel(HelpWelcomeTitle, picTracks);
    lblTitle->setFont(Tahoma(true));
    lblTitle->setWordWrap(true);
    lblTitle->setGeometry(4, 4, 210, 30);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHelp0 = PlainLabel(HelpWelcomeText, picTracks);
    lblHelp0->setWordWrap(true);
    lblHelp0->setGeometry(4, 36, 210, 157);
    lblHelp0->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    CentreOnScreen(this);
}

void frmHelp::lstTopics_Click() {
    // The constructor added the topics in the order of HelpTopics(), so one index serves both the
    // box and the answers. It is negative while no topic is selected, and the welcome text then
    // stays.
    const int index = topics_->ListIndex();
    if (index < 0 || index >= HelpTopicCount)
        return;
    lblHelp0->setText(HelpTopics()[size_t(index)].answer);
    lblTitle->setText(QStringLiteral("How do I ") + topics_->List(index));
}

// ---- about window ----

const std::array<const char*, 6> frmAbout::SysInfoPrograms = {
    "kinfocenter", "hardinfo2", "hardinfo", "cpu-x", "lshw-gtk", "gnome-system-monitor"};

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("About ");
    setFixedSize(306, 281);

    auto* band = new QWidget(this);
    band->setGeometry(0, 0, 306, 96);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    // The labels made as children of the band inherit this palette, which gives them black text on
    // white whatever the desktop's colours.
    band->setPalette(white);
    band->setAutoFillBackground(true);
    Picture1 = new QLabel(band);
    Picture1->setGeometry(16, 20, 48, 48);
    Picture1->setPixmap(QuillfretLogo(48));
    lblTitle = PlainLabel("Quillfret for Windows", band);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblTitle->setFont(bold);
    lblTitle->setGeometry(76, 24, 220, 24);
    lblVersion = PlainLabel("Version 3.0", band);
    lblVersion->setGeometry(76, 52, 214, 18);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* about = PlainLabel("A multi-track tablature editor for guitarists, with playback, "
                             "chord, scale and tuning managers and practice tools.",
                             this);
    about->setWordWrap(true);
    about->setGeometry(16, 108, 274, 80);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The etched line: a grey line over a white one.
    auto* grey = new QFrame(this);
    grey->setGeometry(8, 196, 290, 1);
    grey->setStyleSheet("background: #808080");
    auto* light = new QFrame(this);
    light->setGeometry(8, 197, 290, 1);
    light->setStyleSheet("background: #ffffff");

    cmdSysInfo = new QPushButton("&System Info...", this);
    cmdSysInfo->setGeometry(186, 208, 110, 26);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setGeometry(186, 242, 110, 26);
    // OK is both the default and the cancel button, so the keyboard's confirm and cancel keys both
    // lead to cmdOK_Click.
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    CentreOnScreen(this);
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    auto unavailable = [] {
        MsgBox("System Information Is Unavailable At This Time", vbOKOnly,
               QString::fromLatin1(ProgramTitle));
    };
    // A configured program takes precedence over the list. If it fails to start, the message
    // appears and the list is not tried.
    const QString configured = GetSetting("SystemInfo", "Path").trimmed();
    if (!configured.isEmpty()) {
        // The whole setting is taken as the program's name with no arguments, so a path with
        // spaces works but options written after it are not split off.
        if (!QProcess::startDetached(configured, {}))
            unavailable();
        return;
    }
    for (const char* name : SysInfoPrograms) {
        // Searches the executable path and returns an empty string when nothing is found. The
        // first name found decides: with both hardinfo2 and hardinfo installed, hardinfo2 is
        // started, and if that fails the later names are not tried.
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (path.isEmpty())
            continue;
        if (!QProcess::startDetached(path, {}))
            unavailable();
        return;
    }
    // Reached only when no setting exists and none of the listed programs is installed.
    unavailable();
}
