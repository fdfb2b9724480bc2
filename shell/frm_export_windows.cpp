#include "shell/frm_export_windows.h"

#include "document/ascii_export.h"
#include "document/score_model.h"
#include "language/language_file.h"
#include "platform/atomic_write.h"
#include "platform/button_rule.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/vb_list.h"
#include "platform/window_place.h"
#include "sound/midi_export.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {
const QString AppTitle = QStringLiteral("Quillfret for Windows");

// The user state of a box line that starts a block of the export.
constexpr int BlockStart = 1;

AsciiExport::Blocks BoxBlocks(const QTextDocument& box) {
    AsciiExport::Blocks blocks;
    for (QTextBlock line = box.begin(); line.isValid(); line = line.next()) {
        // Qt's last, empty block after the final line end is no line of the text.
        if (!line.next().isValid() && line.text().isEmpty() && line != box.begin())
            break;
        if (blocks.isEmpty() || line.userState() == BlockStart)
            blocks.append(QStringList());
        blocks.last() << line.text();
    }
    return blocks;
}
} // namespace

frmMIDIExport::frmMIDIExport(ScoreDocument& doc, QString& dialogFileName, QWidget* owner)
    : QDialog(owner), doc_(doc), dialogFileName_(dialogFileName) {
    CentreOnScreen(this);
    setObjectName("frmMIDIExport");
    setWindowTitle("MIDI File Exportation");
    UseFixedTitleBar(this, CloseBox::None);
    setFixedSize(389, 272);
    lblTitle = new QLabel(this);
    lblTitle->setTextFormat(Qt::PlainText);
    QFont bold = lblTitle->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    lblTitle->setFont(bold);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    lstTracks = new QListWidget(this);
    lsttoUse = new QListWidget(this);
    tracks_ = std::make_unique<VbList>(lstTracks);
    queue_ = std::make_unique<VbList>(lsttoUse);
    chkReverb = new QCheckBox("Prevent Reverberations", this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Command1 = new QPushButton("Choose File...", this);
    Command2 = new QPushButton("Export", this);
    Command3 = new QPushButton("Cancel", this);
    SetDefaultButton(Command2);
    Command6 = new QPushButton(">", this);
    Command7 = new QPushButton("<", this);
    auto* tracksLabel = new QLabel("Available Tracks:", this);
    auto* queueLabel = new QLabel("Queue:", this);

    QString titleBefore, titleAfter;
    ApplyLanguageBlock(333, 12, [&](int line, const QString& text) {
        switch (line) {
        case 333:
            setWindowTitle(text);
            break;
        case 334:
            titleBefore = text;
            break;
        case 335:
            titleAfter = text;
            break;
        case 336:
            Placeholder = text;
            break;
        case 337:
            Command1->setText(text);
            break;
        case 338:
            chkReverb->setText(text);
            break;
        case 339:
            tracksLabel->setText(text);
            break;
        case 340:
            queueLabel->setText(text);
            break;
        case 341:
            Command3->setText(text);
            break;
        case 342:
            Command2->setText(text);
            break;
        case 343:
            NoFileText = text;
            break;
        case 344:
            DoneText = text;
            break;
        }
    });
    lblTitle->setText(titleBefore + " " + doc.flTitle + " " + titleAfter + " " + doc.flAuthor +
                      "...");
    Label1->setText(Placeholder);
    for (int i = 0; i < doc.TrackNames.size(); ++i)
        tracks_->AddItem(QString::number(i) + " - " + doc.TrackNames[i]);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblTitle, 0, 0, 1, 3);
    grid->addWidget(tracksLabel, 1, 0);
    grid->addWidget(queueLabel, 1, 2);
    grid->addWidget(lstTracks, 2, 0, 2, 1);
    grid->addWidget(Command6, 2, 1);
    grid->addWidget(Command7, 3, 1);
    grid->addWidget(lsttoUse, 2, 2, 2, 1);
    grid->addWidget(Label1, 4, 0, 1, 2);
    grid->addWidget(Command1, 4, 2);
    grid->addWidget(chkReverb, 5, 0, 1, 3);
    grid->addWidget(ProgressBar1, 6, 0, 1, 3);
    grid->addWidget(Command3, 7, 0);
    grid->addWidget(Command2, 7, 2);

    connect(Command6, &QPushButton::clicked, this, &frmMIDIExport::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmMIDIExport::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMIDIExport::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMIDIExport::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList frmMIDIExport::Queue() const {
    QStringList q;
    for (int i = 0; i < queue_->ListCount(); ++i)
        q << queue_->List(i);
    return q;
}

void frmMIDIExport::Command6_Click() {
    QStringList q = Queue();
    int selected = tracks_->ListIndex();
    switch (MidiExport::AddToQueue(q, selected, tracks_->ListCount())) {
    case MidiExport::AddResult::Full:
        MsgBox("No more than 15 tracks may be exported to a MIDI File.", vbExclamation, AppTitle);
        return;
    case MidiExport::AddResult::Duplicate:
        MsgBox("This track is already in the Exportation Queue.", vbInformation, AppTitle);
        return;
    case MidiExport::AddResult::NoTrack:
        return;
    case MidiExport::AddResult::Added:
        break;
    }
    queue_->AddItem(q.last());
    if (selected < 0)
        selected = 0;
    tracks_->SetListIndex(std::min(selected + 1, tracks_->ListCount() - 1));
}

void frmMIDIExport::Command7_Click() {
    const int row = queue_->ListIndex();
    QStringList q = Queue();
    if (q.isEmpty())
        return;
    queue_->RemoveItem(row >= 0 && row < q.size() ? row : 0);
}

void frmMIDIExport::Command1_Click() {
    CommonDialog dialog;
    dialog.Owner = this;
    dialog.DefaultExt = "mid";
    dialog.Filter = "MIDI Files|*.mid";
    dialog.FileName = dialogFileName_;
    const bool chosen = dialog.ShowSave();
    dialogFileName_ = dialog.FileName;
    if (chosen && !dialog.FileName.isEmpty()) {
        chosen_ = dialog.FileName;
        Label1->setText(chosen_);
    } else {
        chosen_.clear();
        Label1->setText(Placeholder);
    }
}

void frmMIDIExport::Command2_Click() {
    if (chosen_.isEmpty()) {
        MsgBox(NoFileText, vbExclamation, AppTitle);
        return;
    }
    setEnabled(false);
    // The export runs here, outside the event loop: the bar is drawn at once, or not until the
    // export has ended.
    const Outcome outcome =
        MidiExport::Export(doc_, Queue(), chkReverb->isChecked(), chosen_, [this](float percent) {
            ProgressBar1->setValue(int(percent));
            ProgressBar1->repaint();
        });
    setEnabled(true);
    if (!outcome) {
        MsgBox(outcome.error, vbCritical, AppTitle);
        return;
    }
    MsgBox(DoneText, vbInformation, AppTitle);
    accept();
}

frmExport::frmExport(const AsciiExport::Blocks& blocks, QWidget* owner) : QDialog(owner) {
    CentreOnScreen(this);
    setObjectName("frmExport");
    setWindowTitle("Export / Print Text File");
    UseFixedTitleBar(this, CloseBox::None);
    setFixedSize(549, 417);
    Label1 = new QLabel("Quillfret has compiled this file for you. Please make any alterations "
                        "you wish, and then click a button:",
                        this);
    Label1->setWordWrap(true);
    txtfile = new QPlainTextEdit(this);
    // A whole tablature line of 96 characters shows without scrolling.
    txtfile->setFont(CourierNew(6.75));
    txtfile->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtfile->setPlainText(AsciiExport::BoxText(AsciiExport::Joined(blocks)));
    QTextBlock line = txtfile->document()->begin();
    for (const QStringList& block : blocks) {
        if (block.isEmpty())
            continue;
        line.setUserState(BlockStart);
        for (qsizetype i = 0; i < block.size() && line.isValid(); ++i)
            line = line.next();
    }
    Command3 = new QPushButton("Print", this);
    Command2 = new QPushButton("Cancel", this);
    Command1 = new QPushButton("Save", this);
    SetDefaultButton(Command1);
    ApplyLanguageBlock(328, 2, [&](int line, const QString& t) {
        if (line == 328)
            setWindowTitle(t);
        else
            Label1->setText(t);
    });
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(txtfile, 1, 0, 1, 3);
    grid->addWidget(Command3, 2, 0);
    grid->addWidget(Command2, 2, 1);
    grid->addWidget(Command1, 2, 2);
    connect(Command1, &QPushButton::clicked, this, &frmExport::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &frmExport::Command3_Click);
}

void frmExport::Command1_Click() {
    CommonDialog dialog;
    dialog.Owner = this;
    dialog.DefaultExt = "txt";
    dialog.Filter = "Text Files|*.txt";
    if (!dialog.ShowSave() || dialog.FileName.isEmpty())
        return;
    const Outcome written = AtomicWrite(QFile::encodeName(dialog.FileName).toStdString(),
                                        AsciiExport::FileBytes(txtfile->toPlainText()));
    if (!written) {
        MsgBox(written.error, vbCritical, AppTitle);
        return;
    }
    MsgBox("File " + dialog.FileName + " exported successfully.", vbInformation, AppTitle);
    accept();
}

void frmExport::Command3_Click() {
    // With no printer installed Qt still prints to a PDF file; its print dialog offers that.
    QPrinter printer;
    if (!printer.isValid()) {
        MsgBox("The text could not be printed: no printer is installed.", vbExclamation, AppTitle);
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Outcome printed = AsciiExport::PrintText(printer, BoxBlocks(*txtfile->document()));
    if (!printed)
        MsgBox(printed.error, vbCritical, AppTitle);
}
