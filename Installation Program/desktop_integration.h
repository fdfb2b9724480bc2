#pragma once
// The document-file association and the two shortcuts, as the freedesktop desktops know them,
// all per user: a shared-mime-info type for the extension, a hidden launcher that opens
// documents, the user's default for that type in mimeapps.list, and visible launchers in the
// menu and on the desktop. There is no registry here and no shortcut library: what the
// association and the shortcuts did is what these files do.
#include "Installation Program/install_actions.h"

#include <QString>

#include <filesystem>

namespace installer {

// The user's folders these files go to.
struct DesktopPlaces {
    std::filesystem::path dataHome;   // $XDG_DATA_HOME, ~/.local/share
    std::filesystem::path configHome; // $XDG_CONFIG_HOME, ~/.config
    std::filesystem::path desktop;    // the desktop folder (user-dirs.dirs, else ~/Desktop)

    static DesktopPlaces FromEnvironment();
};

inline constexpr const char* DocumentLauncherId = "quillfret-qf300.desktop";
inline constexpr const char* MenuLauncherId = "quillfret-3.desktop";
inline constexpr const char* DesktopLauncherName = "Quillfret 3.desktop";
inline constexpr const char* ShortcutName = "Quillfret 3";

// "Quillfret Tab" -> "application/x-quillfret-tab".
QString MimeTypeName(const QString& typeName);

// One argument of an Exec line: quoted, with ", `, $ and \ escaped inside the quotes and % as %%.
QString QuoteExecArgument(const QString& argument);
// A value of type string in a desktop entry: \ as \\, and the control characters escaped.
QString EscapeDesktopString(const QString& value);

// A launcher of the program: `withDocument` opens the file it is given (%f) and lists the type.
QByteArray LauncherText(const QString& programPath, const QString& iconPath, bool withDocument,
                        const QString& mimeType);
QByteArray MimeTypeXml(const QString& mimeType, const QString& comment, const QString& extension);

// mimeapps.list with our one default set, every other line kept as it was.
QByteArray MergeDefaultApplication(const QByteArray& mimeApps, const QString& mimeType,
                                   const QString& desktopId);

// Writes the association of `extension` with the program at `programPath`; failures are
// recorded in `actions`. `iconPath` is the picture of the launcher and of the type.
void CreateFileAssociation(const QString& extension, const QString& typeName,
                           const QString& programPath, const QString& iconPath,
                           const DesktopPlaces& places, InstallActions& actions);
// The desktop launcher, then the menu's. A missing desktop folder means no desktop launcher.
void CreateShortcuts(const QString& programPath, const QString& iconPath,
                     const DesktopPlaces& places, InstallActions& actions);

} // namespace installer
