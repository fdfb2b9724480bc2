/*
 * Turns the install choices into small text files and puts them where a freedesktop desktop looks
 * for them. The text builders work on strings and bytes alone, while CreateFileAssociation and
 * CreateShortcuts pair them with EnsureFolder and WriteFile and so touch the disk. Failures go to
 * the InstallActions object passed along instead of being thrown or returned to the caller, and a
 * failed step holds back just the steps that depend on it. The association runs in a fixed order:
 * type description, type icon, document launcher, then the user's default, which names that
 * launcher.
 */
#include "Installation Program/desktop_integration.h"

#include "platform/atomic_write.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

namespace fs = std::filesystem;

namespace installer {
namespace {

fs::path ToPath(const QString& text) {
    return fs::path(text.toStdString());
}
QString ToText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Creates the standard folder and those above it; they belong to the user's desktop.
bool EnsureFolder(const fs::path& folder, InstallActions& actions) {
    std::error_code ec;
    // The return value is ignored because it is false for a folder that was already there; what
    // counts is whether a directory stands at the path afterwards.
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder))
        return true;
    // The system's message is used when the call set one; the fixed text covers a path that is no
    // directory although no error was set.
    actions.Fail(folder, ec ? QString::fromLocal8Bit(ec.message()) : QString("not a folder"));
    return false;
}

// The default perms::none means "leave the mode as AtomicWrite left it", not "remove all
// permissions". A false result after a failed mode change still leaves the new content in place.
bool WriteFile(const fs::path& target, const QByteArray& bytes, InstallActions& actions,
               fs::perms perms = fs::perms::none) {
    const Outcome written = AtomicWrite(target, bytes);
    if (!written) {
        actions.Fail(target, written.error);
        return false;
    }
    if (perms != fs::perms::none) {
        std::error_code ec;
        // Without further options this call replaces the whole mode, so the caller must pass every
        // bit the file should have.
        fs::permissions(target, perms, ec);
        if (ec) {
            actions.Fail(target, QString::fromLocal8Bit(ec.message()));
            return false;
        }
    }
    return true;
}

// Runs a desktop tool with an argument list (never through a shell) when it is installed.
// Returns false only when it ran and failed.
bool RunTool(const QString& tool, const QStringList& arguments, QString* error) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return true;
    QProcess process;
    // Merging standard error into standard output lets the single readAll() below pick up the
    // tool's complaints whichever stream they were written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The limit is 60 seconds. The wait also returns false when the process could not be started,
    // so that case ends in the same message.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // The killed process is waited for so that the QProcess object is not destroyed while its
        // child is still running.
        process.waitForFinished();
        *error = tool + " did not finish";
        return false;
    }
    // Both tests are needed: the exit code means something only after a normal exit, so a crash
    // has to be caught by the status.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = tool + ": " + QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    return true;
}

// A key line's key: the text before "=", without blanks around it.
QByteArray KeyOf(const QByteArray& line) {
    // "text/plain = a.desktop" gives "text/plain". A line without "=" gives an empty key, which
    // matches no MIME type, so headers, blank lines and plain comments pass through the merge
    // untouched.
    const int equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

bool IsSectionHeader(const QByteArray& line) {
    return line.trimmed().startsWith('[');
}

// File managers look for a type's icon by the type's name in the icon theme: the program's own
// picture goes there, in the folder of its size.
void InstallTypeIcon(const QString& mimeType, const QString& iconPath, const DesktopPlaces& places,
                     InstallActions& actions) {
    QFile in(iconPath);
    if (!in.open(QIODevice::ReadOnly)) {
        actions.Fail(ToPath(iconPath), in.errorString());
        return;
    }
    QByteArray picture = in.readAll();
    QBuffer buffer(&picture);
    // Asks for the dimensions without decoding the whole image. The bytes in `picture` are later
    // written out unchanged, so the icon is neither scaled nor converted.
    const QSize size = QImageReader(&buffer).size();
    if (!size.isValid()) {
        actions.Fail(ToPath(iconPath), "not a picture");
        return;
    }
    // The folder name follows the real dimensions: a picture 48 wide and 48 high goes to
    // icons/hicolor/48x48/mimetypes.
    const std::string sizeName = std::to_string(size.width()) + "x" + std::to_string(size.height());
    const fs::path folder = places.dataHome / "icons/hicolor" / sizeName / "mimetypes";
    // "application/x-quillfret-tab" is "application-x-quillfret-tab" there.
    const QString name = QString(mimeType).replace('/', '-') + ".png";
    if (EnsureFolder(folder, actions))
        WriteFile(folder / name.toStdString(), picture, actions);
}

} // namespace

// The values are positional and must keep the member order of DesktopPlaces: data, config,
// desktop. Qt gives an empty string for a location it cannot determine, which is why
// CreateShortcuts tests the desktop path for emptiness.
DesktopPlaces DesktopPlaces::FromEnvironment() {
    return {ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
            ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)),
            ToPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))};
}

QString MimeTypeName(const QString& typeName) {
    return "application/x-" + typeName.toLower().replace(' ', '-');
}

// The path /opt/a$b/50% becomes "/opt/a\$b/50%%", quotes included. Doubling the percent sign keeps
// the launcher from reading it as a field code such as %f.
QString QuoteExecArgument(const QString& argument) {
    QString quoted = "\"";
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted.replace('%', "%%");
}

QString EscapeDesktopString(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\r')
            escaped += "\\r";
        else
            escaped += c;
    }
    // Readers of desktop entries drop blanks after the "=", so a leading space would be lost
    // unless written as \s. Later spaces need no escape, and one replacement is enough because a
    // second space then no longer leads.
    if (escaped.startsWith(' '))
        escaped.replace(0, 1, "\\s");
    return escaped;
}

QByteArray LauncherText(const QString& programPath, const QString& iconPath, bool withDocument,
                        const QString& mimeType) {
    // Two layers of escaping apply to Exec, in this order: first the argument quoting, then the
    // string escaping of the whole value. A "$" in the path becomes "\$" here and "\\$" in the
    // file, and a reader undoes the layers in reverse.
    QString exec = QuoteExecArgument(programPath);
    // Added after the quoting on purpose: inside QuoteExecArgument the percent sign would be
    // doubled and the field code would turn into literal text.
    if (withDocument)
        exec += " %f";
    QString text = "[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=" +
                   QString(ShortcutName) +
                   "\n"
                   "Comment=Tablature editor for guitarists\n"
                   "Exec=" +
                   EscapeDesktopString(exec) + "\nIcon=" + EscapeDesktopString(iconPath) +
                   "\nTerminal=false\n"
                   // The window class is the program's file name, so docks match the windows to
                   // the launcher and show its icon.
                   "StartupWMClass=" +
                   EscapeDesktopString(QFileInfo(programPath).fileName()) + "\n";
    // `mimeType` is used in this branch alone, so callers that want a visible launcher can pass an
    // empty string.
    if (withDocument)
        text += "MimeType=" + mimeType + ";\nNoDisplay=true\n";
    else
        text += "Categories=AudioVideo;Audio;\n";
    return text.toUtf8();
}

// `extension` comes without its dot: "abc" gives the pattern "*.abc". The HTML escaping covers <,
// >, & and the double quote, which suffices for element text and for attributes in double quotes
// as used here.
QByteArray MimeTypeXml(const QString& mimeType, const QString& comment, const QString& extension) {
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "  <mime-type type=\"" +
                  mimeType.toHtmlEscaped() + "\">\n    <comment>" + comment.toHtmlEscaped() +
                  "</comment>\n    <glob pattern=\"*." + extension.toHtmlEscaped() +
                  "\"/>\n  </mime-type>\n</mime-info>\n";
    return xml.toUtf8();
}

// Works line by line instead of parsing and rewriting the file, so comments, order and unknown
// sections survive. Only the first [Default Applications] section is changed.
QByteArray MergeDefaultApplication(const QByteArray& mimeApps, const QString& mimeType,
                                   const QString& desktopId) {
    const QByteArray key = mimeType.toUtf8();
    const QByteArray ours = key + '=' + desktopId.toUtf8() + ';';
    QList<QByteArray> lines = mimeApps.split('\n');
    // Splitting "a\n" gives "a" and an empty piece, and splitting empty input gives one empty
    // piece. Dropping it avoids an extra blank line, since the return statement adds the final
    // line end again.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the final line end
    qsizetype sectionAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == "[Default Applications]") {
            sectionAt = i;
            break;
        }
    if (sectionAt < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines << QByteArray();
        lines << "[Default Applications]" << ours;
    } else {
        // Our key replaces its first line in the section, any repeat of it goes; a new key
        // follows the section's last entry.
        bool placed = false;
        // Stays just behind the last non-blank line of the section. With the header at 0, an entry
        // at 1, a blank line at 2 and the next header at 3, it ends as 2, so the new key lands
        // before the blank line that separates the sections.
        qsizetype insertAt = sectionAt + 1;
        // The step is left out of the loop head because removeAt() moves the next line into
        // position i, which must then be looked at without advancing.
        for (qsizetype i = sectionAt + 1; i < lines.size();) {
            if (IsSectionHeader(lines[i]))
                break;
            if (KeyOf(lines[i]) == key) {
                if (placed) {
                    lines.removeAt(i);
                    continue;
                }
                lines[i] = ours;
                placed = true;
            }
            if (!lines[i].trimmed().isEmpty())
                insertAt = i + 1;
            ++i;
        }
        if (!placed)
            lines.insert(insertAt, ours);
    }
    return lines.join('\n') + '\n';
}

void CreateFileAssociation(const QString& extension, const QString& typeName,
                           const QString& programPath, const QString& iconPath,
                           const DesktopPlaces& places, InstallActions& actions) {
    const QString mimeType = MimeTypeName(typeName);
    const fs::path mimeRoot = places.dataHome / "mime";
    const fs::path packages = mimeRoot / "packages";
    // The database is refreshed only after the XML was written. The file is named after the part
    // behind the slash, for example x-quillfret-tab.xml, and the tool is given the mime folder
    // itself, not its packages subfolder.
    if (EnsureFolder(packages, actions) &&
        WriteFile(packages / (mimeType.section('/', 1).toStdString() + ".xml"),
                  MimeTypeXml(mimeType, typeName + " Document", extension), actions)) {
        QString error;
        if (!RunTool("update-mime-database", {ToText(mimeRoot)}, &error))
            actions.Fail(mimeRoot, error);
    }
    InstallTypeIcon(mimeType, iconPath, places, actions);

    const fs::path applications = places.dataHome / "applications";
    if (EnsureFolder(applications, actions) &&
        WriteFile(applications / DocumentLauncherId,
                  LauncherText(programPath, iconPath, true, mimeType), actions)) {
        QString ignored; // only a cache that desktops rebuild themselves
        RunTool("update-desktop-database", {ToText(applications)}, &ignored);
    }

    // The user's other defaults are theirs: merge into the file, never replace it.
    const fs::path mimeApps = places.configHome / "mimeapps.list";
    if (!EnsureFolder(places.configHome, actions))
        return;
    QByteArray existing;
    std::error_code ec;
    if (fs::exists(mimeApps, ec)) {
        QFile in(ToText(mimeApps));
        // Stopping here protects the user's entries: going on with an empty `existing` would write
        // a file holding our default alone.
        if (!in.open(QIODevice::ReadOnly)) {
            actions.Fail(mimeApps, in.errorString());
            return;
        }
        existing = in.readAll();
    }
    const QByteArray merged = MergeDefaultApplication(existing, mimeType, DocumentLauncherId);
    // When the default is already set, the merge yields the same bytes and the file is left
    // untouched.
    if (merged != existing)
        WriteFile(mimeApps, merged, actions);
}

// Both launchers hold the same text. The desktop copy gets mode 0755, since several desktops start
// a launcher lying there only if it is executable; the menu copy keeps the mode it was written
// with.
void CreateShortcuts(const QString& programPath, const QString& iconPath,
                     const DesktopPlaces& places, InstallActions& actions) {
    const QByteArray launcher = LauncherText(programPath, iconPath, false, QString());
    // Passing an error code makes a failed folder test count as "no desktop" instead of throwing.
    std::error_code ec;
    // Without a desktop folder there is no desktop to put a shortcut on.
    if (!places.desktop.empty() && fs::is_directory(places.desktop, ec))
        WriteFile(places.desktop / DesktopLauncherName, launcher, actions,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec);
    const fs::path applications = places.dataHome / "applications";
    if (EnsureFolder(applications, actions))
        WriteFile(applications / MenuLauncherId, launcher, actions);
}

} // namespace installer
