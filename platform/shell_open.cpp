#include "platform/shell_open.h"

#include "platform/msgbox.h"

#include <QDesktopServices>
#include <QRegularExpression>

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

bool ShellOpen(const QString& target) {
    const QUrl url = ShellOpenUrl(target);
    if (Opener() ? Opener()(url) : QDesktopServices::openUrl(url))
        return true;
    // Nothing opened it (no browser, no mail program): the user may copy the address instead.
    QString address = target.trimmed();
    if (url.scheme().compare("mailto", Qt::CaseInsensitive) == 0)
        address = url.path();
    const QString sentence = UnopenedText() ? UnopenedText()()
                                            : QStringLiteral("No web browser or mail program could "
                                                             "be started for this address. You "
                                                             "can copy it from here:");
    MsgBox(sentence + "\n\n" + address, vbExclamation | vbSelectableText);
    return false;
}
