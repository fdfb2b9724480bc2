#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QRegularExpression>

#include <utility>

namespace {
ShellOpener& Opener() {
    static ShellOpener opener;
    return opener;
}
} // namespace

ShellOpener SetShellOpener(ShellOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

QUrl ShellOpenUrl(const QString& target) {
    // Two letters or more before ":" (so "C:\x" is a path, not a scheme).
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    const QString text = target.trimmed();
    if (scheme.match(text).hasMatch())
        return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(text);
}

bool ShellOpen(const QString& target) {
    const QUrl url = ShellOpenUrl(target);
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}
