#include "shell/frm_main.h"
#include "shell/frm_main_keys.h"

#include "language/own_messages.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell_open.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>

#include <cstdlib>
#include <filesystem>

namespace {
// Shut-down unloads the loaded windows in this order.
constexpr const char* kUnloadOrder[] = {
    "frmAbout",
    "frmAltSplash",
    "frmBandManager",
    "frmChordTypeCreator",
    "frmChordWizard",
    "frmDrumMachine",
    "frmExport",
    "frmFileProperties",
    "frmHelp",
    "frmInstrumentSelector",
    "frmLessons",
    "frmMetronome",
    "frmMIDIExport",
    "frmOptions",
    "frmPercussion",
    "frmScaleWizard",
    "frmTrackProperties",
    "frmTuningManager",
    "frmWebsites",
};
} // namespace

frmMain::frmMain(std::unique_ptr<MidiDeviceProvider> devices, QWidget* parent)
    : QMainWindow(parent), midi_(std::make_unique<MidiOutput>(std::move(devices))) {
    setWindowTitle("Quillfret - untitled.qf3");
    midi_->SetFatalErrorHandler([this] { MidiFatalError(); });
    SetUnopenedAddressText([] { return OwnMessageText(OwnMessage::UnopenedAddress); });
    CreatePlayback();
    BuildFrame();
    // The designed client size; the menu bar lies above the client area, the toolbar and the
    // status bar inside it.
    resize(792, 522 + menuBar()->sizeHint().height());
    CreateSpriteSheet();
    CreateNoteEntry();
    SetMain(this);
}

frmMain::~frmMain() {
    if (Main() == this)
        SetMain(nullptr);
}

void frmMain::Form_Load(const QString& commandLine) {
    pixelsHeld_ = !isVisible();
    midi_->NoteVelocity = 127;
    midi_->BankSelectValue = 128;
    LoadLanguage();
    midi_->MidiClose();
    OpenDeviceAtStartUp();
    midi_->ProgramChange(InstrumentChannel, midi_->BankSelectValue, 24);
    SetDebugLabel();
    MakeNewDocument();
    doc.flSpeed = 480;
    for (long row = doc.FileDataYSize - 6; row < doc.FileDataYSize; ++row)
        doc.TrackTuning.Set(row, 13);
    mnuViewNotation_Click();

    if (!commandLine.isEmpty()) {
        OpenCommandLineFile(commandLine);
        return;
    }
    bool isNumber = false;
    const int showStart = GetSetting("Registration", "YesOrNo", "1").trimmed().toInt(&isNumber);
    // A value that is no number counts as missing.
    if (!isNumber || showStart == 1)
        ShowStartWindow();
}

void frmMain::MakeNewDocument() {
    StartNewDocument();
    refreshdrawing();
    SetDebugLabel();
    // The cursor is back on staff 1, string 0, column 0: the box goes with it.
    nCursor.moveTo(22, 25);
    MoveCursor(QStringLiteral("nowhere"));
    StatusBar1Panel[0]->setText(doc.NewDocumentStatusText());
}

void frmMain::StartNewDocument() {
    if (QWidget* properties = LoadedWindow("frmFileProperties")) {
        properties->close();
        delete properties;
    }
    // The percussion editor stays open: it writes only into a percussion track.
    doc.ResetToNewDocument();
    TrackNamesListIndex = -1; // the track list was emptied and filled anew: nothing selected
}

void frmMain::GetCurrentXPosition() {
    doc.GetCurrentXPosition();
}

void frmMain::OpenCommandLineFile(QString path) {
    if (path.startsWith('"'))
        path = path.mid(1, path.size() - 2);
    path = LongFileName(path);
    DocumentFileName = path;
    // The reader has shown the "Bad Format" message.
    if (!OpenDocNoConfirm(false))
        MakeNewDocument();
}

QString frmMain::LongFileName(const QString& path) {
    if (path.isEmpty())
        return {};
    std::error_code ec;
    const std::filesystem::path p(path.toStdString());
    if (!std::filesystem::exists(p, ec))
        return {};
    const auto absolute = std::filesystem::absolute(p, ec);
    return ec ? QString() : QString::fromStdString(absolute.string());
}

bool frmMain::Form_Unload() {
    const int answer = MsgBox(strSaveChanges + " " + doc.flTitle + "?",
                              vbYesNoCancel | vbExclamation, QString::fromLatin1(ProgramTitle));
    if (answer == vbCancel)
        return false;
    // A save that was cancelled or failed keeps the program running, so nothing is lost.
    if (answer == vbYes && mnuFileSave_Click() != SaveResult::Saved)
        return false;
    StopTimer();
    midi_->AllNotesOff();
    UnloadAllWindows();
    midi_->MidiClose();
    return true;
}

void frmMain::mnuExit_Click() {
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (unloading_ || Form_Unload()) {
        unloading_ = true;
        event->accept();
        QCoreApplication::exit(0);
        return;
    }
    event->ignore();
}

void frmMain::RegisterWindow(const char* name, QWidget* window) {
    for (auto& entry : loaded_)
        if (qstrcmp(entry.name, name) == 0) {
            entry.window = window;
            return;
        }
    loaded_.push_back({name, window});
}

QWidget* frmMain::LoadedWindow(const char* name) const {
    for (const auto& entry : loaded_)
        if (qstrcmp(entry.name, name) == 0)
            return entry.window.data();
    return nullptr;
}

void frmMain::UnloadAllWindows() {
    for (const char* name : kUnloadOrder)
        if (QWidget* window = LoadedWindow(name)) {
            window->close();
            delete window;
        }
}
