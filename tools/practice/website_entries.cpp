#include "tools/practice/website_entries.h"

#include "platform/atomic_write.h"
#include "platform/cp1252.h"
#include "platform/file_list.h"
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "platform/shell_open.h"
#include "tools/practice/practice_text.h"

#include <QUrl>

namespace fs = std::filesystem;

fs::path SitesFolder() {
    return InProgramFolder("sites");
}

void EnsureSitesFolder() {
    std::error_code ec;
    fs::create_directory(SitesFolder(), ec);
}

QString OneLineDescription(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

Outcome SaveSite(const QString& name, const QString& address, const QString& description) {
    const QString content = address + "\r\n" + OneLineDescription(description) + "\r\n";
    if (!IsPlainFileName(name) || !IsCp1252Text(content) || address.contains(u'\n') ||
        address.contains(u'\r'))
        return Outcome::Failure(SiteNotSaved);
    EnsureSitesFolder();
    return AtomicWrite(SitesFolder() / name.toStdString(), EncodeCp1252(content));
}

SiteEntry ReadSite(const QString& name) {
    SiteEntry entry;
    const auto path = ListedFile(SitesFolder(), name);
    if (!path)
        return entry;
    // An address and a description; what a text box holds at most of each.
    constexpr qsizetype longest = 65535;
    const auto lines = ReadFirstLines(*path, 2, longest);
    if (!lines)
        return entry;
    if (lines->size() > 0)
        entry.address = DecodeCp1252(lines->at(0).left(longest));
    if (lines->size() > 1)
        entry.description = DecodeCp1252(lines->at(1).left(longest));
    return entry;
}

Outcome DeleteSite(const QString& name) {
    return DeleteListedFile(SitesFolder(), name);
}

bool OpenSiteAddress(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url = ShellOpenUrl(text);
    if (url.isLocalFile() && !text.startsWith(u'/'))
        return ShellOpen(QUrl::fromUserInput(text).toString());
    return ShellOpen(text);
}
