/*
 * Shows guitar lessons kept as RTF files in a lessons folder, and lets the user install and
 * uninstall them. A click on the status bar opens Picture1, a panel over the page with the list
 * and the two buttons; a double click on a name loads that file into txtLesson and hides the
 * panel. Installing and uninstalling both end by reading the list again. The layout is done by
 * hand in Form_Resize, which works from the outer window size, so FitFrame runs it or resizes the
 * window when the frame changes.
 */
#include "tools/practice/frm_lessons.h"

#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/lesson_layout.h"
#include "platform/msgbox.h"
#include "platform/text_file.h"
#include "platform/window_place.h"
#include "tools/practice/lesson_library.h"
#include "tools/practice/practice_widgets.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

frmLessons::frmLessons(QWidget* parent) : QDialog(parent) {
    CentreOnScreen(this);
    // Build comes first: LoadLanguage writes into its widgets, and lstLessons does not exist until
    // it has run.
    Build();
    LoadLanguage();
    // The folder is made when it is missing, then listed.
    EnsureLessonsFolder();
    lstLessons->SetPattern("*.rtf");
    lstLessons->SetPath(LessonsFolder());
}

frmLessons::~frmLessons() = default;

void frmLessons::Build() {
    setObjectName("frmLessons");
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle("Quillfret - Lessons");
    setSizeGripEnabled(true);

    Shape1 = new QFrame(this);
    Shape1->setGeometry(TwipRect(0, 0, 9675, 900));
    Shape1->setAutoFillBackground(true);
    QPalette white = Shape1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Shape1->setPalette(white);
    imgLogo = new QLabel(this);
    imgLogo->setGeometry(TwipRect(0, 0, 3000, 900));
    imgLogo->setPixmap(MainLogo());
    Label8 = NewLabel(this, "Guitar Lessons", TwipRect(5400, 120, 3900, 400), true);
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = Label8->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    Label8->setFont(big);
    Label9 = NewLabel(this, "Learn to play, one lesson at a time", TwipRect(4800, 540, 4500, 300));
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtLesson = new QTextEdit(this);
    txtLesson->setObjectName("txtLesson");
    txtLesson->setGeometry(TwipRect(120, 960, 9450, 5775));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    statusPanel = new QLabel("(click here to select a lesson)", StatusBar1);
    // Both the label and the bar are watched, because a press goes to the widget under the mouse
    // and the label need not cover the whole bar.
    statusPanel->installEventFilter(this);
    StatusBar1->installEventFilter(this);
    StatusBar1->addWidget(statusPanel, 1);

    // The panel is a child of the window and in no layout, so it can lie over the page.
    // StatusBar1_PanelClick gives it its place.
    Picture1 = new QFrame(this);
    Picture1->setObjectName("Picture1");
    static_cast<QFrame*>(Picture1)->setFrameShape(QFrame::Panel);
    Picture1->setAutoFillBackground(true);
    Picture1->resize(Px(3255), Px(3495));
    lblToolTip2 = NewLabel(Picture1, "  Lesson Selector:", TwipRect(0, 0, 3255, 285), true);
    lblToolTip2->setAutoFillBackground(true);
    QPalette title = lblToolTip2->palette();
    // The inactive selection colours make the label look like the title bar of a small window.
    title.setColor(QPalette::Window, title.color(QPalette::Inactive, QPalette::Highlight));
    title.setColor(QPalette::WindowText,
                   title.color(QPalette::Inactive, QPalette::HighlightedText));
    lblToolTip2->setPalette(title);
    lblToolTip2->setFrameShape(QFrame::Box);
    Label1 = NewLabel(Picture1, "Double Click to choose a lesson:", TwipRect(60, 330, 3100, 255));
    lstLessonsWidget = new QListWidget(Picture1);
    lstLessonsWidget->setObjectName("lstLessons");
    lstLessonsWidget->setGeometry(TwipRect(60, 600, 3135, 2220));
    lstLessons = std::make_unique<VbFileList>(lstLessonsWidget);
    connect(lstLessonsWidget, &QListWidget::itemDoubleClicked, this,
            [this] { lstLessons_DblClick(); });
    Command2 = new QToolButton(Picture1);
    Command2->setObjectName("Command2");
    Command2->setText("Install Lesson");
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    // Graphical buttons: the picture above the caption, so the caption has the button's width.
    Command2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command2->setGeometry(TwipRect(60, 2850, 1545, 600));
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    Command3 = new QToolButton(Picture1);
    Command3->setObjectName("Command3");
    Command3->setText("Uninstall Lesson");
    Command3->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command3->setGeometry(TwipRect(1650, 2850, 1545, 600));
    connect(Command3, &QToolButton::clicked, this, [this] { Command3_Click(); });
    Picture1->hide();

    lessonDialog.DialogTitle = "Install Lesson";
    lessonDialog.Filter = "Quillfret Lessons (RTF) |*.rtf";
    lessonDialog.DefaultExt = "rtf";
    lessonDialog.Owner = this;

    // The designed size is the window's outer size; until the window manager has framed the
    // window the frame is taken as none.
    resize(DesignedSize());
}

// The outer size, frame included. At 15 twips to the pixel it is 645 by 469.
QSize frmLessons::DesignedSize() {
    return QSize(Px(9675), Px(7035));
}

// Once the window manager has put its frame round the window, the window takes its designed
// outer size, frame included, and the resize rule runs on that size.
void frmLessons::FitFrame() {
    // The space the frame takes is the outer size less the client size, and it is zero until the
    // window has been framed.
    const QSize frame = frameGeometry().size() - size();
    // frame_ is the frame last dealt with, so repeated calls end here. A maximised or full screen
    // window leaves it unchanged, and a later event after the window is restored tries again.
    if (frame == frame_ || isMaximized() || isFullScreen())
        return;
    // True while the client area still has the size that the previous frame led to, meaning nobody
    // has resized the window since. expandedTo makes a negative size, such as a default QSize of
    // -1 by -1, count as no frame.
    const bool designed = size() == DesignedSize() - frame_.expandedTo(QSize(0, 0));
    // Stored after the test above, which needs the old value, and before resize and move, whose
    // events can call FitFrame again; the nested call then finds the frame unchanged and returns.
    frame_ = frame;
    // With a frame of 16 by 39, a client area of 645 by 469 shrinks to 629 by 430, and the resize
    // runs Form_Resize through resizeEvent. A window the user has sized keeps its size and only
    // has its contents laid out again.
    if (designed && size() != DesignedSize() - frame) {
        // It stays where it was placed, its middle where it was.
        const QPoint middle = geometry().center();
        resize(DesignedSize() - frame);
        move(pos() + middle - geometry().center());
    } else
        Form_Resize();
}

bool frmLessons::event(QEvent* event) {
    // The base class handles the event first, so FitFrame sees the geometry as it is afterwards.
    // These events recur often, but with an unchanged frame the check costs very little.
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        FitFrame();
        break;
    default:
        break;
    }
    return handled;
}

void frmLessons::LoadLanguage() {
    ApplyLanguageBlock(240, 6, [this](int line, const QString& text) {
        switch (line) {
        case 240:
            setWindowTitle("Quillfret - " + text);
            Label8->setText(text);
            break;
        case 241:
            // This text fills the page until a lesson is opened. Loading the language later would
            // overwrite an open lesson.
            txtLesson->setPlainText(text);
            break;
        case 242:
            lblToolTip2->setText(text);
            break;
        case 243:
            Command2->setText(text);
            break;
        case 244:
            Command3->setText(text);
            break;
        case 245:
            Label1->setText(text);
            break;
        }
    });
}

bool frmLessons::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == StatusBar1 || watched == statusPanel) &&
        event->type() == QEvent::MouseButtonPress) {
        StatusBar1_PanelClick();
        // The press ends here, so one on the label does not pass on to StatusBar1 and open the
        // panel a second time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLessons::StatusBar1_PanelClick() {
    // The panel's lower edge rests on the status bar. It is placed at each click because the bar
    // moves with the window height: in a client area 430 high the bar is at 408, and a panel 233
    // high goes to 175.
    Picture1->move(0, StatusBar1->y() - Picture1->height());
    Picture1->show();
    Picture1->raise();
}

// With no name, or a file that does not open, the page keeps its text; the cursor still goes to
// the start and the panel still closes.
void frmLessons::lstLessons_DblClick() {
    const QString name = lstLessons->FileName();
    QFile file(QString::fromStdString((LessonsFolder() / name.toStdString()).string()));
    // The lesson is read and laid out a piece at a time while the window goes on answering.
    if (!name.isEmpty() && OpenRegularFile(file))
        ShowRtf(*txtLesson, file.readAll());
    txtLesson->moveCursor(QTextCursor::Start);
    txtLesson->setFocus();
    Picture1->hide();
}

void frmLessons::Command2_Click() {
    if (lessonDialog.ShowOpen()) {
        const LessonInstall installed = InstallLesson(lessonDialog.FileName.toStdString());
        if (installed.outcome)
            MsgBox(LessonInstalledStart + installed.name + LessonInstalledEnd, vbInformation,
                   "Done");
        else
            MsgBox(installed.outcome.error, vbExclamation);
    }
    // Runs after a cancelled or failed install too, so the list always shows the folder as it is
    // now.
    lstLessons->Refresh();
}

void frmLessons::Command3_Click() {
    if (lstLessons->ListIndex() < 0)
        return;
    // The name is taken before the question is asked, so the lesson removed is the one named in
    // the message.
    const QString name = lstLessons->FileName();
    if (MsgBox("Are you sure you wish to uninstall the " + name + " lesson?", vbYesNo,
               "Uninstall Lesson") == vbYes) {
        if (const Outcome deleted = UninstallLesson(name); !deleted)
            MsgBox(deleted.error, vbExclamation, "Uninstall Lesson");
    }
    lstLessons->Refresh();
}

// Lays the window out from its outer size, turned into twips at 15 to the pixel. At the designed
// 9675 by 7035 the page gets 9315 by 5255 twips, about 621 by 350 pixels.
void frmLessons::Form_Resize() {
    // The designed rule works on the outer size in twips.
    const QSize outer = frameGeometry().size().expandedTo(size());
    const int w = outer.width() * 15, h = outer.height() * 15;
    // Below these limits the page keeps its last size. Just above them it still has over 640 by
    // 220 twips, so the subtraction cannot go negative.
    if (w > 1000 && h > 2000)
        txtLesson->resize(Px(w - 360), Px(h - 1780));
    // In a narrower window the headings stay put. At 8000 twips Label9, 4500 wide, starts at 8000
    // - 4500 - 240 = 3260, just clear of the logo, which ends at 3000.
    if (w > 8000) {
        Shape1->resize(Px(w), Shape1->height());
        Label8->move(Px(w) - Label8->width() - Px(240), Label8->y());
        Label9->move(Px(w) - Label9->width() - Px(240), Label9->y());
    }
    // The bar is placed in client coordinates, so it uses height() and width() and not the outer
    // size.
    StatusBar1->setGeometry(0, height() - 22, width(), 22);
    // The open panel would no longer sit on the bar once that has moved; the next click places it
    // afresh.
    Picture1->hide();
}

void frmLessons::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void ShowLessons(MainHost& host) {
    frmLessons window(host.Window());
    window.exec();
}
