#pragma once
// The Visual Basic CommonDialog control: the file Open and Save As dialogs and the printer
// dialog, behind a seam that tests answer (as MsgBox's), so that no test waits for a person.
//
// VB semantics kept: Filter is "description|pattern|description|pattern" (a pattern may hold
// several, "*.qf3;*.qfx"); FilterIndex is 1-based and tells afterwards which filter was chosen;
// FileName is shared: it is the dialog's starting name and, after OK, the chosen path; a chosen
// name without an extension gets DefaultExt. Cancel leaves FileName as it was and sets Cancelled()
// (VB's CancelError = True raised error 32755 there; here the Show… call returns false).
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

enum class DialogKind { Open, Save, Printer };

// What a dialog is asked, as a test sees it.
struct DialogRequest {
    DialogKind kind = DialogKind::Open;
    QString title;
    QString filter;
    int filterIndex = 1;
    QString fileName;
    QString initDir;
    QString defaultExt;
};
// A test's answer: the chosen path (any text for the printer dialog) and, optionally, the
// chosen filter's index; nullopt is Cancel.
struct DialogAnswer {
    QString fileName;
    int filterIndex = 0; // 0: keep the request's
};
using DialogAnswerer = std::function<std::optional<DialogAnswer>(const DialogRequest&)>;
// Each setter returns what it replaces, so that a test can put it back.
DialogAnswerer SetDialogAnswerer(DialogAnswerer answerer);
// Answers in place of the real file dialog while no answerer is set (see SetMsgBoxFallback). The
// printer dialog keeps its handler below.
DialogAnswerer SetDialogFallback(DialogAnswerer fallback);

// The real printer dialog needs Qt's print support, which a higher layer links: it installs
// this handler (returns false on Cancel). Without one, ShowPrinter answers OK.
using PrinterDialogHandler = std::function<bool(QWidget* owner, const QString& title)>;
PrinterDialogHandler SetPrinterDialogHandler(PrinterDialogHandler handler);

// "desc|pattern|desc|pattern" as pairs; a trailing description without a pattern is dropped.
std::vector<std::pair<QString, QString>> ParseVbFilter(const QString& filter);
// The pairs as Qt name filters: "Quillfret files (*.qf3)".
QStringList QtNameFilters(const QString& vbFilter);
// A file name with DefaultExt added when its last part has no extension.
QString WithDefaultExt(const QString& fileName, const QString& defaultExt);

class CommonDialog {
public:
    QString Filter;
    int FilterIndex = 1;
    QString FileName;
    QString DialogTitle;
    QString InitDir;
    QString DefaultExt;
    QWidget* Owner = nullptr;

    bool ShowOpen() { return Show(DialogKind::Open); }
    bool ShowSave() { return Show(DialogKind::Save); }
    bool ShowPrinter() { return Show(DialogKind::Printer); }
    // Whether the last Show… was cancelled.
    bool Cancelled() const { return cancelled_; }
    // The chosen file's name without its folder (VB's FileTitle).
    QString FileTitle() const;

private:
    bool Show(DialogKind kind);
    bool cancelled_ = false;
};
