#include "tools/scales/frm_scale_wizard.h"
#include "platform/window_place.h"

#include "editor/main_host.h"
#include "language/language_file.h"
#include "tools/scales/manager_texts.h"
#include "tools/scales/manager_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using scales_layout::DeleteIcon;
using scales_layout::NewLabel;
using scales_layout::PictureButton;
using scales_layout::Px;
using scales_layout::SaveIcon;
using scales_layout::TwipRect;

namespace {
// Row captions of the entry, top row (high E) first.
constexpr const char* kRowNames[ScaleStrings] = {"E", "B", "G", "D", "A", "E"};

} // namespace

ScaleFretboard::ScaleFretboard(const ScaleBoard& board, QWidget* parent)
    : QWidget(parent), board_(board) {}

void ScaleFretboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The wood behind the strings, the frets between the dots' places and six strings.
    const int boardBottom = Px(DotSize + ScaleBoard::DotTop(0));
    p.fillRect(QRect(0, 0, width(), boardBottom), QColor(120, 78, 40));
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int fret = 0; fret < BoardFrets - 1; ++fret) {
        const int x = Px(board_.DotLeft(fret) + (board_.LeftHanded() ? -45 : DotSize + 45));
        p.drawLine(x, 0, x, boardBottom);
    }
    p.setPen(QPen(QColor(230, 230, 210), 1));
    for (int s = 0; s < ScaleStrings; ++s) {
        const int y = Px(ScaleBoard::DotTop(s) + DotSize / 2);
        p.drawLine(0, y, width(), y);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    for (int s = 0; s < ScaleStrings; ++s)
        for (int fret = 0; fret < BoardFrets; ++fret)
            if (board_.DotVisible(s, fret))
                p.drawEllipse(QRect(Px(board_.DotLeft(fret)), Px(ScaleBoard::DotTop(s)),
                                    Px(DotSize), Px(DotSize)));
    // picMarkers: the fret numbers of the view, 0 to 18 or 17 down to 0.
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont small = font();
    small.setPointSizeF(6.75);
    p.setFont(small);
    p.setPen(Qt::black);
    const int last = board_.LeftHanded() ? BoardFrets - 2 : BoardFrets - 1;
    for (int fret = 0; fret <= last; ++fret) {
        const QRect place(Px(board_.DotLeft(fret)) - 4, Px(600), Px(DotSize) + 8, Px(285));
        p.drawText(place, Qt::AlignCenter, QString::number(fret));
    }
}

ScaleNoteStrip::ScaleNoteStrip(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void ScaleNoteStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(120, 120, 120));
    for (int s = 0; s < ScaleStrings; ++s) {
        const int y = Px(ScaleBoard::LabelTop(s) + 127);
        p.drawLine(Px(120), y, width() - Px(120), y);
    }
    QFont tab = font();
    tab.setBold(true);
    p.setFont(tab);
    p.setPen(Qt::black);
    const int top = Px(ScaleBoard::LabelTop(5));
    const int bottom = Px(ScaleBoard::LabelTop(0) + 255);
    p.drawText(QRect(0, top, Px(240), bottom - top), Qt::AlignCenter, "T\nA\nB");
}

void ScaleNoteStrip::mouseMoveEvent(QMouseEvent*) {
    if (MouseMove)
        MouseMove();
}

void ScaleNoteLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && Click)
        Click();
}
void ScaleNoteLabel::mouseMoveEvent(QMouseEvent*) {
    if (MouseMove)
        MouseMove();
}
void ScaleNoteLabel::enterEvent(QEnterEvent*) {
    if (MouseMove)
        MouseMove();
}

frmScaleWizard::frmScaleWizard(MidiOutput& midi, ToolTimerFactory* timers, QWidget* parent)
    : UnloadOnceDialog(parent) {
    CentreOnScreen(this);
    scales_ = std::make_unique<ScaleManager>(midi, TimersOr<VbToolTimers>(timers, ownTimers_));
    setObjectName(WindowName);
    Build();
    // The load: language, logo, a cleared board, the scale folder and the tool program.
    LoadLanguage();
    scales_->Load();
    scaleList->SetPath(ScalesFolder());
    scales_->ScaleListChanged = [this] { scaleList->Refresh(); };
    ShowBoard();
}

frmScaleWizard::~frmScaleWizard() = default;

void frmScaleWizard::Build() {
    const scales_layout::LogoHeader header =
        scales_layout::BuildManagerFrame(this, "Quillfret - Scale Manager", 7590, 5820);
    imgLogo = header.logo;
    Label8 = NewLabel(header.band, "Scale Manager", TwipRect(4350, 240, 3120, 420));
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont titleFont = Label8->font();
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    Label8->setFont(titleFont);

    ScKey = new QListWidget(this);
    ScKey->setObjectName("ScKey");
    ScKey->setGeometry(TwipRect(120, 980, 375, 2400));
    // Twelve keys in the designed height: a smaller face and no scroll bars.
    ScKey->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScKey->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont keyFont = ScKey->font();
    keyFont.setPointSizeF(7.5);
    ScKey->setFont(keyFont);
    ScKey->setUniformItemSizes(true);
    keyList = std::make_unique<VbList>(ScKey);
    for (const QString& key : ScaleKeys())
        keyList->AddItem(key);
    keyList->Click = [this] { ScKey_Click(); };

    scType = new QListWidget(this);
    scType->setObjectName("scType");
    scType->setGeometry(TwipRect(480, 960, 2205, 2430));
    scaleList = std::make_unique<VbFileList>(scType);
    scaleList->Click = [this] { scType_Click(); };

    ScKey->raise();
    BuildEntry();

    Picture1 = new ScaleFretboard(scales_->board, this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(TwipRect(0, 3480, 6585, 945));
    Command3 = new QPushButton("LH", this);
    Command3->setObjectName("Command3");
    Command3->setGeometry(TwipRect(6720, 4080, 435, 315));
    Command3->setToolTip("Switch View Mode");
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Command2 = PictureButton(this, DeleteIcon(), TwipRect(7200, 4080, 315, 315),
                             "Delete Selected Scale Type");
    Command2->setObjectName("Command2");
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });

    BuildNoteStrip();
}

void frmScaleWizard::BuildEntry() {
    Frame1 = new QGroupBox("New Scale Type", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(TwipRect(2760, 960, 4755, 2475));
    Label4 = NewLabel(Frame1,
                      "Set the tablature for your new scale type in the key of E and click Save.",
                      TwipRect(120, 240, 4515, 360));
    Label4->setWordWrap(true);
    QFont small = Label4->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label4->setFont(small);
    QFont rowFont = font();
    rowFont.setPointSizeF(11.25);
    for (int row = 0; row < ScaleStrings; ++row) {
        const int top = 630 + row * 300;
        auto* caption = NewLabel(Frame1, kRowNames[row], TwipRect(120, top, 240, 285));
        caption->setFont(rowFont);
        // The top row is the high E string, the last entry of the pattern.
        const int s = ScaleStrings - 1 - row;
        for (int k = 0; k < ScaleSlots; ++k) {
            auto* box = new QComboBox(Frame1);
            box->setGeometry(TwipRect(420 + k * 600, top, 570, 285));
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems({"0", "1", "2", "3", "4", "5", "-"});
            entryBoxes[s][k] = box;
            entryLists[s][k] = std::make_unique<VbCombo>(box);
            entryLists[s][k]->ShowListIndex(6);
        }
    }
    Label2 = NewLabel(Frame1, "Name:", TwipRect(3540, 630, 1100, 255));
    Txt_flname = new QLineEdit("(new scale)", Frame1);
    Txt_flname->setObjectName("Txt_flname");
    Txt_flname->setGeometry(TwipRect(3540, 930, 1110, 285));
    Txt_flname->setMaxLength(NewScaleEntry::NameLength);
    Command1 =
        PictureButton(Frame1, SaveIcon(), TwipRect(3540, 1320, 315, 315), "Save this Scale Type");
    Command1->setObjectName("Command1");
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
}

void frmScaleWizard::BuildNoteStrip() {
    Picture2 = new ScaleNoteStrip(this);
    Picture2->setObjectName("Picture2");
    Picture2->setGeometry(TwipRect(0, 4440, 7515, 1335));
    Picture2->MouseMove = [this] { Picture2_MouseMove(); };
    Label3 = NewLabel(Picture2, "Click a note to hear it:", TwipRect(120, 0, 4000, 225));
    QFont labelFont = font();
    labelFont.setPointSizeF(6.75);
    for (int s = 0; s < ScaleStrings; ++s)
        for (int k = 0; k < ScaleSlots; ++k) {
            auto* label = new ScaleNoteLabel(Picture2);
            label->setGeometry(
                TwipRect(ScaleBoard::LabelLeft(s, k), ScaleBoard::LabelTop(s), 225, 255));
            label->setFont(labelFont);
            label->setAlignment(Qt::AlignCenter);
            label->setMouseTracking(true);
            label->Click = [this, s, k] { NoteLabel_Click(s, k); };
            label->MouseMove = [this, s, k] { NoteLabel_MouseMove(s, k); };
            noteLabels[s][k] = label;
        }
}

void frmScaleWizard::LoadLanguage() {
    const QStringList lines = LanguageBlock(ScaleManagerFirstLine, ScaleManagerLineCount);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        switch (i) {
        case 0:
            setWindowTitle("Quillfret - " + line);
            break;
        case 1:
            Frame1->setTitle(line);
            break;
        case 2:
            Label4->setText(line);
            break;
        case 3:
            Label2->setText(line);
            break;
        case 4:
            Txt_flname->setText(line);
            break;
        case 5:
            Label3->setText(line);
            break;
        }
    }
}

void frmScaleWizard::ShowBoard() {
    const ScaleBoard& board = scales_->board;
    for (int s = 0; s < ScaleStrings; ++s)
        for (int k = 0; k < ScaleSlots; ++k) {
            ScaleNoteLabel* label = noteLabels[s][k];
            label->setText(board.Label(s, k));
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, board.LabelRed(s, k) ? Qt::red : Qt::black);
            label->setPalette(palette);
        }
    Command3->setText(board.ViewCaption());
    Picture1->update();
}

void frmScaleWizard::ShowEntry() {
    for (int s = 0; s < ScaleStrings; ++s)
        for (int k = 0; k < ScaleSlots; ++k)
            entryLists[s][k]->SetText(scales_->entry.Box(s, k));
    Txt_flname->setText(scales_->entry.name);
}

void frmScaleWizard::scType_Click() {
    const int shown = scales_->ShowScale(keyList->ListIndex(), scaleList->FileName());
    keyList->ShowListIndex(shown); // shown already: no second Click
    ShowBoard();
}

void frmScaleWizard::NoteLabel_Click(int s, int slot) {
    scales_->NoteClick(s, slot);
}

void frmScaleWizard::NoteLabel_MouseMove(int s, int slot) {
    scales_->board.HoverLabel(s, slot);
    ShowBoard();
}

void frmScaleWizard::Picture2_MouseMove() {
    scales_->board.ResetNoteLabels();
    ShowBoard();
}

void frmScaleWizard::Command1_Click() {
    for (int s = 0; s < ScaleStrings; ++s)
        for (int k = 0; k < ScaleSlots; ++k)
            scales_->entry.SetBox(s, k, entryBoxes[s][k]->currentText());
    scales_->entry.name = Txt_flname->text();
    if (scales_->SaveNewScale())
        ShowEntry();
}

void frmScaleWizard::Command2_Click() {
    scales_->DeleteScale(scaleList->FileName());
}

void frmScaleWizard::Command3_Click() {
    scales_->board.Command3_Click();
    ShowBoard();
}

void frmScaleWizard::Form_Unload() {
    scales_->Unload();
}

void ShowScaleManager(MainHost& host) {
    // Loaded afresh at each showing; the main window's shut-down may unload it.
    auto* window = new frmScaleWizard(host.Midi(), nullptr, host.Window());
    window->setAttribute(Qt::WA_DeleteOnClose);
    host.RegisterWindow(frmScaleWizard::WindowName, window);
    window->exec();
}
