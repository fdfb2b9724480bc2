#pragma once
// The tuning window: presets, the six string boxes with their tuner buttons, the tune-all
// button, user tuning files and Assign. It doubles as the program's table of tuning names: a
// window that is asked for its lists while it does not exist is made hidden and lives on.
#include "platform/file_list.h"
#include "platform/tool_timer.h"
#include "platform/unload_once_dialog.h"
#include "tools/scales/tuning_manager.h"

#include <array>
#include <memory>

class MainHost;
class QComboBox;
class VbCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class frmTuningManager : public UnloadOnceDialog {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "frmTuningManager";

    // Timers come from `timers` (a test's clock) or are the program's own.
    frmTuningManager(MidiOutput& midi, ToolTimerFactory* timers = nullptr,
                     QWidget* parent = nullptr);
    ~frmTuningManager() override;

    TuningManager& Logic() { return *tuning_; }
    // The host whose list of loaded windows holds this one; closing takes it off that list, so
    // the next use of the table makes the window anew.
    void SetRegistry(MainHost* host) { registry_ = host; }

    // The note-name table: entry i of string s's box list (low string first).
    QStringList List(int s) const;

    // Handlers, as the controls run them.
    void StringBox_Click(int s, int entry);
    void Combo1_Click(int index);
    void TunerButton_Click(int s);
    void Picture1_Click();
    void lstTunings_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Controls, low string first where there are six.
    QComboBox* Combo1 = nullptr;
    std::array<QComboBox*, TuningStrings> stringBoxes{};
    // The list rules over Combo1 and the string boxes.
    std::unique_ptr<VbCombo> presetBox;
    std::array<std::unique_ptr<VbCombo>, TuningStrings> stringLists;
    std::array<QToolButton*, TuningStrings> tunerButtons{};
    QToolButton* Picture1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtNAME = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QListWidget* lstTunings = nullptr;
    std::unique_ptr<VbFileList> tuningList;

protected:
    void done(int result) override;

private:
    void Build();
    void LoadLanguage();
    void Form_Unload() override;
    // Shows the logic's state in the controls; the preset box alone while a string box is typed.
    void Sync();
    void SyncPreset();

    std::unique_ptr<ToolTimerFactory> ownTimers_;
    std::unique_ptr<TuningManager> tuning_;
    MainHost* registry_ = nullptr;
};

// The tuning window of the run: the one already loaded, or a new one made hidden (its load
// work runs: program 24 on the tool channel, the Tunings folder).
frmTuningManager& TuningNameTable(MainHost& host);
// The names of track t's tuning, low string first ("E A D G B E"), from the table; a value
// with no name shows as "?", as in the track properties.
QString TrackTuningText(MainHost& host, int track);
// Tools > Tuning Manager and the track properties' Change button: the window shown modally.
void ShowTuningManager(MainHost& host, QWidget* owner = nullptr);
