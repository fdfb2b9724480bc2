/*
 * Builds the chord manager window and keeps it in step with a ChordManager, which holds the chord
 * state. User actions go from a widget to a handler, from there to a manager method, and Render or
 * RenderLists then copies the manager's state back into the widgets. The constructor's order
 * matters: manager first, then widgets, then texts, then the manager's data. Strumming goes
 * straight to the manager's sound object, while the addition panel's buttons act on the document
 * through the main window.
 */
#include "tools/chords/frm_chord_wizard.h"

#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/numbers.h"
#include "platform/plain_text.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/vb_color.h"
#include "platform/vb_list.h"
#include "platform/vb_scroll.h"
#include "platform/window_place.h"
#include "tools/chords/chord_addition.h"
#include "tools/chords/frm_chord_type_creator.h"
#include "tools/scales/manager_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Designed sizes are in twips, 15 to a pixel.
int Px(int twips) {
    // The window's 8025 by 5685 twips become 535 by 379 pixels. Places and sizes are rounded
    // separately, so sums made in twips can differ by a pixel from sums made in pixels.
    return RoundHalfEvenInt(twips / 15.0);
}
QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

const QColor DotBlue(84, 155, 241);
const QColor DotRed(255, 0, 0);

// The order matches the interval indices of ChordDisplay, which Render uses for cCheck, and also
// the box order of the new-type dialog. The texts are shorter than that dialog's because the
// column here is narrower.
const char* const IntervalCaptions[IntervalCount] = {"Root",
                                                     "Minor 2nd",
                                                     "Major 2nd",
                                                     "Minor 3rd",
                                                     "Major 3rd",
                                                     "Perfect 4th",
                                                     "Aug 4th / Dim 5th",
                                                     "Perfect 5th",
                                                     "Aug 5th / Minor 6th",
                                                     "Major 6th / Dim 7th",
                                                     "Minor 7th",
                                                     "Major 7th",
                                                     "1st",
                                                     "Minor 9th",
                                                     "Major 9th",
                                                     "Augmented 9th",
                                                     "Minor 11th",
                                                     "Major 11th",
                                                     "Augmented 11th",
                                                     "Perfect 5th",
                                                     "Minor 13th",
                                                     "Major 13th"};

// Staff image places (left, top) in twips within the staff box, in StaffImage order.
const QPoint StaffPlaces[StaffImageCount] = {{1200, 750}, {1380, 720}, {1200, 660}, {1380, 630},
                                             {1200, 585}, {1380, 540}, {1200, 480}, {720, 705},
                                             {960, 640},  {720, 600},  {960, 510},  {720, 460}};

// String index 0 is the low E and 5 the high E, in this and the following tables as well as in the
// widget arrays. Build appends the row number to the first two sets, so the A string's dot in row
// 3 is "shpA3".
const char* const ShapeNames[StringCount] = {"shpLowe", "shpA", "shpD", "shpG", "shpB", "shpE"};
const char* const PreviewNames[StringCount] = {"shplowe2", "shpA2", "shpd2",
                                               "shpg2",    "shpb2", "shpe2"};
const char* const LabelNames[StringCount] = {"tbLowe", "tbA", "tbD", "tbG", "TbB", "tbE"};
const char* const LineNames[StringCount] = {"Line8", "Line7", "Line6", "Line5", "Line2", "Line1"};
const char* const FretBoxNames[StringCount] = {"txt_addcrdL", "txt_addcrda", "txt_addcrdD",
                                               "txt_addcrdg", "txt_addcrdb", "txt_addcrde"};
const char* const FretBoxLetters[StringCount] = {"E", "A", "D", "G", "B", "E"};

// The fretboard picture behind a diagram's dots: strings and frets, the nut under row 0.
class FretboardPicture : public QWidget {
public:
    // firstDotLeft is the left edge, in twips, of the low E string's dots. It must equal the value
    // used to place the dots, and the picture must start at the parent's left edge, or the strings
    // miss the dots.
    FretboardPicture(QWidget* parent, int firstDotLeft) : QWidget(parent), left_(firstDotLeft) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        // Half of a dot's 255 twips, so a string runs through the middle of its dots: the low E
        // dot at 360 starts at pixel 24 and is 17 wide, and the line falls on 24 + 8 = 32.
        const int half = Px(127);
        for (int s = 0; s < StringCount; ++s) {
            const int x = Px(left_ + 240 * s) + half;
            p.drawLine(x, Px(240), x, height() - 1);
        }
        // Seven lines bound six fret spaces. The nut lies one 240-twip step below the picture's
        // top, which leaves row 0, the open strings, above it; a dot of row 1 falls between the
        // nut and the next line.
        for (int f = 0; f <= 6; ++f) {
            const int y = Px(240 + 240 * f);
            p.setPen(QPen(Qt::black, f == 0 ? 3 : 1));
            p.drawLine(Px(left_) + half, y, Px(left_ + 1200) + half, y);
        }
    }

private:
    int left_;
};

QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = PlainLabel(text, parent);
    label->setGeometry(place);
    return label;
}

// Check boxes that only show: the user cannot change them.
QCheckBox* DisplayCheck(QWidget* parent, const QString& text, const QRect& place) {
    auto* box = new QCheckBox(text, parent);
    box->setGeometry(place);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
} // namespace

DotShape::DotShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An explicitly hidden child stays hidden when its parent is shown, so a new dot appears first
    // when Render makes it visible.
    hide();
}

void DotShape::SetRed(bool red) {
    // Render sets the colour of the main diagram's dots each time it runs, so the test saves
    // repainting those that keep theirs.
    if (red_ != red) {
        red_ = red;
        update();
    }
}

void DotShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(red_ ? DotRed : DotBlue);
    // The outline is drawn one pixel beyond the rectangle's right and bottom, so without the
    // adjustment the widget's edge would cut it off there.
    p.drawEllipse(rect().adjusted(0, 0, -1, -1));
}

StrumImage::StrumImage(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves while a button is held but none for mere hovering, and the
    // string highlight would not follow the pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void StrumImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::gray);
    // These heights, 300 to 1050 twips, are repeated by lineTop in Build for the tablature labels
    // and the red lines. Change both together.
    for (int s = 0; s < StringCount; ++s) {
        const int y = Px(300 + 150 * s);
        p.drawLine(0, y, width(), y);
    }
}

void StrumImage::mousePressEvent(QMouseEvent* e) {
    // The handlers take twips within the picture, so pixel 30 is passed as 450, the height of the
    // second line from the top. The callback may be unset, and calling an empty std::function
    // throws.
    if (MouseDown)
        MouseDown(int(e->position().y()) * 15);
}
void StrumImage::mouseMoveEvent(QMouseEvent* e) {
    // While a button is held, Qt keeps sending moves to the widget that was pressed, so y can be
    // negative or greater than the picture's height.
    if (MouseMove)
        MouseMove(int(e->position().y()) * 15);
}
void StrumImage::mouseReleaseEvent(QMouseEvent* e) {
    if (MouseUp)
        MouseUp(int(e->position().y()) * 15);
}

frmChordWizard::frmChordWizard(MidiOutput& midi, ToolTimerFactory* timers, QWidget* parent)
    : UnloadOnceDialog(parent) {
    CentreOnScreen(this);
    // The handlers connected in Build use manager_ and LoadLanguage writes its messages, so it has
    // to exist before both.
    manager_ = std::make_unique<ChordManager>(midi, TimersOr<VbToolTimers>(timers, ownTimers_));
    setObjectName("frmChordWizard");
    Build();
    LoadLanguage();
    // Runs after LoadLanguage so that the manager already holds the messages in the chosen
    // language, and before RenderLists, which needs the loaded types and chords.
    manager_->Load();
    RenderLists();
}

frmChordWizard::~frmChordWizard() {
    // Has to happen in this destructor: once the base class's runs, manager_ is destroyed and a
    // virtual call no longer reaches this class's Form_Unload.
    UnloadOnce();
}

void frmChordWizard::Form_Unload() {
    manager_->Close();
}

// Creates the widgets, sets their starting values and connects most handlers at the end, so that
// those values don't reach the manager as user input. Later siblings lie above earlier ones, which
// the dots and the addition panel depend on. Many captions stay empty until LoadLanguage, which
// finds widgets without a member by the object names given here.
void frmChordWizard::Build() {
    setFixedSize(Px(8025), Px(5685));
    UseFixedTitleBar(this, CloseBox::Shown);

    auto* header = new QWidget(this);
    header->setGeometry(TwipRect(0, 0, 8025, 900));
    // A plain child widget doesn't paint its palette's background by itself; without this the
    // white would not show. The other white boxes need it too.
    header->setAutoFillBackground(true);
    header->setPalette(QPalette(Qt::white));
    imgLogo = NewLabel(header, QString(), TwipRect(0, 0, 3000, 900));
    imgLogo->setPixmap(MainLogo());
    lblHeading = NewLabel(header, QString(), TwipRect(4500, 240, 3400, 480));
    lblHeading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont headingFont = lblHeading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    lblHeading->setFont(headingFont);

    // Chord box: the title and the diagram.
    auto* chordBox = new QWidget(this);
    chordBox->setGeometry(TwipRect(0, 960, 1935, 2295));
    chordBox->setAutoFillBackground(true);
    chordBox->setPalette(QPalette(Qt::white));
    lblTitle = NewLabel(chordBox, QString(), TwipRect(120, 0, 1800, 330));
    lblTitle->setObjectName("lblTitle");
    QFont italic = lblTitle->font();
    italic.setItalic(true);
    lblTitle->setFont(italic);
    // Created before the dots, so that they lie over the strings and frets. The 360 is the same
    // left edge as in the dots' geometry below.
    auto* board = new FretboardPicture(chordBox, 360);
    board->setGeometry(TwipRect(0, 360, 1800, 1740));
    for (int s = 0; s < StringCount; ++s) {
        for (int row = 0; row < DotRows; ++row) {
            auto* dot = new DotShape(chordBox);
            dot->setObjectName(QString("%1%2").arg(ShapeNames[s]).arg(row));
            // For the D string (s = 2) in row 3 this gives left 840 and top 1080, that is pixels
            // 56 and 72. Dots are 17 pixels wide on a 16-pixel grid, so neighbours share one
            // pixel.
            dot->setGeometry(TwipRect(360 + 240 * s, 360 + 240 * row, 255, 255));
            shp[s][row] = dot;
        }
    }

    // Staff and strum box.
    auto* staffBox = new QWidget(this);
    staffBox->setGeometry(TwipRect(0, 3240, 1935, 2415));
    staffBox->setAutoFillBackground(true);
    staffBox->setPalette(QPalette(Qt::white));
    // Five lines 90 twips apart, as the heads are placed: E's head centres on the lowest line,
    // G's and D's on the second and fourth.
    for (int k = 0; k < 5; ++k) {
        // k = 0 is the lowest line, at 795 twips, and k = 4 the highest, at 435. The step of 90 is
        // exactly 6 pixels, so rounding can't make the gaps uneven.
        auto* line = new QFrame(staffBox);
        line->setObjectName(QString("StaffLine%1").arg(k + 1));
        line->setGeometry(TwipRect(120, 795 - 90 * k, 1680, 15));
        line->setStyleSheet("background: black;");
    }
    static const char* const staffNames[StaffImageCount] = {
        "mnE", "mnF", "mnG", "mnA", "mnB", "mnC", "mnD", "mnFs", "mnGs", "mnAs", "mnCs", "mnDs"};
    for (int i = 0; i < StaffImageCount; ++i) {
        // Depends on the sharps standing after the natural notes in StaffImage, as they do in
        // staffNames: indices 0 to 6 are note heads and 7 to 11 sharp signs.
        const bool sharp = i >= mnFs;
        // Heads alternate between left 1200 and 1380 and are 165 wide, so one ends at 1365 before
        // the next begins; the signs alternate between 720 and 960 in the same way. Neighbouring
        // notes can thus show together without covering one another.
        auto* image = NewLabel(
            staffBox, sharp ? QStringLiteral("#") : QString(),
            TwipRect(StaffPlaces[i].x(), StaffPlaces[i].y(), sharp ? 150 : 165, sharp ? 165 : 105));
        image->setObjectName(staffNames[i]);
        if (!sharp)
            image->setStyleSheet("background: black; border-radius: 3px;");
        image->hide();
        staffImages[i] = image;
    }
    const QPoint strumAt(120, 1080);
    Image3 = new StrumImage(staffBox);
    Image3->setObjectName("Image3");
    Image3->setGeometry(TwipRect(strumAt.x(), strumAt.y(), 1560, 1065));
    // The tablature labels sit on the strum picture's lines but belong to the box, as a picture
    // holds no controls: the low E label reaches below the picture's edge.
    for (int s = 0; s < StringCount; ++s) {
        // The low E (s = 0) gets 300 + 150 * 5 = 1050, the bottom line, and the high E gets 300,
        // the top one, as in written tablature.
        const int lineTop = 300 + 150 * (StringCount - 1 - s);
        auto* label = NewLabel(staffBox, QString(),
                               TwipRect(strumAt.x() + 30, strumAt.y() + lineTop - 90, 180, 180));
        label->setObjectName(LabelNames[s]);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setPalette(QPalette(Qt::white));
        // The labels lie over the strum picture, so they must let the mouse through, or a strum
        // would break off where it crosses one.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        tabLabels[s] = label;
        // A red line per string over the grey one, shown while the sound object reports that
        // string as highlighted. It is a child of the picture, so its place needs no strumAt
        // offset.
        auto* line = new QFrame(Image3);
        line->setObjectName(LineNames[s]);
        line->setGeometry(TwipRect(15, lineTop, 1530, 15));
        line->setStyleSheet("background: red;");
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->hide();
        strumLines[s] = line;
    }
    // Across the whole box, below the low E label, so that a long caption has the width.
    lblStrum = NewLabel(staffBox, QString(), TwipRect(0, 2220, 1935, 195));
    lblStrum->setAlignment(Qt::AlignCenter);
    Image3->MouseDown = [this](int y) { manager_->Sound().StrumDown(y); };
    // The move is passed on first, so that Highlighted() already answers for the new position. At
    // most one line is shown, and a value outside 0 to 5 hides the whole set.
    Image3->MouseMove = [this](int y) {
        manager_->Sound().StrumMove(y);
        for (int s = 0; s < StringCount; ++s)
            strumLines[s]->setVisible(manager_->Sound().Highlighted() == s);
    };
    Image3->MouseUp = [this](int y) { manager_->Sound().StrumUp(y); };

    // Addition panel over the staff box.
    picAdder = new QWidget(this);
    picAdder->setObjectName("picAdder");
    picAdder->setGeometry(TwipRect(0, 3260, 1935, 2500));
    picAdder->setAutoFillBackground(true);
    picAdder->setPalette(QPalette(Qt::white));
    auto adderButton = [this](const char* name, const QString& text, const QString& tip,
                              const QRect& place) {
        auto* button = new QToolButton(picAdder);
        button->setObjectName(name);
        button->setText(text);
        button->setToolTip(tip);
        button->setGeometry(place);
        return button;
    };
    Image10 = adderButton("Image10", "+", QString(), TwipRect(240, 240, 600, 600));
    QFont plus = Image10->font();
    plus.setPointSizeF(plus.pointSizeF() * 2);
    plus.setBold(true);
    Image10->setFont(plus);
    Image6 =
        adderButton("Image6", "-", "Delete Chord from Document", TwipRect(1080, 240, 600, 600));
    Image6->setFont(plus);
    Image5 = adderButton("Image5", QString(), "Move Up", TwipRect(720, 1020, 420, 330));
    Image7 = adderButton("Image7", QString(), "Move Left", TwipRect(300, 1350, 420, 330));
    Image8 = adderButton("Image8", QString(), "Move Down", TwipRect(720, 1680, 420, 330));
    Image9 = adderButton("Image9", QString(), "Move Right", TwipRect(1140, 1350, 420, 330));
    Image5->setArrowType(Qt::UpArrow);
    Image7->setArrowType(Qt::LeftArrow);
    Image8->setArrowType(Qt::DownArrow);
    Image9->setArrowType(Qt::RightArrow);
    // Across the panel; LoadLanguage gives it the height of its text.
    Label10 = NewLabel(picAdder, QString(), QRect(4, Px(2040), picAdder->width() - 8, Px(420)));
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picAdder->hide();
    connect(Image10, &QToolButton::clicked, this, [this] { Image10_Click(); });
    connect(Image6, &QToolButton::clicked, this, [this] { Image6_Click(); });
    const std::pair<QToolButton*, int> arrows[] = {{Image5, AdderKeyUp},
                                                   {Image7, AdderKeyLeft},
                                                   {Image8, AdderKeyDown},
                                                   {Image9, AdderKeyRight}};
    // The key is copied into the lambda because the loop variable is gone by the time of a click.
    // Main() is asked at each click, and without a main window the arrow does nothing.
    for (const auto& [button, key] : arrows) {
        connect(button, &QToolButton::clicked, this, [key = key] {
            if (MainHost* host = Main())
                MoveCursorFromAdder(*host, key);
        });
    }

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(TwipRect(2040, 960, 5895, 4695));

    // Tab 1: the calculator.
    auto* calcTab = new QWidget;
    // addTab takes ownership of the page, which is why it is created without a parent.
    // LoadLanguage sets the tab titles by number, so the three pages must be added in this order.
    SSTab1->addTab(calcTab, QString());
    auto* calcFrame = new QGroupBox(calcTab);
    calcFrame->setObjectName("calcFrame");
    calcFrame->setGeometry(4, 4, 378, 278);
    // The captions over the columns take up to two lines.
    const auto columnCaption = [calcFrame](const char* name, int left, int width) {
        QLabel* label = NewLabel(calcFrame, QString(), QRect(left, 14, width, 28));
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    };
    constexpr int columnsTop = 44;
    columnCaption("lblKey", 8, 50);
    // Filled in KeyNames order, so a row number is the key number that lstKeys_Click passes on and
    // RenderLists selects.
    lstKeys = new QListWidget(calcFrame);
    lstKeys->setGeometry(8, columnsTop, 48, 190);
    for (const char* key : KeyNames)
        lstKeys->addItem(key);
    columnCaption("lblType", 62, 90);
    lstTypes = new QListWidget(calcFrame);
    lstTypes->setGeometry(62, columnsTop, 86, 190);
    columnCaption("lblNotes", 154, 50);
    for (int i = 0; i < 12; ++i)
        chkKey[i] = DisplayCheck(calcFrame, KeyNames[i], QRect(154, columnsTop + 16 * i, 48, 16));
    columnCaption("lblIntervals", 206, 168);
    // Just tall enough for the last box at the scroll bar's end.
    constexpr int intervalsHeight = 207;
    // A window onto the taller intervalPanel: Qt clips children to their parent, so of the panel's
    // 369 pixels 207 are seen, and VScroll1_Change moves the panel behind it.
    auto* intervalView = new QWidget(calcFrame);
    intervalView->setGeometry(206, columnsTop, 148, intervalsHeight);
    intervalPanel = new QWidget(intervalView);
    intervalPanel->setGeometry(0, 0, 148, Px(5535));
    for (int i = 0; i < IntervalCount; ++i) {
        // Interval 1 takes the first place, at 60 twips, because the root is hidden. Interval 21
        // starts at 60 + 240 * 20 = 4860, pixel 324, and ends at pixel 340.
        cCheck[i] = DisplayCheck(intervalPanel, IntervalCaptions[i],
                                 TwipRect(0, 60 + 240 * (i - 1), 2200, 240));
        if (i == 0)
            cCheck[i]->hide();
    }
    VScroll1 = new ScrollBarWidget(Qt::Vertical, calcFrame);
    VScroll1->setGeometry(356, columnsTop, 16, intervalsHeight);
    // Position 1 is the top. At 6 the panel has moved up by 133 pixels, which puts the last box's
    // end at 340 - 133 = 207, the height of the view; another number of intervals needs a new
    // range.
    VScroll1->setRange(1, 6);
    VScroll1->setValue(1);
    Command3 = new QPushButton(calcFrame);
    Command3->setGeometry(62, columnsTop + intervalsHeight + 2, 150, 24);
    Command1 = new QPushButton(calcFrame);
    Command1->setGeometry(218, columnsTop + intervalsHeight + 2, 150, 24);

    // Tab 2: user chords.
    auto* userTab = new QWidget;
    SSTab1->addTab(userTab, QString());
    NewLabel(userTab, QString(), QRect(6, 8, 36, 18))->setObjectName("lblFind");
    txt_Find = new QLineEdit(userTab);
    txt_Find->setGeometry(44, 6, 110, 22);
    lst_Chords = new QListWidget(userTab);
    lst_Chords->setGeometry(6, 32, 148, 216);
    cmd_Delete = scales_layout::PictureButton(userTab, scales_layout::DeleteIcon(),
                                              QRect(6, 252, 148, 26), "Delete Selected Chord");
    auto* newFrame = new QGroupBox(userTab);
    newFrame->setObjectName("newFrame");
    newFrame->setGeometry(160, 2, 224, 280);
    auto* newHint = NewLabel(newFrame, QString(), QRect(6, 16, 212, 42));
    newHint->setObjectName("lblNewHint");
    newHint->setWordWrap(true);
    for (int s = 0; s < StringCount; ++s) {
        const int row = StringCount - 1 - s; // high E on top
        NewLabel(newFrame, FretBoxLetters[s], QRect(6, 64 + 24 * row, 12, 20));
        // The box gets its "0" before textChanged is connected, so the starting text isn't passed
        // to the manager as an edit.
        auto* box = new QLineEdit(QStringLiteral("0"), newFrame);
        box->setObjectName(FretBoxNames[s]);
        box->setMaxLength(1);
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(20, 62 + 24 * row, 22, 22);
        fretBoxes[s] = box;
        // s is captured by value, so that a box keeps its own string number after the loop. Render
        // may write the manager's text back into the box, with signals blocked so that this
        // handler isn't entered again.
        connect(box, &QLineEdit::textChanged, this, [this, s](const QString& text) {
            manager_->SetFretBox(s, text);
            Render();
        });
    }
    auto* preview = new QWidget(newFrame);
    preview->setGeometry(54, 60, Px(1935), Px(2295));
    preview->setAutoFillBackground(true);
    preview->setPalette(QPalette(Qt::white));
    // The preview's dots start at 480 twips rather than 360, so the picture gets the same value.
    auto* previewBoard = new FretboardPicture(preview, 480);
    // The picture lies under row 0 as in the main diagram, so the nut runs between the open-string
    // dots and the first fret's.
    previewBoard->setGeometry(TwipRect(0, 120, 1935, 1740));
    for (int s = 0; s < StringCount; ++s) {
        for (int row = 0; row < 8; ++row) {
            auto* dot = new DotShape(preview);
            dot->setObjectName(QString("%1%2").arg(PreviewNames[s]).arg(row));
            // Rows 0 to 6 follow the frets from 120 to 1560. Row 7 is set apart at 2040, below the
            // end of the picture at 120 + 1740 = 1860.
            dot->setGeometry(TwipRect(480 + 240 * s, row == 7 ? 2040 : 120 + 240 * row, 255, 255));
            shp2[s][row] = dot;
        }
    }
    NewLabel(newFrame, QString(), QRect(6, 222, 40, 20))->setObjectName("lblName");
    txt_NewChordName = new QLineEdit(newFrame);
    txt_NewChordName->setMaxLength(15);
    txt_NewChordName->setGeometry(48, 220, 120, 22);
    Command2 = scales_layout::PictureButton(newFrame, scales_layout::SaveIcon(),
                                            QRect(48, 248, 120, 26), "Save this Chord");

    // Tab 3: options.
    auto* optionsTab = new QWidget;
    SSTab1->addTab(optionsTab, QString());
    auto* soundFrame = new QGroupBox(optionsTab);
    soundFrame->setObjectName("soundFrame");
    soundFrame->setGeometry(6, 6, 376, 76);
    chkPlayNow = new QCheckBox(soundFrame);
    chkPlayNow->setGeometry(8, 20, 360, 20);
    // These ticks and the slider's value are set before their handlers are connected, so Sound()
    // isn't told of them. Its own starting values have to agree, or the controls show something
    // else until the user changes them.
    chkPlayNow->setChecked(true);
    chkNotebyNote = new QCheckBox(soundFrame);
    chkNotebyNote->setGeometry(8, 46, 360, 20);
    chkNotebyNote->setChecked(true);
    auto* miscFrame = new QGroupBox(optionsTab);
    miscFrame->setObjectName("miscFrame");
    miscFrame->setGeometry(6, 88, 376, 130);
    NewLabel(miscFrame, QString(), QRect(8, 24, 110, 20))->setObjectName("lblStyle");
    Combo1 = new QComboBox(miscFrame);
    Combo1->setGeometry(120, 22, 240, 24);
    // Combo1_Click turns the chosen text back into a style with StyleFromText, so the items must
    // be the texts it knows and can't simply be translated.
    for (const char* style : CalculatorStyleTexts)
        Combo1->addItem(style);
    NewLabel(miscFrame, QString(), QRect(8, 58, 110, 20))->setObjectName("lblView");
    lstView = new QComboBox(miscFrame);
    lstView->setGeometry(120, 56, 240, 24);
    // lstView_Click compares with the first text literally, so a change must be made in both
    // places. Qt selects the first item added, which fits the panel being hidden at the start.
    lstView->addItems({"Notation & Tab", "Addition Mode"});
    NewLabel(miscFrame, QString(), QRect(8, 92, 110, 20))->setObjectName("lblSpeed");
    nbnSlider = new QSlider(Qt::Horizontal, miscFrame);
    nbnSlider->setGeometry(120, 90, 240, 24);
    nbnSlider->setRange(50, 700);
    nbnSlider->setValue(InitialPlaySpeed);

    // Wrapped after the fixed lists are filled; the handlers below use the wrappers for the
    // selection and its text.
    keyList = std::make_unique<VbList>(lstKeys);
    typeList = std::make_unique<VbList>(lstTypes);
    chordList = std::make_unique<VbList>(lst_Chords);
    styleCombo = std::make_unique<VbCombo>(Combo1);
    viewCombo = std::make_unique<VbCombo>(lstView);
    keyList->Click = [this] { lstKeys_Click(); };
    typeList->Click = [this] { lstTypes_Click(); };
    chordList->Click = [this] { lst_Chords_Click(); };
    styleCombo->Click = [this] { Combo1_Click(); };
    viewCombo->Click = [this] { lstView_Click(); };
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmd_Delete, &QToolButton::clicked, this, [this] { cmd_Delete_Click(); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    // Typing narrows nothing in the widget itself: the manager gets the text, and RenderLists then
    // shows whatever UserChords() returns.
    connect(txt_Find, &QLineEdit::textChanged, this, [this](const QString& text) {
        manager_->SetFind(text);
        RenderLists();
    });
    connect(chkPlayNow, &QCheckBox::toggled, this,
            [this](bool on) { manager_->Sound().playNow = on; });
    connect(chkNotebyNote, &QCheckBox::toggled, this,
            [this](bool on) { manager_->Sound().noteByNote = on; });
    connect(nbnSlider, &QSlider::valueChanged, this,
            [this](int value) { manager_->Sound().SetSpeed(value); });
}

// Needs the finished widgets of Build, since it looks up several by object name; a name changed
// there must be changed here too. The texts come first and the fitting after them, because the
// sizes depend on the texts.
void frmChordWizard::LoadLanguage() {
    texts_.Apply(LanguageBlock(ChordManagerFirstLine, ChordManagerLineCount));
    // The manager and the document buttons take their messages from this copy, so it must be
    // renewed whenever texts_ changes.
    manager_->messages = texts_.messages;
    const auto& t = texts_;
    setWindowTitle(t.WindowCaption());
    lblHeading->setText(t.Line(156));
    lblTitle->setText(t.Line(157));
    Label10->setText(t.Line(158));
    lblStrum->setText(t.Line(159));
    findChild<QGroupBox*>("calcFrame")->setTitle(t.Line(160));
    SSTab1->setTabText(0, t.Line(161));
    findChild<QLabel*>("lblKey")->setText(t.Line(162));
    findChild<QLabel*>("lblType")->setText(t.Line(163));
    findChild<QLabel*>("lblNotes")->setText(t.Line(164));
    findChild<QLabel*>("lblIntervals")->setText(t.Line(165));
    Command3->setText(t.Line(166));
    Command1->setText(t.Line(167));
    SSTab1->setTabText(1, t.Line(168));
    findChild<QLabel*>("lblFind")->setText(t.Line(169));
    findChild<QGroupBox*>("newFrame")->setTitle(t.Line(170));
    findChild<QLabel*>("lblNewHint")->setText(t.Line(171));
    findChild<QLabel*>("lblName")->setText(t.Line(172));
    {
        const QSignalBlocker block(txt_NewChordName);
        txt_NewChordName->setText(t.Line(173));
    }
    SSTab1->setTabText(2, t.Line(174));
    findChild<QGroupBox*>("soundFrame")->setTitle(t.Line(175));
    chkPlayNow->setText(t.Line(176));
    chkNotebyNote->setText(t.NoteByNoteCaption());
    findChild<QGroupBox*>("miscFrame")->setTitle(t.Line(179));
    findChild<QLabel*>("lblStyle")->setText(t.Line(180));
    findChild<QLabel*>("lblView")->setText(t.Line(181));
    findChild<QLabel*>("lblSpeed")->setText(t.Line(182));

    const auto label = [this](const char* name) { return findChild<QLabel*>(name); };
    FitCaptionColumn({{label("lblFind"), {txt_Find}}});
    FitCaptionColumn({{label("lblName"), {txt_NewChordName}}});
    // The three option rows go into one call so that they are treated as one column, unlike the
    // two single rows above.
    FitCaptionColumn({{label("lblStyle"), {Combo1}},
                      {label("lblView"), {lstView}},
                      {label("lblSpeed"), {nbnSlider}}});
    // The addition panel and the window grow to hold the hint: three lines at least, as the
    // longest language takes, so that the window keeps one size in every language.
    const int hint =
        std::max(3 * Label10->fontMetrics().height(), Label10->heightForWidth(Label10->width()));
    // With a line height of 16 the minimum is 48; a text that wraps to four lines takes its own 64
    // instead.
    Label10->resize(Label10->width(), hint);
    // QRect::bottom() is top + height - 1, hence the + 1. A hint of 48 pixels ends at 136 + 48 =
    // 184; with 4 pixels of margin the panel becomes 188 high, more than the designed 167.
    picAdder->resize(picAdder->width(),
                     std::max(Px(2500), Label10->geometry().bottom() + 1 + Px(60)));
    // In the same example the panel ends at 217 + 188 = 405, so the window grows from 379 to 405
    // pixels.
    setFixedSize(width(), std::max(Px(5685), picAdder->geometry().bottom() + 1));
}

// Brings the three lists in line with the manager without touching the chord display. Use it alone
// where a change affects what can be chosen but not the chord shown.
void frmChordWizard::RenderLists() {
    // Refills a list when its items differ, and otherwise leaves it alone, so that an ordinary
    // click doesn't rebuild it and lose the scroll position.
    auto fill = [](VbList& list, const QStringList& items, const QString& chosen) {
        QStringList shown;
        for (int i = 0; i < list.ListCount(); ++i)
            shown << list.List(i);
        if (shown != items) {
            list.Clear();
            for (const QString& item : items)
                list.AddItem(item);
        }
        // Nothing chosen gives -1, and so does a choice that isn't among the items, as indexOf
        // finds no match. The selection must be set without raising Click: the list handlers end
        // in Render, which comes back here.
        list.ShowListIndex(chosen.isEmpty() ? -1 : int(items.indexOf(chosen)));
    };
    fill(*typeList, manager_->Types(), manager_->ChosenType());
    fill(*chordList, manager_->UserChords(), manager_->ChosenUserChord());
    keyList->ShowListIndex(manager_->ChosenKey());
}

// Copies the manager's whole state into the widgets and computes nothing of its own, so it can be
// called after any change. The handlers that alter the chord or the fret boxes end with it.
void frmChordWizard::Render() {
    RenderLists();
    const ChordDisplay& d = manager_->Display();
    for (int i = 0; i < IntervalCount; ++i)
        cCheck[i]->setChecked(d.intervals[i]);
    for (int n = 0; n < 12; ++n) {
        chkKey[n]->setChecked(d.notes[n]);
        // The empty style sheet takes the red off the note marked before. A redNote outside 0 to
        // 11 marks none.
        chkKey[n]->setStyleSheet(n == d.redNote ? "color: red;" : QString());
    }
    for (int s = 0; s < StringCount; ++s) {
        for (int row = 0; row < DotRows; ++row) {
            shp[s][row]->SetRed(d.dots[s][row].red);
            shp[s][row]->setVisible(d.dots[s][row].visible);
        }
        tabLabels[s]->setText(d.labels[s]);
    }
    // Bit i stands for image i. The value 130 = 2 + 128 has bits 1 and 7 set and shows the head
    // mnF with the sign mnFs.
    for (int i = 0; i < StaffImageCount; ++i)
        staffImages[i]->setVisible(d.staffImages & (1u << i));
    if (!d.title.isEmpty())
        lblTitle->setText(d.title);

    for (int s = 0; s < StringCount; ++s) {
        // Text that already agrees is left alone, because setText would move the cursor in the box
        // being typed in.
        if (fretBoxes[s]->text() != manager_->FretBoxes()[s]) {
            // Without the blocker, textChanged would call SetFretBox and Render again from within
            // this loop.
            const QSignalBlocker block(fretBoxes[s]);
            fretBoxes[s]->setText(manager_->FretBoxes()[s]);
        }
        // A string has one preview row, so at most one of its eight dots shows. A row outside 0 to
        // 7 shows none, and PreviewShown() being false hides the whole preview.
        for (int row = 0; row < 8; ++row)
            shp2[s][row]->setVisible(manager_->PreviewShown() && manager_->PreviewRows()[s] == row);
    }
}

// The lists are refreshed whether or not the save succeeded, and the result is passed on to the
// caller.
bool frmChordWizard::SaveChordType(const QString& nTitle, const QString& ntoSave) {
    const bool saved = manager_->SaveChordType(nTitle, ntoSave);
    RenderLists();
    return saved;
}

void frmChordWizard::lstKeys_Click() {
    manager_->ChooseKey(keyList->ListIndex());
    Render();
}

// Passes the type's text rather than its row, so the choice doesn't depend on the list's order.
void frmChordWizard::lstTypes_Click() {
    manager_->ChooseType(typeList->Text());
    Render();
}

void frmChordWizard::Combo1_Click() {
    manager_->ChooseStyle(StyleFromText(styleCombo->Text()));
    Render();
}

// Any text but the first item's shows the addition panel. The manager isn't told, as the view
// changes nothing in the chord.
void frmChordWizard::lstView_Click() {
    picAdder->setVisible(viewCombo->Text() != "Notation & Tab");
}

void frmChordWizard::VScroll1_Change() {
    // Position 1 gives 0. Position 3 gives 400 - 1200 = -800 twips and moves the panel up by 53
    // pixels.
    intervalPanel->move(0, Px(400 - 400 * VScroll1->value()));
}

void frmChordWizard::Command1_Click() {
    // exec() returns when the dialog closes, so it can live on the stack and the callback can hold
    // this. Save runs before the dialog accepts, so the new type is in the list by the time it
    // closes.
    frmChordTypeCreator dialog(this);
    dialog.Save = [this](const QString& name, const QString& mask) { SaveChordType(name, mask); };
    dialog.exec();
}

void frmChordWizard::Command3_Click() {
    manager_->DeleteChosenType();
    // The lists alone are refreshed; the chord on display stays as it is.
    RenderLists();
}

void frmChordWizard::lst_Chords_Click() {
    // A click without a selected row has no chord name to pass on, so the current chord is kept.
    if (chordList->ListIndex() < 0)
        return;
    manager_->ChooseUserChord(chordList->Text());
    Render();
}

void frmChordWizard::cmd_Delete_Click() {
    manager_->DeleteChosenUserChord();
    RenderLists();
}

void frmChordWizard::Command2_Click() {
    // The name field has no change handler, so its text reaches the manager here, just before the
    // save. The manager's name is then read back, so that the field shows whatever the save left
    // in it.
    manager_->newChordName = txt_NewChordName->text();
    manager_->SaveNewUserChord();
    {
        const QSignalBlocker block(txt_NewChordName);
        txt_NewChordName->setText(manager_->newChordName);
    }
    Render();
}

void frmChordWizard::Image10_Click() {
    if (MainHost* host = Main())
        AddChordAtCursor(*host, manager_->Display().labels,
                         manager_->messages.percussionTrackNotice);
}

void frmChordWizard::Image6_Click() {
    if (MainHost* host = Main())
        DeleteChordAtCursor(*host, manager_->messages.percussionTrackNotice);
}

// Runs the window modally and returns after it closes. The destructor then unloads it, which
// closes the manager while the host and its MIDI output still exist. The null leaves the choice of
// timers to the window.
void ShowChordManager(MainHost& host) {
    frmChordWizard window(host.Midi(), nullptr, host.Window());
    window.exec();
}
