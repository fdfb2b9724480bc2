#include "shell/frm_file_properties.h"

#include "document/score_model.h"
#include "document/tempo.h"
#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/button_rule.h"
#include "platform/title_bar.h"
#include "platform/window_place.h"
#include "shell/artwork.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextCursor>

namespace {
// Line breaks as the document keeps them (CR LF) and as the notes box shows them (LF).
QString ToBox(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}
QString FromBox(QString text) {
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}
} // namespace

frmFileProperties::frmFileProperties(QWidget* owner) : QDialog(owner), host_(Main()) {
    UseFixedTitleBar(this, CloseBox::Shown);
    setWindowTitle("File Properties");
    setFixedSize(360, 330);

    imgLogo = new QLabel(this);
    imgLogo->setGeometry(12, 12, 48, 48);

    Frame2 = new QGroupBox("File Information", this);
    Frame2->setGeometry(72, 8, 276, 196);
    Label1 = new QLabel("Title of the Score:", Frame2);
    Label1->setGeometry(10, 20, 256, 16);
    txtTitle = new QLineEdit(Frame2);
    txtTitle->setGeometry(10, 38, 256, 22);
    Label2 = new QLabel("Original Author:", Frame2);
    Label2->setGeometry(10, 64, 256, 16);
    txtAuthor = new QLineEdit(Frame2);
    txtAuthor->setGeometry(10, 82, 256, 22);
    Label3 = new QLabel("Additional Notes:", Frame2);
    Label3->setGeometry(10, 108, 256, 16);
    txtNotes = new QPlainTextEdit(Frame2);
    txtNotes->setGeometry(10, 126, 256, 60);
    txtNotes->setTabChangesFocus(true);

    Label4 = new QLabel("Speed:", this);
    Label4->setGeometry(12, 214, 60, 20);
    sldSpeed = new QSlider(Qt::Horizontal, this);
    sldSpeed->setGeometry(72, 212, 276, 24);
    sldSpeed->setRange(MinTempo, MaxTempo);
    sldSpeed->setPageStep(5);
    sldSpeed->setSingleStep(1);
    sldSpeed->setValue(480);
    chkSpeedBoost = new QCheckBox("Double Time", this);
    chkSpeedBoost->setGeometry(72, 242, 276, 20);
    chkReverb = new QCheckBox("Prevent Reverberations", this);
    chkReverb->setGeometry(72, 266, 276, 20);
    chkReverb->setChecked(true);
    Command1 = new QPushButton("Done", this);
    Command1->setGeometry(268, 296, 80, 26);
    SetDefaultButton(Command1);

    // Limits apply to typing only: text a file brought in is shown whole.
    connect(txtTitle, &QLineEdit::textEdited, this,
            [this](const QString& now) { LimitLine(txtTitle, TitleLimit, &titleBefore_, now); });
    connect(txtAuthor, &QLineEdit::textEdited, this,
            [this](const QString& now) { LimitLine(txtAuthor, AuthorLimit, &authorBefore_, now); });
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmFileProperties::LimitNotes);
    connect(sldSpeed, &QSlider::valueChanged, this, [this](int value) {
        sldSpeed->setToolTip(QString::number(value));
        if (!filling_)
            speedMoved_ = true;
    });
    connect(Command1, &QPushButton::clicked, this, &frmFileProperties::Command1_Click);

    // Filled once per showing: refilling on activation would throw away what was typed
    // whenever the user switched to another program and back.
    Fill();
    CentreOnScreen(this);
}

frmFileProperties::~frmFileProperties() {
    if (!writtenBack_)
        WriteBack();
}

void frmFileProperties::LoadLanguage() {
    const QStringList lines = LanguageBlock(221, 9);
    auto caption = [&](int line, auto* control) {
        if (line - 221 < lines.size())
            control->setText(lines[line - 221]);
    };
    if (!lines.isEmpty())
        setWindowTitle(lines[0]);
    if (lines.size() > 1)
        Frame2->setTitle(lines[1]);
    caption(223, Label1);
    caption(224, Label2);
    caption(225, Label3);
    caption(226, Label4);
    caption(227, chkSpeedBoost);
    caption(228, chkReverb);
    caption(229, Command1);
}

void frmFileProperties::Fill() {
    if (!host_)
        return;
    const ScoreDocument& doc = host_->Doc();
    filling_ = true;
    LoadLanguage();
    imgLogo->setPixmap(QuillfretLogo(48));
    txtTitle->setText(doc.flTitle);
    txtAuthor->setText(doc.flAuthor);
    titleBefore_ = txtTitle->text();
    authorBefore_ = txtAuthor->text();
    sldSpeed->setValue(doc.flSpeed);
    chkSpeedBoost->setChecked(doc.flBoost);
    txtNotes->setPlainText(ToBox(doc.flNotes));
    notesBefore_ = txtNotes->toPlainText();
    chkReverb->setChecked(doc.flreverb != 0);
    filledSpeed_ = doc.flSpeed;
    speedMoved_ = false;
    sldSpeed->setToolTip(QString::number(sldSpeed->value()));
    filling_ = false;
}

void frmFileProperties::WriteBack() {
    writtenBack_ = true;
    // At the main window's own end the document is already gone.
    if (!host_ || Main() != host_)
        return;
    ScoreDocument& doc = host_->Doc();
    doc.flTitle = txtTitle->text();
    doc.flAuthor = txtAuthor->text();
    doc.flSpeed = speedMoved_ ? sldSpeed->value() : filledSpeed_;
    doc.flBoost = chkSpeedBoost->isChecked();
    doc.flNotes = FromBox(txtNotes->toPlainText());
    doc.flreverb = chkReverb->isChecked() ? 1 : 0;
}

void frmFileProperties::Command1_Click() {
    WriteBack();
    accept();
    if (host_ && Main() == host_)
        host_->refreshdrawing();
}

void frmFileProperties::LimitLine(QLineEdit* box, int limit, QString* before, const QString& now) {
    // What was typed or pasted beyond the limit is cut at the cursor; a text that was longer
    // already may still be shortened.
    const qsizetype excess = now.size() - std::max<qsizetype>(limit, before->size());
    if (excess > 0) {
        const int cursor = box->cursorPosition();
        const qsizetype from = std::max<qsizetype>(0, cursor - excess);
        QString cut = now;
        cut.remove(from, excess);
        box->setText(cut);
        box->setCursorPosition(int(from));
    }
    *before = box->text();
}

void frmFileProperties::LimitNotes() {
    if (filling_)
        return;
    const QString now = txtNotes->toPlainText();
    const qsizetype excess = now.size() - std::max<qsizetype>(NotesLimit, notesBefore_.size());
    if (excess > 0) {
        filling_ = true;
        QTextCursor cursor = txtNotes->textCursor();
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(excess));
        cursor.removeSelectedText();
        txtNotes->setTextCursor(cursor);
        filling_ = false;
    }
    notesBefore_ = txtNotes->toPlainText();
}
