#pragma once
// The drum machine window: 16 drum rows of 16 step buttons over DrumSequencer, the pattern and
// speed sliders, and the pattern files.
#include "platform/common_dialog.h"
#include "platform/unload_once_dialog.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/practice_widgets.h"

#include <array>
#include <memory>

class MainHost;
class QCheckBox;
class QComboBox;
class VbCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

class frmDrumMachine : public UnloadOnceDialog {
    Q_OBJECT
public:
    // Timers come from `timers` (a test's clock) or are the program's own.
    explicit frmDrumMachine(MidiOutput& midi, ToolTimerFactory* timers = nullptr,
                            QWidget* parent = nullptr);
    ~frmDrumMachine() override;

    DrumSequencer& Machine() { return *machine_; }
    QString PlayText = "Play";
    QString StopText = "Stop";

    QLabel* imgLogo;
    QLabel* Label8;
    QLabel *Label1, *Label2, *Label3, *Label4;
    std::array<QComboBox*, DrumRows> lstInstrument{};
    std::array<std::unique_ptr<VbCombo>, DrumRows> drumBoxes; // the list rules over them
    std::array<QSlider*, DrumRows> sldVolume{};
    // cmdTrack0 .. cmdtrack15, one array of 16 step buttons per row.
    std::array<std::array<ColourButton*, StepsPerPattern>, DrumRows> cmdTrack{};
    QSlider* sldPattern;
    QLineEdit* Text1;
    QSlider* sldSpeed;
    QCheckBox* chkPlayAll;
    QPushButton* Command1;
    QToolButton* Command2;
    QToolButton* Command3;
    CommonDialog CommonDialog1;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void ToggleStep(int button, int row);
    void sldPattern_Change();
    void Text1_Change();

private:
    void Build();
    void LoadLanguage();
    void ShowState();
    void ShowPattern();
    void ShowRow(int row);
    void Form_Unload() override;

    std::unique_ptr<ToolTimerFactory> ownTimers_;
    std::unique_ptr<DrumSequencer> machine_;
    bool filling_ = false;
};

// Tools > "&Drum Machine": a fresh window each time, shown modally with the main window as
// owner.
void ShowDrumMachine(MainHost& host);
