#pragma once
// Page 3: runs the installation once, shortly after it shows, and lists each stage.
#include "Installation Program/install_steps.h"
#include "Installation Program/wizard_page.h"
#include "platform/vb_timer.h"

class QPlainTextEdit;

namespace installer {

class frmOptions;

class frmInstall : public WizardPage {
    Q_OBJECT
public:
    frmInstall(QWidget* owner, const WizardState& state, frmOptions& options,
               InstallContext context);

    QPlainTextEdit* txtOutPut;
    VbTimer Timer1;
    // The separator after each progress line, as the hidden txtNewLine holds it.
    static constexpr const char* NewLine = " \r\n \r\n";

    // The progress box's text as the installation wrote it (the box shows it with "\n").
    const QString& Output() const { return output_; }
    bool Finished() const { return finished_; }
    const std::vector<InstallFailure>& Failures() const { return failures_; }

    void Timer1_Timer();
    void AddProgressLine(const QString& text);
    void Install();
    void Command1_Click();

    std::function<void()> ShowNext;

protected:
    // No way to close the page while the installation runs; afterwards a close is "Finish".
    void CloseRequested() override;

private:
    const WizardState& state_;
    frmOptions& options_;
    InstallContext context_;
    QString output_;
    bool finished_ = false;
    std::vector<InstallFailure> failures_;
};

} // namespace installer
