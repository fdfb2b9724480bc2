/*
 * Shows the thank-you text and ends the program. The button, a window close and the dialog's
 * reject, which Escape triggers, all meet in Command1_Click, so there is one way out.
 */
#include "Installation Program/frm_information.h"

#include "Installation Program/wizard_page.h"
#include "platform/shell_open.h"
#include "platform/title_bar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace installer {

frmInformation::frmInformation(QWidget* owner) : QDialog(owner) {
    setWindowTitle("Installation Complete");
    UseFixedTitleBar(this, CloseBox::None);
    // The size has to be fixed before the children are placed, because their positions are worked
    // out from width() and height().
    setFixedSize(Px(6660), Px(2985));
    setModal(true);
    auto* icon = new QLabel(this);
    icon->setPixmap(InstallerIcon());
    icon->setGeometry(Px(240), Px(240), 32, 32);
    // A word joiner after each "/" keeps the wrapping from breaking the address there.
    QString address = QLatin1String(WebSite) + QLatin1Char('/');
    // The label's text therefore holds invisible characters and does not compare equal to one
    // built from the plain WebSite value.
    address.replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
    Label4 = new QLabel(QStringLiteral("Thanks again for downloading the program, and we hope you "
                                       "enjoy it. News, lessons and new versions are waiting for "
                                       "you at %1.")
                            .arg(address),
                        this);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setGeometry(Px(960), Px(240), width() - Px(960) - Px(240), Px(1800));
    Command1 = new QPushButton("Close Installer", this);
    Command1->setGeometry(width() - Px(240) - Px(1815), height() - Px(240) - Px(375), Px(1815),
                          Px(375));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmInformation::Command1_Click() {
    EndProgram(0);
}

void frmInformation::closeEvent(QCloseEvent* event) {
    // Refusing the event keeps the dialog from being hidden on its own; ending the program is left
    // to Command1_Click.
    event->ignore();
    Command1_Click();
}

} // namespace installer
