/*
 * Checks the file pattern matcher alone, then a list that fills a QListWidget from a real
 * temporary folder. The list needs both a pattern and a path before it shows anything, and Refresh
 * reads the folder again.
 */
#include "platform/file_list.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

// "*.*" also matches a name without a dot, a semicolon separates alternatives, and an empty
// pattern matches nothing.
TEST(FileList, PatternsMatchWithoutRegardToCase) {
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"song.qfd", "*.qfd", true},    {"SONG.QFD", "*.qfd", true}, {"song.qfdx", "*.qfd", false},
        {"song.qf3", "*.qfd", false},   {"song", "*.*", true},       {"song", "*", true},
        {"a.qf3", "*.qfd;*.qf3", true}, {"ab.txt", "a?.txt", true},  {"abc.txt", "a?.txt", false},
        {"x.tar.gz", "*.gz", true},     {"Drop D", "Drop*", true},   {"x", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(FileList, ListsSortedMatchingFiles) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    // Needs a case-sensitive file system, or "A.QFD" and "a.qfd" would be one file. The hidden
    // file, "c.qf3" and the directory made below are left out, so three names remain.
    for (const char* name : {"b.qfd", "A.QFD", "c.qf3", ".hidden.qfd", "a.qfd"})
        std::ofstream(folder / name) << "x";
    fs::create_directory(folder / "folder.qfd");

    QListWidget widget;
    VbFileList files(&widget);
    int clicks = 0;
    files.Click = [&] { ++clicks; };
    files.SetPattern("*.qfd");
    EXPECT_EQ(files.ListCount(), 0); // no path yet
    files.SetPath(folder);
    ASSERT_EQ(files.ListCount(), 3);
    EXPECT_EQ(files.List(0), "A.QFD");
    EXPECT_EQ(files.List(1), "a.qfd");
    EXPECT_EQ(files.List(2), "b.qfd");
    files.SetListIndex(2);
    EXPECT_EQ(files.FileName(), "b.qfd");
    EXPECT_EQ(clicks, 1);

    std::ofstream(folder / "0.qfd") << "x";
    files.Refresh();
    EXPECT_EQ(files.ListCount(), 4);
    EXPECT_EQ(files.List(0), "0.qfd");
    // Refresh drops the selection without running Click, so the count below stays at 1.
    EXPECT_EQ(files.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);

    // A folder that does not exist empties the list rather than throwing.
    files.SetPath(folder / "missing");
    EXPECT_EQ(files.ListCount(), 0);
}
