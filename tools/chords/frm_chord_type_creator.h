#pragma once
// The new-chord-type dialog: tick the intervals, name the type, save it through the chord
// manager.
#include "tools/chords/chord_calculator.h"
#include "tools/chords/chord_texts.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class frmChordTypeCreator : public QDialog {
    Q_OBJECT
public:
    explicit frmChordTypeCreator(QWidget* parent = nullptr);

    // The chord manager's SaveChordType; it shows its own failure message.
    std::function<void(const QString& name, const QString& mask)> Save;

    // The mask of the boxes, "0" or "1" for boxes 0 to 21.
    QString Mask() const;

    QLabel* imgLogo;
    QLabel* lblHeading;
    QLabel* lblInstruction;
    QLabel* lblName;
    std::array<QCheckBox*, IntervalCount> cCheck{};
    QLineEdit* txtName;
    QToolButton* Command1;
    QToolButton* Command2;

    void Command1_Click();
    void Command2_Click();
};
