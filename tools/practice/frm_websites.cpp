#include "tools/practice/frm_websites.h"

#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/msgbox.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/window_place.h"
#include "tools/practice/practice_widgets.h"
#include "tools/practice/website_entries.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>

frmWebsites::frmWebsites(QWidget* parent) : QDialog(parent) {
    CentreOnScreen(this);
    Build();
    LoadLanguage();
    PlaceCaptions();
    EnsureSitesFolder();
    sitesList->SetPath(SitesFolder());
}

frmWebsites::~frmWebsites() = default;

void frmWebsites::Build() {
    setObjectName("frmWebsites");
    const int width = 440;
    setFixedSize(width, 450);
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("Quillfret - Website Manager");
    NewHeaderBand(this, width, 56);
    imgLogo = new QLabel(this);
    imgLogo->setGeometry(0, 0, Px(3000), 56);
    imgLogo->setPixmap(MainLogo());

    // One row for each box of the entry, their captions in one column.
    Label26 = NewLabel(this, "URL:" + QString(67, u' ') + "Entry Name:", QRect(8, 66, 80, 20));
    siteURL = new QLineEdit("http://", this);
    siteURL->setObjectName("siteURL");
    siteURL->setGeometry(90, 66, width - 98, 22);
    Label1 = NewLabel(this, "Entry Name:", QRect(8, 96, 80, 20));
    siteName = new QLineEdit("New Site", this);
    siteName->setObjectName("siteName");
    siteName->setGeometry(90, 96, 160, 22);
    Label2 = NewLabel(this, "Description:", QRect(8, 126, 80, 20));
    txtDesc = new QLineEdit("This website is", this);
    txtDesc->setObjectName("txtDesc");
    txtDesc->setMaxLength(255);
    txtDesc->setGeometry(90, 126, 306, 22);
    // A pasted line end would break the entry's two-line file.
    connect(txtDesc, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString one = OneLineDescription(text);
        if (one != text)
            txtDesc->setText(one);
    });
    Command1 = new QToolButton(this);
    Command1->setObjectName("Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command1->setGeometry(402, 124, 28, 26);
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, 158, width - 16, 4);

    sitesListWidget = new QListWidget(this);
    sitesListWidget->setObjectName("sitesList");
    sitesListWidget->setGeometry(8, 170, width - 16, 170);
    sitesList = std::make_unique<VbFileList>(sitesListWidget);
    sitesList->Click = [this] { sitesList_Click(); };
    lblDesc = NewLabel(this, QString(), QRect(8, 346, width - 16, 48));
    lblDesc->setObjectName("lblDesc");
    lblDesc->setWordWrap(true);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SiteLoader = new QLineEdit(" ", this);
    SiteLoader->setObjectName("SiteLoader");
    SiteLoader->setGeometry(8, 402, width - 84, 22);
    Command3 = new QToolButton(this);
    Command3->setObjectName("Command3");
    Command3->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command3->setGeometry(width - 70, 400, 28, 26);
    connect(Command3, &QToolButton::clicked, this, [this] { Command3_Click(); });
    Command2 = new QToolButton(this);
    Command2->setObjectName("Command2");
    Command2->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Command2->setGeometry(width - 38, 400, 28, 26);
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
}

void frmWebsites::PlaceCaptions() {
    FitCaptionColumn({{Label1, {siteName}}, {Label2, {txtDesc}}});
    // The address row follows the column; its caption is left out of the measure, as its
    // built-in text is far wider than the part that shows.
    Label26->resize(Label2->width(), Label26->height());
    siteURL->setGeometry(
        QRect(QPoint(txtDesc->x(), siteURL->y()), siteURL->geometry().bottomRight()));
}

void frmWebsites::LoadLanguage() {
    ApplyLanguageBlock(319, 4, [this](int line, const QString& text) {
        switch (line) {
        case 319:
            setWindowTitle("Quillfret - " + text);
            break;
        case 320:
            Label26->setText(text);
            break;
        case 321:
            Label1->setText(text);
            break;
        case 322:
            siteName->setText(text);
            break;
        }
    });
}

void frmWebsites::Command1_Click() {
    SiteLoader->setText(siteURL->text());
    const Outcome saved = SaveSite(siteName->text(), siteURL->text(), txtDesc->text());
    if (!saved) {
        MsgBox(saved.error, vbExclamation, "Error");
        return;
    }
    sitesList->Refresh();
}

void frmWebsites::sitesList_Click() {
    const SiteEntry entry = ReadSite(sitesList->FileName());
    SiteLoader->setText(entry.address);
    lblDesc->setText(entry.description);
}

void frmWebsites::Command2_Click() {
    sitesList_Click();
    OpenSiteAddress(SiteLoader->text());
}

void frmWebsites::Command3_Click() {
    if (const Outcome deleted = DeleteSite(sitesList->FileName()); !deleted)
        MsgBox(deleted.error, vbExclamation, "Error");
    sitesList->Refresh();
    SiteLoader->clear();
}

void ShowWebsites(MainHost& host) {
    frmWebsites window(host.Window());
    window.exec();
}
