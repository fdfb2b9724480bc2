#pragma once
// The main window: the hub of the program. It owns the one document and the MIDI output, and
// implements what the other windows may call of it (MainHost).
#include "document/score_model.h"
#include "editor/main_host.h"
#include "sound/midi_output.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class BendPopup;
class NoteEntry;
class PictureBox;
class QCloseEvent;

// What File > Save came to: shut-down and the other save questions go on only after a save.
enum class SaveResult { Saved, Cancelled, Failed };

class frmMain : public QMainWindow, public MainHost {
    Q_OBJECT
public:
    // The MIDI devices come from the machine unless a test passes its own.
    explicit frmMain(std::unique_ptr<MidiDeviceProvider> devices = MakeSystemMidiProvider(),
                     QWidget* parent = nullptr);
    ~frmMain() override;

    // The document (fields, cursor, grids and track lists).
    ScoreDocument doc;

    // MainHost
    ScoreDocument& Doc() override { return doc; }
    MidiOutput& Midi() override { return *midi_; }
    QWidget* Window() override { return this; }
    void refreshdrawing() override;
    void SetDebugLabel() override;
    void GetCurrentXPosition() override;
    void MakeNewDocument() override;
    void picDocument_KeyDown(int keyCode, int shift) override;
    void DrawAndStoreNote(int keyCode) override;

    // Note entry (shell/frm_main_keys.cpp): the handlers forward to the editor's NoteEntry.
    void StoreTechnique(int keyCode);
    void CreateAndStorePChord();
    void tmrsndStopper_Timer();
    void picBend_KeyDown(int keyCode, int shift);
    void mnuCCP_Click();
    void mnuStandard_Click();
    void mnuIntelligent_Click();
    void mnuNoteDeleteNote_Click();
    void mnuNoteDeleteTechnique_Click();
    void mnuInsertSeparator_Click();
    void mnuInsertOpenRepeat_Click();
    void mnuInsertClosedRepeat_Click();
    void mnuNoteRemoveBar_Click();
    // Connects the editing-mode and Note menu items, found by their names, to the handlers
    // above; runs again safely once the menu tree exists.
    void ConnectNoteEntryItems();
    NoteEntry& Editor() { return *noteEntry_; }
    BendPopup* picBend = nullptr;

    // The view's parts that note entry draws on, places by and moves.
    PictureBox* picDocument = nullptr;
    PictureBox* picSource = nullptr;
    QWidget* nCursor = nullptr;
    int HorizontalSpacing = 0;
    void MoveCursor(const QString& direction);
    // picRepeat, the closed-repeat popup, shown at `place` in the window.
    void ShowRepeatPopup(QPoint place);

    // Start-up: brings the program up; `commandLine` is the text after the program's name.
    void Form_Load(const QString& commandLine);
    // Shut-down; returns false when the user cancelled it and the program goes on.
    bool Form_Unload();
    void mnuExit_Click();

    void OpenCommandLineFile(QString path);
    static QString LongFileName(const QString& path);

    SaveResult mnuFileSave_Click();
    bool OpenDocNoConfirm(bool confirm);
    void StopTimer();
    void mnuViewNotation_Click();

    // Windows of the program that are loaded, by name; shut-down unloads them in a fixed order.
    void RegisterWindow(const char* name, QWidget* window);
    QWidget* LoadedWindow(const char* name) const;

    // Language texts of the main window.
    QString strSaveChanges, strTrack, strOf, strStaff;

    // The document file dialog's current file name.
    QString DocumentFileName;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateViewParts();
    void CreateNoteEntry();
    void OpenDeviceAtStartUp();
    void UnloadAllWindows();
    void ShowStartWindow();

    std::unique_ptr<MidiOutput> midi_;
    class NoteEntryWindow;
    std::unique_ptr<NoteEntryWindow> noteEntryWindow_;
    std::unique_ptr<NoteEntry> noteEntry_;
    struct LoadedEntry {
        const char* name;
        QPointer<QWidget> window;
    };
    std::vector<LoadedEntry> loaded_;
    bool unloading_ = false;
};
