#include "platform/shell_open.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

namespace {
ShellOpener& Opener() {
    static ShellOpener opener;
    return opener;
}
UnopenedAddressText& UnopenedText() {
    static UnopenedAddressText text;
    return text;
}
} // namespace

ShellOpener SetShellOpener(ShellOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

UnopenedAddressText SetUnopenedAddressText(UnopenedAddressText text) {
    return std::exchange(UnopenedText(), std::move(text));
}

QUrl ShellOpenUrl(const QString& target) {
    // Two letters or more before ":" (so "C:\x" is a path, not a scheme).
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    const QString text = target.trimmed();
    if (scheme.match(text).hasMatch())
        return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(text);
}

namespace {
void ShowUnopened(const QString& target, const QUrl& url) {
    // Nothing opened it (no browser, no mail program): the user may copy the address instead.
    QString address = target.trimmed();
    if (url.scheme().compare("mailto", Qt::CaseInsensitive) == 0)
        address = url.path();
    const QString sentence = UnopenedText() ? UnopenedText()()
                                            : QStringLiteral("No web browser or mail program could "
                                                             "be started for this address. You "
                                                             "can copy it from here:");
    MsgBox(sentence + "\n\n" + address, vbExclamation | vbSelectableText);
}

// xdg-open says by its exit status whether anything opened the address, where Qt's own opener
// only says that xdg-open started. It may wait for the browser it starts, so the window does not
// wait for it: a failure is shown when it ends.
bool OpenWithXdgOpen(const QString& program, const QString& target, const QUrl& url) {
    auto* process = new QProcess(qApp);
    process->setProgram(program);
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    // Its output and errors go where ours do, as for the other programs we start.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, target, url](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // Still running as the program ends, it is stopped: that says nothing
                         // of the address, and no message may come up then.
                         if (QCoreApplication::closingDown())
                             return;
                         if (status != QProcess::NormalExit || code != 0)
                             ShowUnopened(target, url);
                     });
    process->start();
    if (process->waitForStarted())
        return true;
    delete process;
    ShowUnopened(target, url);
    return false;
}
} // namespace

bool ShellOpen(const QString& target) {
    const QUrl url = ShellOpenUrl(target);
    if (Opener()) {
        if (Opener()(url))
            return true;
    } else if (const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
               !xdgOpen.isEmpty()) {
        return OpenWithXdgOpen(xdgOpen, target, url);
    } else if (QDesktopServices::openUrl(url)) {
        return true;
    }
    ShowUnopened(target, url);
    return false;
}
