#pragma once
// The metronome window over Metronome: presets, pitch, beats, rate and bars, the start button
// and the beat marker on its green box.
#include "platform/unload_once_dialog.h"
#include "tools/practice/metronome.h"

#include <array>
#include <memory>

class MainHost;
class QComboBox;
class VbCombo;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmMetronome : public UnloadOnceDialog {
    Q_OBJECT
public:
    explicit frmMetronome(MidiOutput& midi, ToolTimerFactory* timers = nullptr,
                          QWidget* parent = nullptr);
    ~frmMetronome() override;

    Metronome& Logic() { return *metronome_; }

    QString StartText = "Start";
    QString StopText = "Stop";
    // Built-in English where the language file has no line for them.
    QString strFastRateWarning =
        "1920 beats per minute is very fast: the clicks may not keep exact time.";
    QString strBadBarCount = "The number of bars must be a whole number.";

    QLabel* imgLogo;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QComboBox* Combo1;
    QGroupBox* Frame1;
    QSlider* sld_ClickPitch;
    QSlider* sld_BPB;
    QComboBox* lst_Metronome_speed;
    QLineEdit* txt_BTp;
    QPushButton* Command1;
    QWidget* beatBox;
    std::array<QLabel*, 4> imgMetronome{};
    QFrame* line_Metronome;
    std::unique_ptr<VbCombo> presetBox, rateBox; // the list rules over Combo1 and the rate box

    void Combo1_Click(const QString& text);
    void ApplyPreset(const QString& rateText, int pitch, int beats, int bars);
    void lst_Metronome_speed_Click(int index);
    void txt_BTp_Change();
    void Command1_Click();

private:
    void Build();
    void LoadLanguage();
    void ShowState();
    void Form_Unload() override;

    std::unique_ptr<ToolTimerFactory> ownTimers_;
    std::unique_ptr<Metronome> metronome_;
    bool checkingBars_ = false;
};

// Tools > "&Metronome": a fresh window each time, shown modally with the main window as owner.
void ShowMetronome(MainHost& host);
