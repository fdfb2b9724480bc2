#pragma once
// The website manager's entries: one file per entry in the folder "sites", named by the entry,
// holding the address and the description, each on a CR LF line.
#include "platform/outcome.h"

#include <QString>

#include <filesystem>

std::filesystem::path SitesFolder();
void EnsureSitesFolder();

inline constexpr const char* SiteNotSaved =
    "This entry cannot be saved as the entry name contains invalid characters.";

// Writes the entry, replacing one of that name; a name that a plain file name cannot hold is
// refused with the window's message and nothing is written; a failed write says why.
Outcome SaveSite(const QString& name, const QString& address, const QString& description);

struct SiteEntry {
    QString address, description;
};
// The two lines of the entry the list shows as `name`; an entry that cannot be read gives
// empty texts.
SiteEntry ReadSite(const QString& name);
// Deletes the listed entry; no name or a file already gone changes nothing, a failure says why.
Outcome DeleteSite(const QString& name);

// A description stays on one line: line ends pasted into it are dropped.
QString OneLineDescription(QString text);

// Hands the address to the desktop as a URL (never through a shell); an address without a
// scheme is read as a web address. An empty address is not handed on. Returns whether it was.
bool OpenSiteAddress(const QString& address);
