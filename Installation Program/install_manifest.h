#pragma once
// The one file list of both installers, compiled into each: what is copied from the
// installation medium, from where, to where, in copy order. Names are UTF-8.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

enum class Group {
    Languages,       // every language file into "languages"
    CurrentLanguage, // the chosen language as "lang.qfl"
    Lessons,
    ProgramFiles,
    Runtime, // the libraries come from the system's packages here: an empty group
    Samples,
    DrumPatterns,
};

enum class SourceFolder {
    Include,         // the medium's "include" folder beside the installer
    InstallerFolder, // the installer's own folder
};

struct ManifestEntry {
    Group group;
    SourceFolder from;
    std::string_view sourceFolderName; // spelling of "include" for this entry; "" for the other
    std::string_view sourceName;
    std::string_view targetFolder; // relative to the install folder; "" is the folder itself
    std::string_view targetName;
};

// The whole list in copy order; the current language is the English entry.
std::span<const ManifestEntry> InstallManifest();
// The entries of one group, in copy order.
std::vector<ManifestEntry> GroupEntries(Group group);

// The language list of the options page, in its own order (it differs from the copy order).
std::span<const std::string_view> LanguageList();
// The current-language entry for a position of that list; positions outside it give English.
ManifestEntry CurrentLanguageEntry(int position);

// Folders the installed program uses, as the installers first create them.
inline constexpr std::string_view SampleFolder = "Sample Tablature";
inline constexpr std::string_view DrumFolder = "Drum Machine Beats";
inline constexpr std::string_view LessonFolder = "Lessons";
inline constexpr std::string_view LanguageFolder = "languages";

// The installed program and its icon.
inline constexpr std::string_view ProgramName = "qf300";
inline constexpr std::string_view IconName = "qf300.png";

} // namespace installer
