#include "Installation Program/wizard_page.h"

#include "platform/msgbox.h"
#include "platform/title_bar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace installer {
namespace {
std::function<void(int)>& End() {
    static std::function<void(int)> end;
    return end;
}
} // namespace

void SetProgramEnd(std::function<void(int)> end) {
    End() = std::move(end);
}

void EndProgram(int code) {
    if (End())
        End()(code);
    else
        QCoreApplication::exit(code);
}

bool ConfirmCancel() {
    if (MsgBox("Are you sure you want to cancel the installation?", vbYesNo | vbQuestion,
               SetupTitle) != vbYes)
        return false;
    EndProgram(0);
    return true;
}

QPixmap InstallerIcon() {
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 51, 153));
    painter.setPen(QPen(QColor(0, 153, 204), 2));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(QPen(Qt::white, 1.5));
    for (int s = 0; s < 6; ++s) // six strings
        painter.drawLine(QPointF(6, 7 + s * 3.6), QPointF(26, 7 + s * 3.6));
    painter.setBrush(QColor(255, 204, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(18, 17), 5, 5);
    return icon;
}

WizardPage::WizardPage(QWidget* owner, const QString& prompt) : QDialog(owner) {
    setWindowTitle(SetupTitle);
    UseFixedTitleBar(this, CloseBox::None);
    setFixedSize(Px(5115), Px(3960));
    setModal(true);

    // The band starts above the client area, so that about 855 of its 975 twips show.
    auto* band = new QFrame(this);
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Window);
    band->setGeometry(0, 0, width(), Px(855));
    auto* icon = new QLabel(band);
    icon->setPixmap(InstallerIcon());
    icon->setGeometry(Px(240), Px(240 - 120), 32, 32);
    Label1 = new QLabel(prompt, band);
    QFont promptFont = font();
    promptFont.setPointSizeF(9);
    Label1->setFont(promptFont);
    Label1->setWordWrap(true);
    Label1->setGeometry(Px(840), Px(240 - 120), width() - Px(840) - Px(120), Px(735));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, Px(855), width(), 2);

    Command1 = new QPushButton(this);
    Command1->setGeometry(Px(3480), Px(3480), Px(1455), Px(375));
}

QPushButton* WizardPage::AddCancelButton() {
    auto* button = new QPushButton("Cancel", this);
    button->setGeometry(Px(120), Px(3480), Px(1455), Px(375));
    return button;
}

void WizardPage::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseRequested();
}

void WizardPage::reject() {
    CloseRequested();
}

} // namespace installer
