#pragma once
// The shell's small windows: the start window, the help window and the about window.
#include "platform/vb_list.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

// The start window: four ways in (new, open, help, close). It only picks; the main window
// carries the choice out once the start window is gone.
class frmAltSplash : public QDialog {
    Q_OBJECT
public:
    enum Option { OptionNew = 0, OptionOpen = 1, OptionHelp = 2, OptionClose = 3 };
    static constexpr int OptionCount = 4;
    static const std::array<const char*, OptionCount> Tips;

    explicit frmAltSplash(QWidget* owner = nullptr);

    // exec() returns the chosen option + 1; 0 (closed any other way) counts as close.
    static Option ChosenOption(int execResult);

    void imgOptions_MouseMove(int index);
    void imgOptions_Click(int index);
    void Picture1_Click();

    QLabel* Picture1;
    QLabel* lblTooltip;
    std::array<QLabel*, OptionCount> imgOptions{};
    QLabel* imgHighlight;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The help window: 35 "How do I..." questions with fixed answers. Modeless.
class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* owner = nullptr);

    void lstTopics_Click();

    QLabel* Label1;
    QComboBox* lstTopics;
    QWidget* picTracks;
    QLabel* lblTitle;
    QLabel* lblHelp0;

private:
    std::unique_ptr<VbCombo> topics_;
};

// Help > About: the title, the version and the system-information button.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the desktop's system-information program, or says that there is none. The program
    // named by the setting "SystemInfo" / "Path" comes first; when it is set but cannot be
    // started, the others are not tried.
    static void StartSysInfo();
    // The programs tried on PATH, in order.
    static const std::array<const char*, 6> SysInfoPrograms;

    QLabel* Picture1;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;
};
