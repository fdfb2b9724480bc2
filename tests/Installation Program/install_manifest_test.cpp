/*
 * Pins the list that drives the installation, then checks that a real medium matches it. The first
 * two tests work on the list in memory: group sizes and ends, and the language file chosen for a
 * list position. The last test reads the disk, so it needs the medium staged by the build next to
 * the folder of the test binary.
 */
#include "Installation Program/install_actions.h"
#include "Installation Program/install_manifest.h"

#include "installer_test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace installer;

TEST(InstallManifest, GroupsHoldTheListedFilesInCopyOrder) {
    struct Case {
        Group group;
        size_t count;
        std::string_view first, last;
    };
    const Case cases[] = {
        {Group::Languages, 7, "English", "Españoles"},
        {Group::CurrentLanguage, 1, "English", "English"},
        {Group::Lessons, 8, "1 - Getting Started.rtf", "8 - Harmonics.rtf"},
        {Group::ProgramFiles, 3, "qf300", "qf300.png"},
        {Group::Samples, 9, "Acoustic.qf3", "Unusual Timing.qf3"},
        {Group::DrumPatterns, 33, "Halfs - Punk (1 & 3).qfd", "4ths Basic - 2 Snare.qfd"},
    };
    for (const Case& c : cases) {
        const auto entries = GroupEntries(c.group);
        // The sizes must match before front() and back() are called, since both are undefined on
        // an empty vector. Runtime, which is expected to be empty, is therefore checked apart from
        // the table.
        ASSERT_EQ(entries.size(), c.count) << int(c.group);
        EXPECT_EQ(entries.front().sourceName, c.first);
        EXPECT_EQ(entries.back().sourceName, c.last);
    }
    EXPECT_TRUE(GroupEntries(Group::Runtime).empty());

    // Korean is copied before Portuguêses, although the list shows them the other way round.
    const auto languages = GroupEntries(Group::Languages);
    EXPECT_EQ(languages[4].sourceName, "Korean");
    EXPECT_EQ(languages[5].sourceName, "Portuguêses");
    EXPECT_EQ(languages[0].sourceFolderName, "Include");
    const auto patterns = GroupEntries(Group::DrumPatterns);
    // The target name is not always the source name: this pattern is read as "Punk (1 & 3)" and
    // written without the space before the bracket.
    EXPECT_EQ(patterns[0].targetName, "Halfs - Punk(1 & 3).qfd");
    EXPECT_EQ(patterns[6].targetName, "Halfs - Punk (2 & 4).qfd");
}

TEST(InstallManifest, ListPositionsChooseTheirLanguageFile) {
    // Positions follow the displayed list, so 4 is Portuguêses although the copy order has Korean
    // there. With seven languages, -1 and 7 lie just outside the range and fall back to English.
    const std::pair<int, std::string_view> cases[] = {
        {0, "English"},   {3, "Italiano"}, {4, "Portuguêses"}, {5, "Korean"},
        {6, "Españoles"}, {-1, "English"}, {7, "English"},
    };
    for (const auto& [position, source] : cases) {
        const ManifestEntry entry = CurrentLanguageEntry(position);
        EXPECT_EQ(entry.sourceName, source) << position;
        EXPECT_EQ(entry.targetName, "lang.qfl");
        EXPECT_EQ(entry.targetFolder, "");
    }
}

// The build's medium, staged from the list, holds every file the list names: a file that data/
// lacks would fail the installation on a user's machine.
TEST(InstallManifest, StagedMediumHoldsTheListedFiles) {
    const fs::path bin = QCoreApplication::applicationDirPath().toStdString();
    const fs::path medium = bin.parent_path() / "medium";
    ASSERT_TRUE(fs::is_regular_file(medium / "setup"));
    ASSERT_TRUE(fs::is_regular_file(medium / "secondary"));
    InstallActions actions(medium);
    for (const ManifestEntry& entry : InstallManifest())
        EXPECT_TRUE(fs::is_regular_file(actions.SourcePath(entry))) << actions.SourcePath(entry);
    const fs::path data = bin; // the build copies data/ beside the binaries
    for (const auto& language : GroupEntries(Group::Languages))
        EXPECT_EQ(installer_test::ReadBytes(actions.SourcePath(language)),
                  installer_test::ReadBytes(data / "languages" / language.sourceName));
    // The mask leaves the other permission bits out of the comparison.
    EXPECT_EQ(fs::status(medium / "include" / "qf300").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
}
