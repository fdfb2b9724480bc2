#pragma once
// What the wizard's windows share: the page frame with its header band, the installer's picture,
// the cancel question and the end of the program.
#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;
class QPushButton;

namespace installer {

inline constexpr const char* SetupTitle = "Quillfret 3.0 Setup";

// Twips of the designed layout to pixels at 96 dots per inch.
constexpr int Px(int twips) {
    return twips / 15;
}

// Ends the program with an exit code; tests put their own in place (nullptr restores exit).
void EndProgram(int code);
void SetProgramEnd(std::function<void(int)> end);

// "Are you sure you want to cancel the installation?"; Yes ends the program. Returns whether
// it ended.
bool ConfirmCancel();

// The installer's own picture, drawn here so the program needs no file beside it.
QPixmap InstallerIcon();

// A page of 5115 x 3960 twips under a header band with the icon and the page's prompt. A close
// from the window manager is the page's CloseRequested (the pages have no control menu, and
// closing one would leave the full-screen backdrop with no way out).
class WizardPage : public QDialog {
    Q_OBJECT
public:
    WizardPage(QWidget* owner, const QString& prompt);

    QLabel* Label1;
    QPushButton* Command1; // "Next >" or "Finish" at the bottom right

protected:
    QPushButton* AddCancelButton();
    virtual void CloseRequested() = 0;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // the same as a close, never a bare hide
};

} // namespace installer
