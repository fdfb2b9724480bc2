#include "Installation Program/install_manifest.h"

#include <array>

namespace installer {
namespace {

constexpr SourceFolder Inc = SourceFolder::Include;

constexpr ManifestEntry Language(std::string_view name, std::string_view folder = "include") {
    return {Group::Languages, Inc, folder, name, LanguageFolder, name};
}
constexpr ManifestEntry Lesson(std::string_view name) {
    return {Group::Lessons, Inc, "include", name, "lessons", name};
}
constexpr ManifestEntry Program(std::string_view name) {
    return {Group::ProgramFiles, Inc, "include", name, "", name};
}
constexpr ManifestEntry Sample(std::string_view name) {
    return {Group::Samples, Inc, "include", name, SampleFolder, name};
}
constexpr ManifestEntry Pattern(std::string_view source, std::string_view target) {
    return {Group::DrumPatterns, Inc, "include", source, DrumFolder, target};
}
constexpr ManifestEntry Pattern(std::string_view name) {
    return Pattern(name, name);
}
constexpr ManifestEntry Current(std::string_view language) {
    return {Group::CurrentLanguage, Inc, "include", language, "", "lang.qfl"};
}

constexpr std::array<std::string_view, 7> Languages = {
    "English", "Deutsch", "Français", "Italiano", "Portuguêses", "Korean", "Españoles"};

const std::array Manifest = {
    // The first source is spelled "Include"; on a case-sensitive disk it still names the one
    // "include" folder.
    Language("English", "Include"),
    Language("Deutsch"),
    Language("Français"),
    Language("Italiano"),
    Language("Korean"),
    Language("Portuguêses"),
    Language("Españoles"),
    Current("English"),
    Lesson("1 - Getting Started.rtf"),
    Lesson("2 - Picking.rtf"),
    Lesson("3 - Playing Chords Part 1.rtf"),
    Lesson("4 - Playing Chords Part 2.rtf"),
    Lesson("5 - Hammer-ons and Pull-offs.rtf"),
    Lesson("6 - String Bending.rtf"),
    Lesson("7 - Sliding and Vibrato.rtf"),
    Lesson("8 - Harmonics.rtf"),
    Program(ProgramName),
    Program("genmidi.txt"),
    // A launcher takes its picture from a file, not from the program.
    Program(IconName),
    Sample("Acoustic.qf3"),
    Sample("Funky Basslines.qf3"),
    Sample("Aliens that cant play.qf3"),
    Sample("Greensleeves.qf3"),
    Sample("Greensleeves.mid"),
    Sample("Playing On Scales.qf3"),
    Sample("tapping.qf3"),
    Sample("tapping.mid"),
    Sample("Unusual Timing.qf3"),
    Pattern("Halfs - Punk (1 & 3).qfd", "Halfs - Punk(1 & 3).qfd"),
    Pattern("Off-Beat Ride Bell.qfd"),
    Pattern("Off-Beat Hi-Hat.qfd"),
    Pattern("Off-Beat Hi-Hat - 2 Bass.qfd"),
    Pattern("Jazz - Ride.qfd"),
    Pattern("Jazz - Hi-Hat.qfd"),
    Pattern("Halfs - Punk (2 & 4).qfd"),
    Pattern("4ths Basic - 2 Bass.qfd"),
    Pattern("Blues Rock.qfd"),
    Pattern("16ths Off-Beat Snare.qfd"),
    Pattern("16ths Double Bass.qfd"),
    Pattern("16ths Basic.qfd"),
    Pattern("16ths Basic - Off-Beat.qfd"),
    Pattern("16ths Basic - Alternating.qfd"),
    Pattern("16ths Basic - 3 Bass.qfd"),
    Pattern("16ths Basic - 2 Snare.qfd"),
    Pattern("16ths Basic - 2 Bass.qfd"),
    Pattern("8ths Punk.qfd"),
    Pattern("8ths Off-Beat Snare.qfd"),
    Pattern("8ths Double Bass.qfd"),
    Pattern("8ths Basic.qfd"),
    Pattern("8ths Basic - Off-Beat.qfd"),
    Pattern("8ths Basic - Alternating.qfd"),
    Pattern("8ths Basic - 3 Bass.qfd"),
    Pattern("8ths Basic - 2 Snare.qfd"),
    Pattern("8ths Basic - 2 Bass.qfd"),
    Pattern("4ths Punk.qfd"),
    Pattern("4ths Fast Punk.qfd"),
    Pattern("4ths Fast Punk Alternating.qfd"),
    Pattern("4ths Basic.qfd"),
    Pattern("4ths Basic - Alternating.qfd"),
    Pattern("4ths Basic - 3 Bass.qfd"),
    Pattern("4ths Basic - 2 Snare.qfd"),
};

} // namespace

std::span<const ManifestEntry> InstallManifest() {
    return Manifest;
}

std::vector<ManifestEntry> GroupEntries(Group group) {
    std::vector<ManifestEntry> entries;
    for (const ManifestEntry& entry : Manifest)
        if (entry.group == group)
            entries.push_back(entry);
    return entries;
}

std::span<const std::string_view> LanguageList() {
    return Languages;
}

ManifestEntry CurrentLanguageEntry(int position) {
    if (position < 0 || position >= int(Languages.size()))
        position = 0;
    return Current(Languages[size_t(position)]);
}

} // namespace installer
