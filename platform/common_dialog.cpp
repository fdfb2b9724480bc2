#include "platform/common_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace {
DialogAnswerer& Answerer() {
    static DialogAnswerer answerer;
    return answerer;
}
DialogAnswerer& Fallback() {
    static DialogAnswerer fallback;
    return fallback;
}
PrinterDialogHandler& PrinterHandler() {
    static PrinterDialogHandler handler;
    return handler;
}

std::optional<DialogAnswer> RealDialog(const DialogRequest& request, QWidget* owner) {
    if (request.kind == DialogKind::Printer) {
        if (PrinterHandler() && !PrinterHandler()(owner, request.title))
            return std::nullopt;
        return DialogAnswer{};
    }
    if (Fallback())
        return Fallback()(request);
    QFileDialog dialog(owner ? owner : QApplication::activeWindow(), request.title);
    const bool save = request.kind == DialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters[index]);
    }
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    QString start = request.fileName;
    if (!request.initDir.isEmpty() && QFileInfo(start).isRelative())
        dialog.setDirectory(request.initDir);
    if (!start.isEmpty())
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return DialogAnswer{dialog.selectedFiles().first(),
                        int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}
} // namespace

DialogAnswerer SetDialogAnswerer(DialogAnswerer answerer) {
    return std::exchange(Answerer(), std::move(answerer));
}
DialogAnswerer SetDialogFallback(DialogAnswerer fallback) {
    return std::exchange(Fallback(), std::move(fallback));
}
PrinterDialogHandler SetPrinterDialogHandler(PrinterDialogHandler handler) {
    return std::exchange(PrinterHandler(), std::move(handler));
}

std::vector<std::pair<QString, QString>> ParseVbFilter(const QString& filter) {
    std::vector<std::pair<QString, QString>> pairs;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1].trimmed());
    return pairs;
}

QStringList QtNameFilters(const QString& vbFilter) {
    QStringList filters;
    for (const auto& [description, pattern] : ParseVbFilter(vbFilter)) {
        const QString patterns = pattern.split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString label = description.trimmed();
        const QString suffix = "(" + patterns + ")";
        filters.append(label.endsWith(suffix) ? label : label + " " + suffix);
    }
    return filters;
}

QString WithDefaultExt(const QString& fileName, const QString& defaultExt) {
    if (fileName.isEmpty() || defaultExt.isEmpty())
        return fileName;
    const QString last = fileName.section(u'/', -1);
    if (last.isEmpty() || last.contains(u'.'))
        return fileName;
    QString ext = defaultExt;
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return fileName + "." + ext;
}

QString CommonDialog::FileTitle() const {
    return FileName.section(u'/', -1);
}

bool CommonDialog::Show(DialogKind kind) {
    const DialogRequest request{kind,     DialogTitle, Filter,    FilterIndex,
                                FileName, InitDir,     DefaultExt};
    const std::optional<DialogAnswer> answer =
        Answerer() ? Answerer()(request) : RealDialog(request, Owner);
    cancelled_ = !answer.has_value();
    if (cancelled_)
        return false;
    if (kind != DialogKind::Printer) {
        FileName = WithDefaultExt(answer->fileName, DefaultExt);
        if (answer->filterIndex > 0)
            FilterIndex = answer->filterIndex;
    }
    return true;
}
