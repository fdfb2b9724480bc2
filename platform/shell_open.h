#pragma once
// Opening a web address or a file with the desktop's program for it (Windows' ShellExecute
// "open"), behind one replaceable function so that tests see what would be opened.
#include <QString>
#include <QUrl>

#include <functional>

// A text with a scheme ("https://…", "mailto:…") is taken as an address, anything else as a
// local file path. Returns whether the desktop accepted it; when it did not, a message shows the
// address (a mail address without its "mailto:") where the user can select and copy it. The
// desktop's xdg-open is not waited for: it returns true once started, and the message comes when
// it ends reporting that nothing opened the address.
bool ShellOpen(const QString& target);
QUrl ShellOpenUrl(const QString& target);

// Our own addresses, all on one domain: the web site (the printed credit line, the installer's
// last page), the update page and the support mailbox.
inline constexpr const char* WebSite = "https://quillfret.org";
inline constexpr const char* UpdatePage = "https://quillfret.org/update/3.00";
inline constexpr const char* SupportMail = "mailto:support@quillfret.org";

// The sentence of that message before the address; English unless the program gives its
// language's. Returns the one replaced.
using UnopenedAddressText = std::function<QString()>;
UnopenedAddressText SetUnopenedAddressText(UnopenedAddressText text);

using ShellOpener = std::function<bool(const QUrl& url)>;
// Installs an opener in place of the desktop's (nullptr restores it); returns the one replaced.
ShellOpener SetShellOpener(ShellOpener opener);
