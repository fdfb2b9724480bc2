#include "tools/scales/frm_tuning_manager.h"

#include "document/score_model.h"
#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/vb_list.h"
#include "platform/window_place.h"
#include "sound/midi_output.h"
#include "tools/scales/manager_texts.h"
#include "tools/scales/manager_widgets.h"
#include "tools/scales/tuning_files.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

using scales_layout::DeleteIcon;
using scales_layout::NewLabel;
using scales_layout::PictureButton;
using scales_layout::Px;
using scales_layout::SaveIcon;
using scales_layout::TwipRect;

namespace {
// Low string first: the tuner buttons Image3, 1, 2, 4, 5, 6.
constexpr const char* kBoxNames[TuningStrings] = {"TuningL", "TuningA", "TuningD",
                                                  "TuningG", "TuningB", "TuningE"};
constexpr const char* kButtonNames[TuningStrings] = {"Image3", "Image1", "Image2",
                                                     "Image4", "Image5", "Image6"};

// Small drawn pictures for the picture buttons.
QIcon SpeakerIcon(bool all) {
    QPixmap pixmap(20, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({{2, 6}, {6, 6}, {11, 2}, {11, 16}, {6, 12}, {2, 12}}));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRect(9, 5, 6, 8), -60 * 16, 120 * 16);
    if (all)
        p.drawArc(QRect(9, 2, 10, 14), -60 * 16, 120 * 16);
    return QIcon(pixmap);
}

// A mark is a single-line border around the button.
void SetMarked(QToolButton* button, bool marked) {
    button->setProperty("marked", marked);
    button->setStyleSheet(marked ? "QToolButton { border: 1px solid black; }" : QString());
}
} // namespace

frmTuningManager::frmTuningManager(MidiOutput& midi, ToolTimerFactory* timers, QWidget* parent)
    : UnloadOnceDialog(parent) {
    CentreOnScreen(this);
    tuning_ = std::make_unique<TuningManager>(midi, TimersOr<VbToolTimers>(timers, ownTimers_));
    setObjectName(WindowName);
    setAttribute(Qt::WA_DeleteOnClose);
    Build();
    // The load: language, logo, program 24 on the tool channel, the Tunings folder, the list.
    LoadLanguage();
    tuning_->Load();
    tuningList->SetPath(TuningsFolder());
    tuning_->TuningListChanged = [this] { tuningList->Refresh(); };
    Sync();
}

frmTuningManager::~frmTuningManager() = default;

void frmTuningManager::Build() {
    imgLogo = scales_layout::BuildManagerFrame(this, "Quillfret - Tuning Manager", 5745, 5400).logo;

    Label2 = NewLabel(this, "Preset Tunings:", TwipRect(120, 960, 2055, 255));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setGeometry(TwipRect(2280, 960, 3375, 315));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& preset : TuningPresets())
        Combo1->addItem(QString::fromLatin1(preset.name));
    presetBox = std::make_unique<VbCombo>(Combo1);
    presetBox->Click = [this] { Combo1_Click(presetBox->ListIndex()); };
    presetBox->Change = [this] { tuning_->TypePresetText(presetBox->Text()); };

    Frame1 = new QGroupBox("Create New Tuning", this);
    Frame1->setGeometry(TwipRect(120, 1320, 5535, 3495));
    auto* frame2 = new QGroupBox(Frame1);
    frame2->setGeometry(TwipRect(120, 360, 1455, 2570));
    for (int s = 0; s < TuningStrings; ++s) {
        // The high E string is at the top, as on a tablature staff.
        const int top = 240 + (TuningStrings - 1 - s) * 360;
        auto* box = new QComboBox(frame2);
        box->setObjectName(kBoxNames[s]);
        box->setGeometry(TwipRect(120, top, 735, 315));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(TuningNoteNames(s));
        stringBoxes[s] = box;
        stringLists[s] = std::make_unique<VbCombo>(box);
        VbCombo& list = *stringLists[s];
        list.Click = [this, s, &list] { StringBox_Click(s, list.ListIndex()); };
        list.Change = [this, s, &list] {
            tuning_->TypeText(s, list.Text());
            SyncPreset();
        };

        auto* button = PictureButton(frame2, SpeakerIcon(false), TwipRect(960, top, 345, 300),
                                     "Sound this string");
        button->setObjectName(kButtonNames[s]);
        connect(button, &QToolButton::clicked, this, [this, s] { TunerButton_Click(s); });
        tunerButtons[s] = button;
    }
    Picture1 = PictureButton(Frame1, SpeakerIcon(true), TwipRect(600, 2760, 345, 300),
                             "Sound all strings");
    Picture1->setObjectName("Picture1");
    Picture1->raise();
    connect(Picture1, &QToolButton::clicked, this, [this] { Picture1_Click(); });

    Label3 = NewLabel(Frame1, "Saved User Tunings:", TwipRect(1680, 360, 3735, 255));
    lstTunings = new QListWidget(Frame1);
    lstTunings->setObjectName("lstTunings");
    lstTunings->setGeometry(TwipRect(1680, 600, 3735, 2430));
    tuningList = std::make_unique<VbFileList>(lstTunings);
    tuningList->Click = [this] { lstTunings_Click(); };

    Label1 = NewLabel(Frame1, "Name for New Tuning:", TwipRect(120, 3120, 2600, 285));
    txtNAME = new QLineEdit("(New Tuning)", Frame1);
    txtNAME->setObjectName("txtNAME");
    txtNAME->setGeometry(TwipRect(2760, 3120, 1815, 285));
    Command1 =
        PictureButton(Frame1, SaveIcon(), TwipRect(4680, 3120, 315, 315), "Save This Tuning");
    Command1->setObjectName("Command1");
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    Command2 = PictureButton(Frame1, DeleteIcon(), TwipRect(5040, 3120, 315, 315),
                             "Delete Selected Tuning");
    Command2->setObjectName("Command2");
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });

    Command3 = new QPushButton("Assign This Tuning to Active Track", this);
    Command3->setObjectName("Command3");
    Command3->setGeometry(TwipRect(120, 4920, 5415, 375));
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmTuningManager::LoadLanguage() {
    const QStringList lines = LanguageBlock(TuningManagerFirstLine, TuningManagerLineCount);
    TuningMessages& m = tuning_->messages;
    QString* messages[] = {&m.strLoadFailedStart, &m.strLoadFailedEnd, &m.strTuningSavedStart,
                           &m.strTuningSavedEnd,  &m.strSaveFailed,    &m.strDeleteTuningQuestion};
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        switch (i) {
        case 0:
            setWindowTitle("Quillfret - " + line);
            break;
        case 1:
            Label2->setText(line);
            break;
        case 2:
            Frame1->setTitle(line);
            break;
        case 3:
            Label3->setText(line);
            break;
        case 4:
            Label1->setText(line);
            break;
        case 5:
            txtNAME->setText(line);
            break;
        case 6:
            Command3->setText(line);
            break;
        default:
            *messages[i - 7] = line;
            break;
        }
    }
}

QStringList frmTuningManager::List(int s) const {
    QStringList names;
    if (s < 0 || s >= TuningStrings)
        return names;
    for (int i = 0; i < stringBoxes[s]->count(); ++i)
        names.append(stringBoxes[s]->itemText(i));
    return names;
}

void frmTuningManager::Sync() {
    for (int s = 0; s < TuningStrings; ++s) {
        const auto& box = tuning_->Box(s);
        stringLists[s]->ShowListIndex(box.selection);
        stringLists[s]->SetText(box.text);
        SetMarked(tunerButtons[s], tuning_->StringMarked(s));
        tunerButtons[s]->setEnabled(tuning_->StringButtonsEnabled());
    }
    SyncPreset();
    SetMarked(Picture1, tuning_->TuneAllMarked());
    Picture1->setEnabled(tuning_->TuneAllEnabled());
}

void frmTuningManager::SyncPreset() {
    presetBox->ShowListIndex(tuning_->PresetIndex());
    presetBox->SetText(tuning_->PresetText());
}

void frmTuningManager::StringBox_Click(int s, int entry) {
    tuning_->SelectEntry(s, entry);
    Sync();
}

void frmTuningManager::Combo1_Click(int index) {
    tuning_->ChoosePreset(index);
    Sync();
}

void frmTuningManager::TunerButton_Click(int s) {
    tuning_->TunerButton_Click(s);
    Sync();
}

void frmTuningManager::Picture1_Click() {
    tuning_->TuneAll_Click();
    Sync();
}

void frmTuningManager::lstTunings_Click() {
    const QString name = tuningList->FileName();
    if (name.isEmpty())
        return;
    tuning_->LoadTuning(name);
    Sync();
}

void frmTuningManager::Command1_Click() {
    tuning_->SaveTuning(txtNAME->text());
    Sync();
}

void frmTuningManager::Command2_Click() {
    tuning_->DeleteTuning(tuningList->FileName());
}

void frmTuningManager::Command3_Click() {
    TuningValues v = tuning_->AssignValues();
    if (MainHost* host = Main())
        host->assignTuning(v[0], v[1], v[2], v[3], v[4], v[5]);
    close();
}

void frmTuningManager::Form_Unload() {
    tuning_->Unload();
    if (registry_ && registry_->LoadedWindow(WindowName) == this)
        registry_->RegisterWindow(WindowName, nullptr);
}

void frmTuningManager::done(int result) {
    // Escape and accept end the window as its close box does.
    UnloadOnceDialog::done(result);
    close();
}

frmTuningManager& TuningNameTable(MainHost& host) {
    if (auto* loaded =
            qobject_cast<frmTuningManager*>(host.LoadedWindow(frmTuningManager::WindowName)))
        return *loaded;
    auto* window = new frmTuningManager(host.Midi(), nullptr, host.Window());
    host.RegisterWindow(frmTuningManager::WindowName, window);
    window->SetRegistry(&host);
    return *window;
}

QString TrackTuningText(MainHost& host, int track) {
    frmTuningManager& table = TuningNameTable(host);
    return TrackTuningText(host.Doc(), track,
                           [&table](int s, int value) { return table.List(s).value(value - 1); });
}

void ShowTuningManager(MainHost& host, QWidget* owner) {
    frmTuningManager& window = TuningNameTable(host);
    if (owner && window.parentWidget() != owner)
        window.setParent(owner, window.windowFlags());
    window.exec();
}
