#pragma once
// The scale window: keys and scales, the fretboard and the note strip that sounds each note,
// deleting scales and entering new ones.
#include "platform/file_list.h"
#include "platform/tool_timer.h"
#include "platform/unload_once_dialog.h"
#include "platform/vb_list.h"
#include "tools/scales/scale_manager.h"

#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class MainHost;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QPushButton;

// The fretboard (Picture1 with picMarkers): the wood, frets and strings, the yellow dots of the
// board and the fret numbers of the view.
class ScaleFretboard : public QWidget {
public:
    ScaleFretboard(const ScaleBoard& board, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const ScaleBoard& board_;
};

// The note strip (Picture2): a tablature staff with the 30 note labels over it.
class ScaleNoteStrip : public QWidget {
public:
    explicit ScaleNoteStrip(QWidget* parent);
    std::function<void()> MouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
};

// One note label: clicked to hear it, red under the mouse.
class ScaleNoteLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> Click;
    std::function<void()> MouseMove;

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
};

class frmScaleWizard : public UnloadOnceDialog {
    Q_OBJECT
public:
    static constexpr const char* WindowName = "frmScaleWizard";

    // Timers come from `timers` (a test's clock) or are the program's own.
    frmScaleWizard(MidiOutput& midi, ToolTimerFactory* timers = nullptr, QWidget* parent = nullptr);
    ~frmScaleWizard() override;

    ScaleManager& Logic() { return *scales_; }

    // Handlers, as the controls run them.
    void scType_Click();
    void ScKey_Click() { scType_Click(); }
    void NoteLabel_Click(int s, int slot);
    void NoteLabel_MouseMove(int s, int slot);
    void Picture2_MouseMove();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Controls; arrays low E string first.
    QListWidget* ScKey = nullptr;
    QListWidget* scType = nullptr;
    std::unique_ptr<VbList> keyList;
    std::unique_ptr<VbFileList> scaleList;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* imgLogo = nullptr;
    QLineEdit* Txt_flname = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    std::array<std::array<QComboBox*, ScaleSlots>, ScaleStrings> entryBoxes{};
    std::array<std::array<std::unique_ptr<VbCombo>, ScaleSlots>, ScaleStrings> entryLists;
    std::array<std::array<ScaleNoteLabel*, ScaleSlots>, ScaleStrings> noteLabels{};
    ScaleFretboard* Picture1 = nullptr;
    ScaleNoteStrip* Picture2 = nullptr;

private:
    void Build();
    void BuildEntry();
    void BuildNoteStrip();
    void LoadLanguage();
    void Form_Unload() override;
    // Shows the board and the labels as the logic holds them.
    void ShowBoard();
    void ShowEntry();

    std::unique_ptr<ToolTimerFactory> ownTimers_;
    std::unique_ptr<ScaleManager> scales_;
};

// Tools > Scale Manager: a fresh window, shown modally over the main window.
void ShowScaleManager(MainHost& host);
