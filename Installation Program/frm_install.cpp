/*
 * Runs the installation on the interface thread, started by a timer so that the page can appear
 * first. Progress comes back through a callback into the text box, and the failures are kept for
 * whoever asks. "Finish" becomes available only once the run has returned.
 */
#include "Installation Program/frm_install.h"

#include "Installation Program/frm_options.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace installer {

frmInstall::frmInstall(QWidget* owner, const WizardState& state, frmOptions& options,
                       InstallContext context)
    : WizardPage(owner, "Quillfret is now being installed. Please wait."), Timer1(100, true),
      state_(state), options_(options), context_(std::move(context)) {
    txtOutPut = new QPlainTextEdit(this);
    txtOutPut->setReadOnly(true);
    txtOutPut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutPut->setBackgroundRole(QPalette::Button);
    txtOutPut->setGeometry(Px(240), Px(960), width() - 2 * Px(240), Px(2400));
    Command1->setText("Finish");
    Command1->setEnabled(false);
    Timer1.Timer = [this] { Timer1_Timer(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmInstall::Timer1_Timer() {
    // Switched off before the work starts, so a further tick cannot start a second installation.
    Timer1.SetEnabled(false);
    Install();
}

void frmInstall::AddProgressLine(const QString& text) {
    // output_ keeps the text with its original line ends; only the copy for the box is converted.
    output_ += text + NewLine;
    QString shown = output_;
    shown.replace("\r\n", "\n");
    txtOutPut->setPlainText(shown);
    // Setting the whole text anew resets the scroll position, so the view is moved to the newest
    // line each time.
    txtOutPut->verticalScrollBar()->setValue(txtOutPut->verticalScrollBar()->maximum());
    // The installation keeps the thread until it ends: show each line now.
    txtOutPut->repaint();
}

void frmInstall::Install() {
    int language = options_.LanguageListIndex();
    // The qualifier is needed because the member of the same name hides the free function.
    // `language` may come back changed, and the list is then updated to match.
    failures_ = installer::Install(state_, language, context_,
                                   [this](const QString& line) { AddProgressLine(line); });
    if (language != options_.LanguageListIndex())
        options_.SetLanguageListIndex(language);
    finished_ = true;
    Command1->setEnabled(true);
}

void frmInstall::Command1_Click() {
    // Hidden first, because the callback set by frmGradient schedules this page for deletion.
    hide();
    if (ShowNext)
        ShowNext();
}

void frmInstall::CloseRequested() {
    if (finished_)
        Command1_Click();
}

} // namespace installer
