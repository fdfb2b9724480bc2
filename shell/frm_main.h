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

    // The file commands. The save question goes on (true) after No, or after Yes once the
    // document was saved; Cancel, or a save that was cancelled or failed, ends the command.
    bool SaveQuestion();
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    SaveResult mnuFileSave_Click();
    SaveResult mnuSaveAs_Click();
    // Reads the document named by DocumentFileName (after the open dialog when showOpen); true
    // when the whole file was read. A file that cannot be read is reported and the document
    // stays as it was.
    bool OpenDocNoConfirm(bool showOpen);
    void mnuFileProperties_Click();
    void mnuHelpContents_Click();
    void mnuAbout_Click();
    void StopTimer();
    void mnuViewNotation_Click();

    // Windows of the program that are loaded, by name; shut-down unloads them in a fixed order.
    void RegisterWindow(const char* name, QWidget* window);
    QWidget* LoadedWindow(const char* name) const;

    // Language texts of the main window.
    QString strSaveChanges, strTrack, strOf, strStaff;

    // The document file dialog's current file name: shared by open, save and the command line.
    QString DocumentFileName;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenDeviceAtStartUp();
    void UnloadAllWindows();
    void ShowStartWindow();
    bool ReadDocumentFile();

    // Where the document itself was last saved, apart from the dialog's name: a file chosen in
    // Open that then fails to open must never become the target of the next silent Save.
    QString savedPath_;

    std::unique_ptr<MidiOutput> midi_;
    struct LoadedEntry {
        const char* name;
        QPointer<QWidget> window;
    };
    std::vector<LoadedEntry> loaded_;
    bool unloading_ = false;
};
