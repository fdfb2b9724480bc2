#pragma once
// The chord manager window: the calculator, chord types, user chords, options and the addition
// panel. It holds the controls, hands their events to ChordManager and draws what it shows.
#include "platform/unload_once_dialog.h"
#include "tools/chords/chord_manager.h"
#include "tools/chords/chord_texts.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSlider;
class QTabWidget;
class QToolButton;
class VbCombo;
class VbList;

// One round dot of a chord diagram.
class DotShape : public QWidget {
public:
    explicit DotShape(QWidget* parent);
    void SetRed(bool red);
    bool IsRed() const { return red_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool red_ = false;
};

// The strum picture: six string lines; mouse positions go out in twips from its top.
class StrumImage : public QWidget {
public:
    explicit StrumImage(QWidget* parent);
    std::function<void(int yTwips)> MouseDown, MouseMove, MouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmChordWizard : public UnloadOnceDialog {
    Q_OBJECT
public:
    // Timers come from `timers` (a test's clock) or are the program's own.
    explicit frmChordWizard(MidiOutput& midi, ToolTimerFactory* timers = nullptr,
                            QWidget* parent = nullptr);
    ~frmChordWizard() override;

    ChordManager& Manager() { return *manager_; }
    const ChordManagerTexts& Texts() const { return texts_; }

    // The public operation the new-chord-type dialog saves through.
    bool SaveChordType(const QString& nTitle, const QString& ntoSave);

    // Controls, by their given names.
    QLabel* imgLogo;
    QLabel* lblHeading;
    QLabel* lblTitle;
    std::array<std::array<DotShape*, DotRows>, StringCount> shp{}; // shpLowe .. shpE
    std::array<QLabel*, StaffImageCount> staffImages{};            // mnE .. mnDs
    std::array<QLabel*, StringCount> tabLabels{}; // tbLowe, tbA, tbD, tbG, TbB, tbE
    StrumImage* Image3;
    std::array<QFrame*, StringCount>
        strumLines{}; // low E first: Line8, Line7, Line6, Line5, Line2, Line1
    QLabel* lblStrum;
    QWidget* picAdder;
    QToolButton *Image10, *Image6, *Image5, *Image7, *Image8, *Image9;
    QLabel* Label10;
    QTabWidget* SSTab1;
    QListWidget* lstKeys;
    QListWidget* lstTypes;
    std::array<QCheckBox*, 12> chkKey{};
    QWidget* intervalPanel;
    std::array<QCheckBox*, IntervalCount> cCheck{};
    QScrollBar* VScroll1;
    QPushButton* Command3;
    QPushButton* Command1;
    QLineEdit* txt_Find;
    QListWidget* lst_Chords;
    QToolButton* cmd_Delete;
    std::array<QLineEdit*, StringCount> fretBoxes{}; // low E first: txt_addcrdL .. txt_addcrde
    std::array<std::array<DotShape*, 8>, StringCount> shp2{};
    QLineEdit* txt_NewChordName;
    QToolButton* Command2;
    QCheckBox* chkPlayNow;
    QCheckBox* chkNotebyNote;
    QComboBox* Combo1;
    QComboBox* lstView;
    QSlider* nbnSlider;
    // The list rules over the five lists and boxes above.
    std::unique_ptr<VbList> keyList, typeList, chordList;
    std::unique_ptr<VbCombo> styleCombo, viewCombo;

    // Handlers with their given names, for the controls and for tests.
    void lstKeys_Click();
    void lstTypes_Click();
    void Combo1_Click();
    void lstView_Click();
    void VScroll1_Change();
    void Command1_Click();
    void Command3_Click();
    void lst_Chords_Click();
    void cmd_Delete_Click();
    void Command2_Click();
    void Image10_Click();
    void Image6_Click();

private:
    void Build();
    void LoadLanguage();
    void Render();
    void RenderLists();
    void Form_Unload() override;

    std::unique_ptr<ToolTimerFactory> ownTimers_;
    std::unique_ptr<ChordManager> manager_;
    ChordManagerTexts texts_;
};

class MainHost;
// The Tools menu's "&Chord Manager" and the fretboard's double click: a fresh window each time,
// shown modally with the main window as owner.
void ShowChordManager(MainHost& host);
