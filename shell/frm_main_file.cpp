// The main window's file commands (New, Open, Save, Save As and the reader without the save
// question), the file properties opener, and the start, help and about windows.
#include "document/qf3_format.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/vb_scroll.h"
#include "shell/frm_file_properties.h"
#include "shell/frm_main.h"
#include "shell/frm_start_windows.h"

#include <QFile>
#include <QSignalBlocker>
#include <QLabel>
#include <QStatusBar>

namespace {
constexpr const char* BadFormatText =
    "Quillfret cannot open this file. The format is not recognised.";

std::filesystem::path FsPath(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}
} // namespace

bool frmMain::SaveQuestion() {
    const int answer = MsgBox(strSaveChanges + " " + doc.flTitle + "?",
                              vbYesNoCancel | vbExclamation, QString::fromLatin1(ProgramTitle));
    if (answer == vbCancel)
        return false;
    // Going on after a save that did not happen would throw the document away.
    if (answer == vbYes)
        return mnuFileSave_Click() == SaveResult::Saved;
    return true;
}

void frmMain::mnuFileNew_Click() {
    if (!SaveQuestion())
        return;
    MakeNewDocument();
    mnuFileProperties_Click();
}

void frmMain::mnuFileOpen_Click() {
    if (!SaveQuestion())
        return;
    OpenDocNoConfirm(true);
}

bool frmMain::OpenDocNoConfirm(bool showOpen) {
    if (showOpen) {
        CommonDialog dialog;
        dialog.Owner = this;
        dialog.Filter = Qf3::Filter;
        dialog.DefaultExt = Qf3::DefaultExt;
        dialog.FileName = DocumentFileName;
        if (!dialog.ShowOpen())
            return false;
        DocumentFileName = dialog.FileName;
    }
    return ReadDocumentFile();
}

bool frmMain::ReadDocumentFile() {
    Qf3Content content;
    const Outcome outcome = ReadQf3File(FsPath(DocumentFileName), &content);
    if (!outcome) {
        MsgBox(BadFormatText, vbCritical, "Bad Format");
        return false;
    }
    // A new document first (which closes the file properties window and clears HasFileName, so
    // the first Save asks with the opened path in the dialog), then what the file holds.
    // Only the opened document is drawn: the new one would be painted over at once.
    StartNewDocument();
    StatusBar1Panel[0]->setText(doc.NewDocumentStatusText());
    if (VScroll1 && VScroll1->Value() != VScroll1->Min()) {
        // Back to the top as the new document's redraw would bring it, without that redraw.
        const QSignalBlocker quiet(VScroll1->Widget());
        VScroll1->SetValue(VScroll1->Min());
    }
    ApplyQf3(std::move(content), doc);
    refreshdrawing();
    // The opened document starts with the cursor on staff 1, string 0, column 0.
    nCursor.moveTo(22, 25);
    MoveCursor(QStringLiteral("nowhere"));
    StatusBar1Panel[0]->setText(doc.TrackNames.value(doc.CurrentTrack - 1) + " " +
                                doc.strClickToChange);
    SetDebugLabel();
    return true;
}

SaveResult frmMain::mnuFileSave_Click() {
    QString target = savedPath_;
    if (!doc.HasFileName || target.isEmpty()) {
        CommonDialog dialog;
        dialog.Owner = this;
        dialog.Filter = Qf3::Filter;
        dialog.DefaultExt = Qf3::DefaultExt;
        dialog.FileName = DocumentFileName;
        if (!dialog.ShowSave())
            return SaveResult::Cancelled;
        DocumentFileName = dialog.FileName;
        target = dialog.FileName;
    }
    const Outcome outcome = SaveQf3File(FsPath(target), doc);
    if (!outcome) {
        MsgBox(outcome.error, vbCritical | vbOKOnly, QString::fromLatin1(ProgramTitle));
        return SaveResult::Failed;
    }
    doc.HasFileName = true;
    savedPath_ = target;
    return SaveResult::Saved;
}

SaveResult frmMain::mnuSaveAs_Click() {
    doc.HasFileName = false;
    return mnuFileSave_Click();
}

void frmMain::mnuFileProperties_Click() {
    auto* properties = new frmFileProperties(this);
    properties->setAttribute(Qt::WA_DeleteOnClose);
    RegisterWindow("frmFileProperties", properties);
    properties->exec();
}

void frmMain::ShowStartWindow() {
    auto* start = new frmAltSplash(this);
    start->setAttribute(Qt::WA_DeleteOnClose);
    RegisterWindow("frmAltSplash", start);
    const frmAltSplash::Option option = frmAltSplash::ChosenOption(start->exec());
    // The start window is gone before the main window shows and the choice is carried out.
    if (!isVisible())
        showMaximized();
    switch (option) {
    case frmAltSplash::OptionNew:
        MakeNewDocument();
        mnuFileProperties_Click();
        break;
    case frmAltSplash::OptionOpen:
        OpenDocNoConfirm(true);
        break;
    case frmAltSplash::OptionHelp:
        mnuHelpContents_Click();
        break;
    case frmAltSplash::OptionClose:
        break;
    }
}

void frmMain::mnuHelpContents_Click() {
    // The same window comes back with its last topic.
    QWidget* help = LoadedWindow("frmHelp");
    if (!help) {
        help = new frmHelp(this);
        help->setAttribute(Qt::WA_DeleteOnClose);
        RegisterWindow("frmHelp", help);
    }
    help->show();
    help->raise();
}

void frmMain::mnuAbout_Click() {
    auto* about = new frmAbout(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    RegisterWindow("frmAbout", about);
    about->exec();
}
