// The main window's track chooser, track switch, staff scrolling and note lengths.
#include "shell/frm_main.h"

#include "editor/frm_percussion.h"
#include "editor/mouse_input.h"
#include "editor/note_length.h"
#include "editor/popups.h"
#include "platform/picture_box.h"
#include "platform/vb_list.h"
#include "platform/vb_scroll.h"
#include "shell/artwork.h"
#include "view/cursor.h"
#include "view/fretboard.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {
// A widget whose presses stay with it (Qt would pass them on to the widget below, the view under
// a popup), and whose click is a press and a release on itself.
template <typename Base> class OwnClicks : public Base {
public:
    using Base::Base;
    std::function<void()> Clicked;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (this->rect().contains(e->position().toPoint()) && Clicked)
            Clicked();
    }
};

// The note selector's panel, which also reports pointer moves inside its border.
class PopupPanel : public OwnClicks<QFrame> {
public:
    explicit PopupPanel(QWidget* parent) : OwnClicks<QFrame>(parent) { setMouseTracking(true); }
    std::function<void(double, double)> Moved;

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        if (Moved)
            Moved(e->position().x() - frameWidth(), e->position().y() - frameWidth());
    }
};

// The title and the close image take their own clicks, so that one is never a cell's click.
using OwnPressLabel = OwnClicks<QLabel>;

// Enter on the repeat count's scroll bar; every other key stays with the scroll bar.
class EnterWatcher : public QObject {
public:
    EnterWatcher(QObject* parent, std::function<void()> enter)
        : QObject(parent), enter_(std::move(enter)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        enter_();
        return true;
    }

private:
    std::function<void()> enter_;
};
} // namespace

void frmMain::BuildTrackChooser() {
    lblToolTip2[3] = new QLabel(lblToolTip2Caption[3], picTrackChooser);
    lblToolTip2[3]->setGeometry(2, 2, 173, 17);
    auto* list = new QListWidget(picTrackChooser);
    list->setObjectName("TrackNames");
    list->setGeometry(2, 20, 173, 187);
    QPalette white = list->palette();
    white.setColor(QPalette::Base, Qt::white);
    list->setPalette(white);
    TrackNames = new VbList(list);
    TrackNames->setParent(this);
    TrackNames->Click = [this] {
        TrackNamesListIndex = TrackNames->ListIndex();
        TrackNames_Click();
    };
    auto* close = new QToolButton(picTrackChooser);
    close->setObjectName("Command1");
    close->setText("x");
    close->setGeometry(177 - 16 - 2, 2, 16, 16);
    connect(close, &QToolButton::clicked, this, &frmMain::Command1_Click);
    // An image drawn on the form itself, so under every picture box: where the view covers it,
    // the view's glyphs show and its presses go to its cells. The locking during playback leaves
    // it usable.
    auto* addTrack = new OwnClicks<QLabel>(client_);
    addTrack->setObjectName("AddTrack");
    addTrack->setPixmap(AddTrackPicture());
    addTrack->setGeometry(184, 352 - kToolbarHeight, 16, 16);
    addTrack->lower();
    addTrack->Clicked = [this] { AddTrack_Click(); };
    AddTrack = addTrack;
    VScroll1->Change = [this] { VScroll1_Change(); };
    BuildPopups();
}

void frmMain::FillTrackNames() {
    const auto click = std::move(TrackNames->Click);
    TrackNames->Clear();
    for (const QString& name : doc.TrackNames)
        TrackNames->AddItem(name);
    TrackNamesListIndex = doc.CurrentTrack - 1;
    TrackNames->SetListIndex(TrackNamesListIndex);
    TrackNames->Click = click;
}

void frmMain::Command1_Click() {
    Layout.TrackChooserVisible = false;
    ApplyLayout();
    picDocument_KeyDown(81, 0);
}

void frmMain::VScroll1_Change() {
    FollowScroll(doc, VScroll1->Value(), VisibleStaffs);
    picDocument->setFocus();
    SetDebugLabel();
    refreshdrawing();
}

void frmMain::SetNoteLength(int columns) {
    if (!ApplyNoteLength(doc, columns))
        return;
    SetDebugLabel();
    refreshdrawing();
}

void frmMain::BuildPopups() {
    auto* selector = new PopupPanel(picDocument);
    selector->setObjectName("picNoteSelector");
    selector->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    selector->setLineWidth(2);
    selector->setAutoFillBackground(true);
    selector->resize(201, 78);
    selector->Moved = [this](double x, double y) { picNoteSelector_MouseMove(x, y); };
    selector->Clicked = [this] { picNoteSelector_Click(); };
    // The numbers are printed into the panel's picture; the title and the close image take
    // their own presses, so that a click on them is not a click on a cell.
    noteSelectorCells_ = new PictureBox(selector);
    noteSelectorCells_->setGeometry(2, 2, 197, 74);
    noteSelectorCells_->SetBackColor(0x8000000F);
    noteSelectorCells_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblToolTip2[2] = new OwnPressLabel(lblToolTip2Caption[2], selector);
    lblToolTip2[2]->setGeometry(2 - 1, 2 - 1, 282, 17);
    auto* close = new OwnPressLabel("x", selector);
    close->setObjectName("Image1");
    close->setGeometry(2 + 183, 2, 16, 16);
    close->Clicked = [this] { Image1_Click(); };
    shpNoteSelector = new QFrame(selector);
    shpNoteSelector->setObjectName("shpNoteSelector");
    shpNoteSelector->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpNoteSelector->setStyleSheet(
        "QFrame { border: 1px solid palette(dark); border-radius: 3px; }");
    shpNoteSelector->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpNoteSelector->setGeometry(2 + NoteSelector::ClosedLeft, 2, 17, 17);
    selector->hide();
    picNoteSelector = selector;

    picRepeat = new QFrame(this);
    picRepeat->setObjectName("picRepeat");
    picRepeat->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picRepeat->setAutoFillBackground(true);
    picRepeat->resize(170, 70);
    lblToolTip2[0] = new QLabel(lblToolTip2Caption[0], picRepeat);
    lblToolTip2[0]->setGeometry(2, 0, 166, 17);
    auto* bar = new ScrollBarWidget(Qt::Horizontal, picRepeat);
    bar->setObjectName("RepeatScroller");
    bar->setGeometry(8, 18, 137, 17);
    RepeatScroller = new VbScrollBar(bar);
    RepeatScroller->setParent(this);
    RepeatScroller->TakeKeys();
    RepeatScroller->SetMin(RepeatCount::Min);
    RepeatScroller->SetMax(RepeatCount::Max);
    RepeatScroller->SetSmallChange(1);
    RepeatScroller->SetLargeChange(1);
    RepeatScroller->SetValue(1);
    lblRepeatTimes = new QLabel("1", picRepeat);
    lblRepeatTimes->setObjectName("lblRepeatTimes");
    lblRepeatTimes->setGeometry(152, 18, 16, 17);
    RepeatScroller->Change = [this] {
        lblRepeatTimes->setText(QString::number(RepeatScroller->Value()));
    };
    Label1 = new QLabel(Label1Caption, picRepeat);
    QFont small = Label1->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    Label1->setFont(small);
    Label1->setGeometry(8, 40, 160, 17);
    bar->installEventFilter(new EnterWatcher(bar, [this] { RepeatScroller_KeyDown(13, 0); }));
    picRepeat->hide();

    picDocument->MouseDown = [this](int b, int s, int x, int y) {
        picDocument_MouseDown(b, s, x, y);
    };
    picFretboard->MouseDown = [this](int b, int s, int x, int y) {
        picFretboard_MouseDown(b, s, x, y);
    };
    picDocument->DblClick = [this] { picDocument_DblClick(); };
    picFretboard->DblClick = [this] { picFretboard_DblClick(); };
}

void frmMain::ShowRepeatPopup(QPoint place) {
    picRepeat->move(place);
    picRepeat->show();
    picRepeat->raise();
    picDocument->setEnabled(false);
    RepeatScroller->Widget()->setFocus();
}

void frmMain::RepeatScroller_KeyDown(int keyCode, int) {
    if (keyCode != 13)
        return;
    picDocument->setEnabled(true);
    picRepeat->hide();
    DrawAndStoreNote(RepeatCount::StoreCode(RepeatScroller->Value()));
    picDocument->setFocus();
    picDocument->update();
}

void frmMain::picNoteSelector_MouseMove(double x, double y) {
    const QPoint at = NoteSelector::MoveHighlight(shpNoteSelector->pos() - QPoint(2, 2), x, y);
    shpNoteSelector->move(at + QPoint(2, 2));
}

void frmMain::picNoteSelector_Click() {
    NoteSelector::Enter(doc, shpNoteSelector->pos() - QPoint(2, 2),
                        [this](int key, int shift) { picDocument_KeyDown(key, shift); });
    picNoteSelector->hide();
    picDocument->setFocus();
}

void frmMain::Image1_Click() {
    picNoteSelector->hide();
    picDocument_KeyDown(81, 0);
}

void frmMain::picDocument_MouseDown(int button, int, int x, int y) {
    // The margins hold no cell: a press there must not open the selector over the cursor's note.
    if (x < 22 || y < 25)
        return;
    if (PlaceCursorAt(doc, nCursor, x, y, HorizontalSpacing, VisibleStaffs)) {
        SetDebugLabel();
        refreshdrawing();
    }
    if (button == 2 && doc.TrackIsInstrument.Get(doc.CurrentTrack - 1)) {
        picNoteSelector->move(PopupPlace({x, y}, picNoteSelector->size(), picDocument->size()));
        shpNoteSelector->move(2 + NoteSelector::ClosedLeft, shpNoteSelector->y());
        picNoteSelector->show();
        DrawNoteSelector(*noteSelectorCells_);
        picNoteSelector->raise();
    }
}

void frmMain::picFretboard_MouseDown(int button, int, int x, int y) {
    const auto press = FretboardPressAt(x, y, picFretboard->height());
    if (press && ApplyFretboardPress(doc, button, *press))
        refreshdrawing();
}

// The first press of the double click has placed the cursor.
void frmMain::picDocument_DblClick() {
    if (!doc.TrackIsInstrument.Get(doc.CurrentTrack - 1))
        ShowPercussionEditor(*this);
}

// The first press of the double click has written the fret.
void frmMain::picFretboard_DblClick() {
    mnuChordManager_Click();
}
