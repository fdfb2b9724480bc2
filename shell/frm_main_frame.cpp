// The frame of the main window: its controls and their layout, the menus and toolbar with their
// dispatch, the locking during playback, the status line and the status bar, the View commands
// and the addresses handed to the desktop.
#include "shell/artwork.h"
#include "shell/frm_main.h"

#include "editor/bend_popup.h"
#include "platform/picture_box.h"
#include "platform/settings.h"
#include "platform/shell_open.h"
#include "platform/vb_scroll.h"
#include "shell/status_line.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <functional>

namespace {
// A status-bar panel that reports a click with its index, as the status bar's PanelClick does.
class StatusPanel : public QLabel {
public:
    StatusPanel(int width, std::function<void()> onClick, QWidget* parent)
        : QLabel(parent), onClick_(std::move(onClick)) {
        setTextFormat(Qt::PlainText);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Its own background, as the bar's: a new text paints the panel alone, not the bar and
        // the window under it.
        setAutoFillBackground(true);
        if (width > 0)
            setFixedWidth(width);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && isEnabled() && onClick_)
            onClick_();
        QLabel::mousePressEvent(event);
    }

private:
    std::function<void()> onClick_;
};

constexpr std::uint32_t kViewBackColor = 0xF2FEFF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

QRect ToClient(const Box& b) {
    return {b.Left, b.Top - kToolbarHeight, b.Width, b.Height};
}
} // namespace

void frmMain::BuildFrame() {
    Menus = BuildMainMenu(menuBar());

    auto* bar = new QToolBar(this);
    bar->setFixedHeight(kToolbarHeight);
    addToolBar(Qt::TopToolBarArea, bar);
    Toolbar = BuildMainToolbar(bar);
    for (QAction* button : Toolbar.Buttons)
        if (!button->isSeparator())
            connect(button, &QAction::triggered, this,
                    [this, button] { Toolbar1_ButtonClick(button->data().toString()); });

    // The window's own retained drawing lies under its children (the notation's beat ruler).
    formSurface_ = new PictureBox(this);
    formSurface_->setObjectName("frmMainSurface");
    formSurface_->SetBackColor(0x8000000F);
    client_ = formSurface_;
    setCentralWidget(client_);

    imglogo = new QLabel(client_);
    imglogo->setObjectName("imglogo");
    imglogo->hide();

    picStandardNotation = new PictureBox(client_);
    picStandardNotation->setObjectName("picStandardNotation");
    picStandardNotation->SetBackColor(kWhite);
    picDocument = new PictureBox(client_);
    picDocument->setObjectName("picDocument");
    picDocument->SetBackColor(kViewBackColor);
    picDocument->setFocusPolicy(Qt::StrongFocus);
    lbldebug = new QLabel(picDocument);
    lbldebug->setObjectName("lbldebug");
    lbldebug->setTextFormat(Qt::PlainText);
    lbldebug->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbldebug->setAttribute(Qt::WA_TransparentForMouseEvents);
    // In the highlight colour, over the picture: a label fills no background of its own.
    lbldebug->setForegroundRole(QPalette::Highlight);
    lblSound = new QLabel(picDocument);
    lblSound->setObjectName("lblSound");
    lblSound->setTextFormat(Qt::PlainText);
    lblSound->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSound->setForegroundRole(QPalette::Highlight);
    lblSound->hide();
    midi_->SetSoundReport([this] { ShowSoundState(); });
    auto* scroll = new ScrollBarWidget(Qt::Vertical, client_);
    scroll->setObjectName("VScroll1");
    VScroll1 = new VbScrollBar(scroll);
    VScroll1->setParent(scroll);
    VScroll1->SetMin(1);
    VScroll1->SetValue(1);
    picFretboard = new PictureBox(client_);
    picFretboard->setObjectName("picFretboard");
    picFretboard->SetBackColor(kViewBackColor);
    picTrackChooser = new QFrame(client_);
    picTrackChooser->setObjectName("picTrackChooser");
    picTrackChooser->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picTrackChooser->setAutoFillBackground(true);

    statusBar()->setSizeGripEnabled(false);
    const int widths[4] = {557, 20, 96, 96};
    for (int i = 0; i < 4; ++i) {
        StatusBar1Panel[i] = new StatusPanel(
            widths[i], [this, i] { StatusBar1_PanelClick(i + 1); }, this);
        statusBar()->addWidget(StatusBar1Panel[i], i == 0 ? 1 : 0);
    }
    // A panel holds its face's whole line, the dots over a capital included; the bar grows from
    // its designed height when the face needs more.
    const QFontMetrics face(StatusBar1Panel[0]->font());
    for (QLabel* panel : StatusBar1Panel)
        panel->setFixedHeight(face.ascent() + face.descent() + 2 * panel->frameWidth());
    Layout.StatusBarHeight = std::max(kStatusBarHeight, statusBar()->sizeHint().height());
    statusBar()->setFixedHeight(Layout.StatusBarHeight);
    StatusBar1Panel[1]->setPixmap(ToolbarPicture("properties").pixmap(16, 16));
    StatusBar1Panel[1]->setAlignment(Qt::AlignCenter);
    clock_ = new QTimer(this);
    clock_->setSingleShot(true);
    clock_->setTimerType(Qt::PreciseTimer);
    connect(clock_, &QTimer::timeout, this, &frmMain::RefreshClock);
    RefreshClock();

    BuildTrackChooser();
    WireMenus();
    ApplyLayout();
}

void frmMain::RefreshClock() {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    if (now.date() != clockDate_) {
        clockDate_ = now.date();
        StatusBar1Panel[2]->setText(locale.toString(clockDate_, QLocale::ShortFormat));
    }
    const QTime time = now.time();
    StatusBar1Panel[3]->setText(locale.toString(time, QLocale::ShortFormat));
    // Next just after the time's text changes: the next second, or the next minute when the
    // text shows no seconds.
    const bool seconds = locale.timeFormat(QLocale::ShortFormat).contains(u's');
    const int into = seconds ? time.msec() : time.second() * 1000 + time.msec();
    clock_->start((seconds ? 1000 : 60000) - into + 1);
}

void frmMain::WireMenus() {
    for (auto it = Menus.Actions.cbegin(); it != Menus.Actions.cend(); ++it) {
        QAction* action = it.value();
        const QString name = it.key();
        connect(action, &QAction::triggered, this, [this, action, name] {
            // Qt flips a check mark before the handler runs; the handlers set their marks
            // themselves, so the flip is undone first.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            RunMenuCommand(name);
        });
    }
}

bool frmMain::RunMenuCommand(const QString& name) {
    using Handler = void (frmMain::*)();
    static const QHash<QString, Handler> handlers = {
        {"mnuFileNew", &frmMain::mnuFileNew_Click},
        {"mnuFileOpen", &frmMain::mnuFileOpen_Click},
        {"mnuFilePrint", &frmMain::mnuFilePrint_Click},
        {"mnuExportText", &frmMain::mnuExportText_Click},
        {"mnuExportMidiFile", &frmMain::mnuExportMidiFile_Click},
        {"mnuImportQF211", &frmMain::mnuImportQF211_Click},
        {"mnuFileProperties", &frmMain::mnuFileProperties_Click},
        {"mnuExit", &frmMain::mnuExit_Click},
        {"mnuCCP", &frmMain::mnuCCP_Click},
        {"mnuStandard", &frmMain::mnuStandard_Click},
        {"mnuIntelligent", &frmMain::mnuIntelligent_Click},
        {"mnuCopyStaff", &frmMain::mnuCopyStaff_Click},
        {"mnuViewNotation", &frmMain::mnuViewNotation_Click},
        {"mnuVirtualFretboard", &frmMain::mnuVirtualFretboard_Click},
        {"mnuViewRefresh", &frmMain::mnuViewRefresh_Click},
        {"mnuEditNewBarBeforeCurrent", &frmMain::mnuEditNewBarBeforeCurrent_Click},
        {"mnuEditNewBarAfterCurrentBar", &frmMain::mnuEditNewBarAfterCurrentBar_Click},
        {"mnuEditnewBarAtEndofDocument", &frmMain::mnuEditnewBarAtEndofDocument_Click},
        {"ClearStaffallall", &frmMain::ClearStaffallall_Click},
        {"clearstaffallnorepeats", &frmMain::clearstaffallnorepeats_Click},
        {"clearstaffallnotes", &frmMain::clearstaffallnotes_Click},
        {"clearstaffalltech", &frmMain::clearstaffalltech_Click},
        {"clearstaffcurrentall", &frmMain::clearstaffcurrentall_Click},
        {"clearstaffcurrentnorepeats", &frmMain::clearstaffcurrentnorepeats_Click},
        {"clearstaffcurrentnotes", &frmMain::clearstaffcurrentnotes_Click},
        {"clearstaffcurrenttech", &frmMain::clearstaffcurrenttech_Click},
        {"mnuDeleteBar", &frmMain::mnuDeleteBar_Click},
        {"mnuEditInsertNoteOnAllTracks", &frmMain::mnuEditInsertNoteOnAllTracks_Click},
        {"mnuEditInsertNoteOnCurrentTrack", &frmMain::mnuEditInsertNoteOnCurrentTrack_Click},
        {"mnuEditRemoveNoteonAllTracks", &frmMain::mnuEditRemoveNoteonAllTracks_Click},
        {"mnuEditRemoveNoteonCurrentTrack", &frmMain::mnuEditRemoveNoteonCurrentTrack_Click},
        {"mnuNoteDeleteNote", &frmMain::mnuNoteDeleteNote_Click},
        {"mnuNoteDeleteTechnique", &frmMain::mnuNoteDeleteTechnique_Click},
        {"mnuInsertSeparator", &frmMain::mnuInsertSeparator_Click},
        {"mnuInsertOpenRepeat", &frmMain::mnuInsertOpenRepeat_Click},
        {"mnuInsertClosedRepeat", &frmMain::mnuInsertClosedRepeat_Click},
        {"mnuNoteRemoveBar", &frmMain::mnuNoteRemoveBar_Click},
        {"mnuAddTrack", &frmMain::mnuAddTrack_Click},
        {"mnuKillTrack", &frmMain::mnuKillTrack_Click},
        {"mnuTrackProps", &frmMain::mnuTrackProps_Click},
        {"mnuChoose", &frmMain::mnuChoose_Click},
        {"mnuChordManager", &frmMain::mnuChordManager_Click},
        {"mnuScaleManager", &frmMain::mnuScaleManager_Click},
        {"mnuBandManager", &frmMain::mnuBandManager_Click},
        {"mnuTuningManager", &frmMain::mnuTuningManager_Click},
        {"mnuToolsWebsiteManager", &frmMain::mnuToolsWebsiteManager_Click},
        {"mnuToolsGuitarLessons", &frmMain::mnuToolsGuitarLessons_Click},
        {"mnuToolsMetronome", &frmMain::mnuToolsMetronome_Click},
        {"mnuToolsDrumMachine", &frmMain::mnuToolsDrumMachine_Click},
        {"mnuToolsOptions", &frmMain::mnuToolsOptions_Click},
        {"mnuSoundPlayAll", &frmMain::mnuSoundPlayAll_Click},
        {"mnuPlayFromHere", &frmMain::mnuPlayFromHere_Click},
        {"mnuPlaybackStop", &frmMain::mnuPlaybackStop_Click},
        {"mnuHelpContents", &frmMain::mnuHelpContents_Click},
        {"mnuTechSupport", &frmMain::mnuTechSupport_Click},
        {"mnuAbout", &frmMain::mnuAbout_Click},
        {"mnuNewVersionCheck", &frmMain::mnuNewVersionCheck_Click},
    };
    if (name == "mnuFileSave") {
        mnuFileSave_Click();
        return true;
    }
    if (name == "mnuSaveAs") {
        mnuSaveAs_Click();
        return true;
    }
    // Items of the two control arrays share a handler that takes the item's index.
    for (const auto& [array, handler] : {std::pair<QString, void (frmMain::*)(int)>{
                                             "mnuCopyNextBeat", &frmMain::mnuCopyNextBeat_Click},
                                         std::pair<QString, void (frmMain::*)(int)>{
                                             "mnuEditPaste", &frmMain::mnuEditPaste_Click}}) {
        if (name.startsWith(array + "(") && name.endsWith(")")) {
            bool ok = false;
            const int index = name.mid(array.size() + 1, name.size() - array.size() - 2).toInt(&ok);
            if (!ok)
                return false;
            (this->*handler)(index);
            return true;
        }
    }
    const Handler handler = handlers.value(name, nullptr);
    if (!handler)
        return false;
    (this->*handler)();
    return true;
}

int frmMain::ScaleWidth() const {
    return client_->width();
}

int frmMain::ScaleHeight() const {
    return client_->height() + kToolbarHeight + Layout.StatusBarHeight;
}

void frmMain::ApplyLayout() {
    // Hidden, the fretboard keeps its size; shown, it first takes the drawing put off till then.
    if (Layout.FretboardVisible && !picFretboard->isVisibleTo(this))
        DrawOwedFretBoard();
    picDocument->setGeometry(ToClient(Layout.picDocument));
    lbldebug->setGeometry(Layout.lbldebug.Left, Layout.lbldebug.Top, Layout.lbldebug.Width,
                          Layout.lbldebug.Height);
    ShowSoundState();
    picStandardNotation->setGeometry(ToClient(Layout.picStandardNotation));
    picStandardNotation->setVisible(Layout.StripVisible);
    VScroll1->Widget()->setGeometry(ToClient(Layout.VScroll1));
    picFretboard->setGeometry(ToClient(Layout.picFretboard));
    picFretboard->setVisible(Layout.FretboardVisible);
    picTrackChooser->setGeometry(ToClient(Layout.picTrackChooser));
    picTrackChooser->setVisible(Layout.TrackChooserVisible);
    if (Layout.TrackChooserVisible)
        picTrackChooser->raise();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!pixelsHeld_)
        return;
    pixelsHeld_ = false;
    redrawOwed_ = true;
    windowHandle()->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Before the window system paints the window for the first time, unless a redraw since the
    // show (a resize to the maximized size) has drawn the pictures already.
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (redrawOwed_)
            refreshdrawing();
        // What the first window does not show waits until it has been painted.
        QTimer::singleShot(0, this, [this] { MakeOwedOptionsWindow(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Resize() {
    if (!client_)
        return;
    // The client widget takes its new size only once the window's layout has run.
    if (QLayout* l = layout())
        l->activate();
    Layout.TrackChooserVisible = picTrackChooser->isVisibleTo(this);
    LayoutFrame(Layout, ScaleWidth(), ScaleHeight(), VisibleStaffs);
    ApplyLayout();
    refreshdrawing();
    int top = nCursor.top();
    const int staff = doc.CurrentStaff;
    KeepCursorInView(top, doc.CurrentStaff, doc.StringNumber, Layout.picDocument.Height,
                     VisibleStaffs);
    nCursor.moveTop(top);
    MoveCursor("nowhere");
    SetDebugLabel();
    // Drawn again only when the cursor was moved up to another staff: the notation strip shows
    // the current staff. Otherwise a second redraw would draw and hand on the same.
    if (doc.CurrentStaff != staff)
        refreshdrawing();
    // The playback timer, not the column counter, tells whether playback runs: the counter is
    // still 0 before the first column has played.
    if (PlaybackRunning())
        ToggleMenus(false);
}

void frmMain::ToggleMenus(bool tEnabled) {
    picDocument->setEnabled(tEnabled);
    picFretboard->setEnabled(tEnabled);
    VScroll1->Widget()->setEnabled(tEnabled);
    if (tEnabled)
        picDocument->setFocus();
    // Every item, not only the menu: a disabled menu would leave its items' shortcuts working.
    for (QMenu* menu : Menus.TopMenus) {
        if (menu == Menus.Menu("mnuSound"))
            continue;
        menu->menuAction()->setEnabled(tEnabled);
        for (QAction* action : ActionsUnder(menu))
            action->setEnabled(tEnabled);
    }
    Menus.Item("mnuSoundPlayAll")->setEnabled(tEnabled);
    Menus.Item("mnuPlayFromHere")->setEnabled(tEnabled);
    statusBar()->setEnabled(tEnabled);
    for (int i = 1; i <= 35; ++i)
        if (i != 10)
            Toolbar.Button(i)->setEnabled(tEnabled);
    if (tEnabled)
        UpdateTechniqueButtons();
}

void frmMain::UpdateTechniqueButtons() {
    const bool instrument = doc.TrackIsInstrument.Get(doc.CurrentTrack - 1);
    for (int i = 13; i <= 28; ++i)
        Toolbar.Button(i)->setEnabled(i == 19 || instrument);
}

void frmMain::SetDebugLabel() {
    StatusLineState s;
    s.CurrentTrack = doc.CurrentTrack;
    s.TotalTracks = doc.TotalTracks;
    s.CurrentStaff = doc.CurrentStaff;
    s.TotalStaves = doc.TotalStaves;
    s.CurrentNoteNumber = doc.CurrentNoteNumber;
    s.StringNumber = doc.StringNumber;
    s.FileXPosition = doc.FileXPosition;
    s.FileDataXSize = doc.FileDataXSize;
    s.FileDataYSize = doc.FileDataYSize;
    s.HorizontalSpacing = HorizontalSpacing;
    s.TopStaff = doc.TopStaff;
    s.VisibleStaffs = VisibleStaffs;
    s.DebugMode = doc.DebugMode;
    StatusLineWords words{strTrack, strOf, strStaff};
    // Set several times on every key, mostly to the same text.
    if (statusShown_ && statusShown_->first == words && statusShown_->second == s)
        return;
    lbldebug->setText(StatusLineText(words, s));
    statusShown_.emplace(std::move(words), s);
    ShowSoundState();
}

void frmMain::ShowSoundState() {
    if (!lblSound)
        return;
    const QString text = SoundLineText(midi_->Sound());
    if (text.isEmpty()) {
        lblSound->hide();
        return;
    }
    // From the view's left edge to the status line's words, which keep their place.
    const QFontMetrics face(lblSound->font());
    const int gap = face.averageCharWidth() * 3;
    int right = picDocument->width() - gap;
    if (!lbldebug->isHidden())
        right = std::min(right, lbldebug->geometry().right() -
                                    face.horizontalAdvance(lbldebug->text()) - gap);
    const int left = gap;
    const int width = std::max(0, right - left);
    lblSound->setGeometry(left, lbldebug->y(), width, lbldebug->height());
    lblSound->setText(face.elidedText(text, Qt::ElideRight, width));
    lblSound->setToolTip(text);
    lblSound->show();
}

void frmMain::LoadLanguage() {
    LoadMainLanguage(Menus, *this, doc.strClickToChange);
    for (int i = 0; i < 4; ++i)
        lblToolTip2[i]->setText(lblToolTip2Caption[i]);
    Label1->setText(Label1Caption);
    picBend->Label2->setText(Label2Caption);
}

void frmMain::mnuViewNotation_Click() {
    // The strip cannot be switched on for a percussion track; it can be switched off.
    if (!doc.TrackIsInstrument.Get(doc.CurrentTrack - 1) && !Layout.StripVisible)
        return;
    QAction* item = Menus.Item("mnuViewNotation");
    item->setChecked(!item->isChecked());
    PlaceViewForStrip(Layout, item->isChecked());
    Form_Resize();
}

void frmMain::mnuVirtualFretboard_Click() {
    QAction* item = Menus.Item("mnuVirtualFretboard");
    item->setChecked(!item->isChecked());
    Layout.FretboardVisible = item->isChecked();
    Form_Resize();
}

void frmMain::mnuViewRefresh_Click() {
    refreshdrawing();
}

void frmMain::mnuNewVersionCheck_Click() {
    ShellOpen(GetSetting("Addresses", "UpdatePage", UpdatePage));
}

void frmMain::mnuTechSupport_Click() {
    ShellOpen(GetSetting("Addresses", "SupportMail", SupportMail));
}

void frmMain::Toolbar1_ButtonClick(const QString& key) {
    if (const auto command = ToolbarCommandFor(key)) {
        switch (command->kind) {
        case ToolbarCommand::Kind::Menu:
            RunMenuCommand(command->item);
            break;
        case ToolbarCommand::Kind::Key:
            picDocument_KeyDown(command->value, 0);
            break;
        case ToolbarCommand::Kind::NoteLength:
            SetNoteLength(command->value);
            break;
        }
    }
    Toolbar.Bar->update();
}

void frmMain::StatusBar1_PanelClick(int panel) {
    if (panel == 1) {
        mnuChoose_Click();
    } else if (panel == 2) {
        ShowOptionsWindow(1);
    }
}

void frmMain::mnuChoose_Click() {
    FillTrackNames();
    Layout.picTrackChooser.Top = ScaleHeight() - Layout.picTrackChooser.Height - 16;
    Layout.TrackChooserVisible = true;
    ApplyLayout();
}

QPixmap frmMain::Logo() const {
    if (!imglogo)
        return {};
    // Drawn when a tool window first asks: the hidden picture is no part of the first window.
    if (imglogo->pixmap().isNull())
        imglogo->setPixmap(HeaderLogo(200, 56));
    return imglogo->pixmap();
}
