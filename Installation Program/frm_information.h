#pragma once
// The closing window; "Close Installer" ends the program.
#include <QDialog>

class QLabel;
class QPushButton;

namespace installer {

class frmInformation : public QDialog {
    Q_OBJECT
public:
    explicit frmInformation(QWidget* owner);

    QLabel* Label4;
    QPushButton* Command1;

    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { Command1_Click(); }
};

} // namespace installer
