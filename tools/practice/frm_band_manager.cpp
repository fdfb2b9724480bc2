#include "tools/practice/frm_band_manager.h"

#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/msgbox.h"
#include "platform/shell_open.h"
#include "platform/title_bar.h"
#include "platform/window_place.h"
#include "tools/practice/gig_diary.h"
#include "tools/practice/practice_widgets.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int Width = 560, PageTop = 104, PageHeight = 330;

// A plain-text box has no limit of its own: typing beyond it is cut back.
void LimitLength(QPlainTextEdit* box, int limit) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() <= limit)
            return;
        QTextCursor cursor = box->textCursor();
        const int position = std::min<int>(cursor.position(), limit);
        box->setPlainText(text.left(limit));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

QLineEdit* NewLine(QWidget* parent, const QString& name, int limit, const QRect& place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    box->setGeometry(place);
    return box;
}

QPlainTextEdit* NewText(QWidget* parent, const QString& name, int limit, const QRect& place) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LimitLength(box, limit);
    return box;
}
} // namespace

frmBandManager::frmBandManager(QWidget* parent, std::function<QDate()> today)
    : UnloadOnceDialog(parent),
      today_(today ? std::move(today) : [] { return QDate::currentDate(); }) {
    CentreOnScreen(this);
    Build();
    Form_Load();
}

frmBandManager::~frmBandManager() {
    UnloadOnce();
}

void frmBandManager::Build() {
    setObjectName("frmBandManager");
    setFixedSize(Width, PageTop + PageHeight + 10);
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("Quillfret - Band Manager");

    auto* header = new QWidget(this);
    header->setGeometry(0, 0, Width, 60);
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    header->setPalette(p);
    imgLogo = new QLabel(header);
    imgLogo->setGeometry(0, 0, Px(3000), 60);
    imgLogo->setPixmap(MainLogo());
    Label12 = NewLabel(header, "Band Manager", QRect(200, 6, Width - 216, 24), true);
    Label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = Label12->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    Label12->setFont(big);
    Label10 = NewLabel(header, QString(), QRect(200, 32, Width - 216, 20));
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const char* captions[3] = {"Members", "Gig Log ", "Band Details"};
    for (int k = 0; k < 3; ++k) {
        auto* button = new QRadioButton(captions[k], this);
        button->setObjectName(QString("mnuOption%1").arg(k));
        button->setGeometry(12 + k * 140, 70, 130, 24);
        connect(button, &QRadioButton::clicked, this, [this, k] { mnuOption_Click(k); });
        mnuOption[k] = button;
    }

    const QRect page(8, PageTop, Width - 16, PageHeight);
    picBANDDETAILS = new QWidget(this);
    picBANDDETAILS->setObjectName("picBANDDETAILS");
    picBANDDETAILS->setGeometry(page);
    Label7 = NewLabel(picBANDDETAILS, "Name of Band:", QRect(8, 8, 140, 22));
    txtBandName = NewLine(picBANDDETAILS, "txtBandName", 30, QRect(150, 8, 250, 22));
    txtBandName->setText("<New Band>");
    connect(txtBandName, &QLineEdit::textChanged, this,
            [this](const QString& text) { Label10->setText(text); });
    Label8 = NewLabel(picBANDDETAILS, "Number of Members:", QRect(8, 40, 140, 22));
    sldMembers = new QSlider(Qt::Horizontal, picBANDDETAILS);
    sldMembers->setObjectName("sldMembers");
    sldMembers->setRange(1, BandMembers);
    sldMembers->setSingleStep(1);
    sldMembers->setPageStep(1);
    sldMembers->setTickPosition(QSlider::TicksBelow);
    sldMembers->setTickInterval(1);
    sldMembers->setValue(1);
    sldMembers->setGeometry(150, 36, 200, 30);
    connect(sldMembers, &QSlider::valueChanged, this, [this] { sldMembers_Click(); });
    Label9 = NewLabel(picBANDDETAILS, "Additional Details:", QRect(8, 76, 140, 22));
    txtBandDetails = NewText(picBANDDETAILS, "txtBandDetails", 1000,
                             QRect(8, 100, page.width() - 16, page.height() - 108));

    tbMembers = new QTabWidget(this);
    tbMembers->setObjectName("tbMembers");
    tbMembers->setGeometry(page);
    for (int i = 0; i < BandMembers; ++i) {
        auto* tab = new QWidget;
        MemberTab& m = member[i];
        const QString n = QString::number(i);
        m.label1 = NewLabel(tab, "Member Name:", QRect(8, 8, 120, 22));
        m.txtMemberName = NewLine(tab, "txtMemberName" + n, 20, QRect(130, 8, 200, 22));
        m.txtMemberName->setText("Member 1");
        m.Label2 = NewLabel(tab, "Address:", QRect(8, 36, 120, 22));
        m.txtMemberAddress = NewText(tab, "txtMemberAddress" + n, 500, QRect(130, 36, 390, 60));
        m.txtMemberAddress->setPlainText("<none specified>");
        m.Label3 = NewLabel(tab, "Telephone:", QRect(8, 104, 120, 22));
        m.txtMemberTelephone = NewLine(tab, "txtMemberTelephone" + n, 20, QRect(130, 104, 200, 22));
        m.txtMemberTelephone->setText("<none specified>");
        m.Label4 = NewLabel(tab, "E-Mail Address:", QRect(8, 132, 120, 22));
        m.txtMemberEmail = NewLine(tab, "txtMemberEmail" + n, 50, QRect(130, 132, 356, 22));
        m.txtMemberEmail->setText("<none specified>");
        m.sndEmail = new QToolButton(tab);
        m.sndEmail->setObjectName("sndEmail" + n);
        m.sndEmail->setIcon(tab->style()->standardIcon(QStyle::SP_ArrowRight));
        m.sndEmail->setGeometry(492, 130, 28, 26);
        connect(m.sndEmail, &QToolButton::clicked, this, [this, i] { sndEmail_Click(i); });
        m.Label5 = NewLabel(tab, "Instrument Played:", QRect(8, 160, 120, 22));
        m.txtMemberInstrument =
            NewLine(tab, "txtMemberInstrument" + n, 50, QRect(130, 160, 390, 22));
        m.txtMemberInstrument->setText("<none specified>");
        m.Label6 = NewLabel(tab, "Equipment Owned:", QRect(8, 188, 120, 22));
        m.txtMemberEquipment =
            NewText(tab, "txtMemberEquipment" + n, 1000, QRect(130, 188, 390, 100));
        m.txtMemberEquipment->setPlainText("<none specified>");
        tbMembers->addTab(tab, "Member " + QString::number(i + 1));
        connect(m.txtMemberName, &QLineEdit::textChanged, this,
                [this, i](const QString& text) { tbMembers->setTabText(i, text); });
    }
    tbMembers->hide();

    BuildGigPage();
    picGigs->setGeometry(page);
    picGigs->hide();
    mnuOption[2]->setChecked(true);
}

void frmBandManager::BuildGigPage() {
    picGigs = new QWidget(this);
    picGigs->setObjectName("picGigs");
    Label13 = NewLabel(picGigs, "Gig Log:", QRect(8, 4, 180, 20), true);
    File1Widget = new QListWidget(picGigs);
    File1Widget->setObjectName("File1");
    File1Widget->setGeometry(8, 26, 220, 260);
    File1 = std::make_unique<VbFileList>(File1Widget);
    connect(File1Widget, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    Label14 = NewLabel(picGigs, "Double Click to display Details.", QRect(8, 290, 190, 20));
    Command1 = new QToolButton(picGigs);
    Command1->setObjectName("Command1");
    Command1->setToolTip("Delete Selected Gig");
    Command1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command1->setGeometry(200, 288, 28, 26);
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });

    Frame1 = new QGroupBox("Gig Addition Manager", picGigs);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(240, 4, 296, 316);
    Label17 = NewLabel(Frame1, "Gig Name / Venue:", QRect(10, 24, 120, 22));
    txtname = NewLine(Frame1, "txtname", 15, QRect(130, 24, 156, 22));
    Label19 = NewLabel(Frame1, "Date:", QRect(10, 54, 120, 22));
    txtmonth = NewLine(Frame1, "txtmonth", 2, QRect(130, 54, 30, 22));
    txtday = NewLine(Frame1, "txtday", 2, QRect(164, 54, 30, 22));
    txtyear = NewLine(Frame1, "txtyear", 4, QRect(198, 54, 48, 22));
    for (QLineEdit* box : {txtmonth, txtday, txtyear})
        box->setAlignment(Qt::AlignCenter);
    txtmonth->setText("01");
    txtday->setText("01");
    txtyear->setText("2002");
    Label11 = NewLabel(Frame1, "(Format = MM DD YYYY)", QRect(130, 78, 156, 18));
    Label18 = NewLabel(Frame1, "Additional notes:", QRect(10, 100, 200, 22));
    txtmemo = NewText(Frame1, "txtmemo", 2000, QRect(10, 124, 276, 150));
    txtmemo->setPlainText(" ");
    Command6 = new QToolButton(Frame1);
    Command6->setObjectName("Command6");
    Command6->setToolTip("Save this Gig");
    Command6->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command6->setGeometry(258, 280, 28, 26);
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
}

void frmBandManager::LoadLanguage() {
    ApplyLanguageBlock(118, 28, [this](int line, const QString& text) {
        if (line >= 119 && line <= 124) {
            tbMembers->setTabText(line - 119, text);
            return;
        }
        if (line >= 125 && line <= 130) {
            for (MemberTab& m : member) {
                QLabel* labels[] = {m.label1, m.Label2, m.Label3, m.Label4, m.Label5, m.Label6};
                labels[line - 125]->setText(text);
            }
            return;
        }
        switch (line) {
        case 118:
            setWindowTitle("Quillfret - " + text);
            Label12->setText(text);
            break;
        case 131:
            strNoneSpecified = text;
            break;
        case 132:
            mnuOption[1]->setText(text);
            Label13->setText(mnuOption[1]->text());
            break;
        case 133:
            mnuOption[2]->setText(text);
            break;
        case 134:
            mnuOption[0]->setText(text);
            break;
        case 136:
            Frame1->setTitle(text);
            break;
        case 137:
            Label17->setText(text);
            break;
        case 138:
            Label19->setText(text);
            break;
        case 139:
            Label18->setText(text);
            break;
        case 140:
            Label7->setText(text);
            break;
        case 141:
            Label8->setText(text);
            break;
        case 142:
            Label9->setText(text);
            break;
        case 143:
            strGigNotSaved = text;
            break;
        case 144:
            strNewBand = text;
            break;
        case 145:
            Label14->setText(text);
            break;
        }
    });
}

void frmBandManager::Form_Load() {
    LoadLanguage();
    PrepareGigPage();
    BandDefaults defaults{strNewBand, strNoneSpecified, {}};
    for (int i = 0; i < BandMembers; ++i)
        defaults.tabNames[i] = tbMembers->tabText(i);
    const BandDetails band = LoadBand(defaults);
    txtBandName->setText(band.bandName);
    txtBandDetails->setPlainText(band.bandDetails);
    {
        const QSignalBlocker quiet(sldMembers);
        sldMembers->setValue(band.members);
    }
    for (int i = 0; i < BandMembers; ++i) {
        const BandMember& m = band.member[i];
        member[i].txtMemberName->setText(m.name);
        member[i].txtMemberAddress->setPlainText(m.address);
        member[i].txtMemberTelephone->setText(m.telephone);
        member[i].txtMemberEmail->setText(m.email);
        member[i].txtMemberInstrument->setText(m.instrument);
        member[i].txtMemberEquipment->setPlainText(m.equipment);
    }
    sldMembers_Click();
}

void frmBandManager::Form_Unload() {
    BandDetails band;
    band.bandName = txtBandName->text();
    band.bandDetails = txtBandDetails->toPlainText();
    band.members = sldMembers->value();
    for (int i = 0; i < BandMembers; ++i) {
        const MemberTab& m = member[i];
        band.member[i] = {m.txtMemberName->text(),       m.txtMemberAddress->toPlainText(),
                          m.txtMemberTelephone->text(),  m.txtMemberEmail->text(),
                          m.txtMemberInstrument->text(), m.txtMemberEquipment->toPlainText()};
    }
    SaveBand(band);
}

void frmBandManager::mnuOption_Click(int index) {
    picBANDDETAILS->hide();
    tbMembers->hide();
    picGigs->hide();
    if (index == 2)
        picBANDDETAILS->show();
    else if (index == 0)
        tbMembers->show();
    else if (index == 1)
        picGigs->show();
    mnuOption[index]->setChecked(true);
    Label10->setText(txtBandName->text());
}

void frmBandManager::sldMembers_Click() {
    tbMembers->setCurrentIndex(0);
    const int count = sldMembers->value();
    for (int i = 0; i < BandMembers; ++i)
        tbMembers->setTabEnabled(i, i < count);
}

void frmBandManager::sndEmail_Click(int index) {
    ShellOpen("mailto:" + member[index].txtMemberEmail->text());
}

void frmBandManager::PrepareGigPage() {
    const GigDate date = PaddedDate(today_());
    txtmonth->setText(date.month);
    txtday->setText(date.day);
    txtyear->setText(date.year);
    EnsureGigsFolder();
    File1->SetPath(GigsFolder());
}

void frmBandManager::Command6_Click() {
    const QString name =
        GigFileName(txtmonth->text(), txtday->text(), txtyear->text(), txtname->text());
    const Outcome saved = SaveGig(name, txtmemo->toPlainText(), strGigNotSaved);
    if (!saved) {
        MsgBox(saved.error, vbInformation);
        return;
    }
    File1->Refresh();
    PrepareGigPage();
    txtname->clear();
    txtmemo->clear();
}

void frmBandManager::File1_DblClick() {
    if (File1->ListIndex() < 0)
        return;
    const GigShown shown = ShowGig(File1->FileName());
    MsgBox(shown.text, vbInformation, shown.title);
}

void frmBandManager::Command1_Click() {
    if (const Outcome deleted = DeleteGig(File1->FileName()); !deleted)
        MsgBox(deleted.error, vbExclamation);
    File1->Refresh();
}

void ShowBandManager(MainHost& host) {
    frmBandManager window(host.Window());
    window.exec();
}
