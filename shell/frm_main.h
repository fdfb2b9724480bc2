#pragma once
// The main window: the hub of the program. It owns the one document and the MIDI output, and
// implements what the other windows may call of it (MainHost).
#include "document/score_model.h"
#include "editor/main_host.h"
#include "sound/ctl_hi_pre_timer.h"
#include "sound/midi_output.h"
#include "sound/playback.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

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

    // Start-up: brings the program up; `commandLine` is the text after the program's name.
    void Form_Load(const QString& commandLine);
    // Shut-down; returns false when the user cancelled it and the program goes on.
    bool Form_Unload();
    void mnuExit_Click();

    void OpenCommandLineFile(QString path);
    static QString LongFileName(const QString& path);

    SaveResult mnuFileSave_Click();
    bool OpenDocNoConfirm(bool confirm);
    void mnuViewNotation_Click();

    // Playback: the handlers forward to the player.
    void mnuSoundPlayAll_Click();
    void mnuPlayFromHere_Click();
    void mnuPlaybackStop_Click();
    void StopTimer();
    void StartPlaybackTimer(int ms);
    void HiTime1_Timer();
    // Locks the editing menus and the play commands while playing (false), unlocks them (true).
    void ToggleMenus(bool enabled);
    ctlHiPreTimer* Hitime1 = nullptr;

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
    void OpenDeviceAtStartUp();
    void UnloadAllWindows();
    void ShowStartWindow();
    void CreatePlayback();

    std::unique_ptr<MidiOutput> midi_;
    std::unique_ptr<HiPreTimerClock> hitimeClock_;
    std::unique_ptr<Playback> player_;
    struct LoadedEntry {
        const char* name;
        QPointer<QWidget> window;
    };
    std::vector<LoadedEntry> loaded_;
    bool unloading_ = false;
};
