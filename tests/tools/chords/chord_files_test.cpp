#include "tools/chords/chord_files.h"

#include "platform/program_folder.h"
#include "support/linked_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
struct ProgramFolderFixture : ::testing::Test {
    QTemporaryDir dir;
    fs::path root;
    void SetUp() override {
        root = fs::path(dir.path().toStdString()) / "prog";
        fs::create_directories(root);
        SetProgramFolder(root);
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
using ChordFiles = ProgramFolderFixture;
} // namespace

TEST_F(ChordFiles, FirstRunWritesTheBuiltInTypesOnlyWhenChordsIsNew) {
    std::vector<QString> written;
    auto save = [&](const QString& name, const QString& mask) {
        written.push_back(name);
        WriteChordFile(ChordTypesFolderName, name, mask.toLatin1());
    };
    EXPECT_TRUE(CreateChordFoldersOnFirstRun(save));
    ASSERT_EQ(written.size(), 33u);
    EXPECT_EQ(written.front(), "Maj");
    EXPECT_EQ(written.back(), "maj13");
    for (const auto& entry : fs::directory_iterator(root / "chordtypes"))
        EXPECT_EQ(fs::file_size(entry.path()), 24u) << entry.path();
    EXPECT_EQ(Read(root / "chordtypes" / "m7"), "1001000100100000000000\r\n");
    EXPECT_TRUE(fs::is_directory(root / "chords"));

    // Types the user removed do not come back.
    fs::remove_all(root / "chordtypes");
    fs::create_directory(root / "chordtypes");
    written.clear();
    EXPECT_FALSE(CreateChordFoldersOnFirstRun(save));
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(ListChordFiles(ChordTypesFolderName).isEmpty());
}

// A user chord kept elsewhere behind a link (or a link to a link) is saved there.
TEST_F(ChordFiles, AChordBehindALinkIsWrittenWhereTheLinkPoints) {
    const LinkedFile chord(root / "chords", root / "mine", "G");
    EXPECT_TRUE(WriteChordFile(UserChordsFolderName, "G", "320003"));
    EXPECT_EQ(chord.Content(), "320003\r\n");
    EXPECT_TRUE(WriteChordFile(UserChordsFolderName, "chain-G", "320033"));
    EXPECT_EQ(chord.Content(), "320033\r\n");
    chord.ExpectLinksKept();
    EXPECT_EQ(ReadChordFile(UserChordsFolderName, "G"), QByteArray("320033"));
}

TEST_F(ChordFiles, AFolderOfAnotherCaseCountsAsThere) {
    fs::create_directory(root / "CHORDS");
    int saves = 0;
    EXPECT_FALSE(CreateChordFoldersOnFirstRun([&](const QString&, const QString&) { ++saves; }));
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(fs::exists(root / "chordtypes"));
    ASSERT_TRUE(WriteChordFile(UserChordsFolderName, "G", "320003"));
    EXPECT_EQ(Read(root / "CHORDS" / "G"), "320003\r\n");
}

TEST_F(ChordFiles, NamesThatAreNotPlainFileNamesAreRefused) {
    fs::create_directory(root / "chordtypes");
    for (const char* bad : {"", ".", "..", "../evil", "a/b", "a\\b", "c:x", "q?", "t\tab"}) {
        EXPECT_FALSE(WriteChordFile(ChordTypesFolderName, bad, "1")) << bad;
        EXPECT_FALSE(ReadChordFile(ChordTypesFolderName, bad)) << bad;
        EXPECT_FALSE(DeleteChordFile(ChordTypesFolderName, bad)) << bad;
    }
    EXPECT_FALSE(fs::exists(root / "evil"));
    EXPECT_TRUE(fs::is_directory(root / "chordtypes"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "chordtypes"), {}), 0);
    // A missing folder is a failed write too.
    EXPECT_FALSE(WriteChordFile(UserChordsFolderName, "fine", "000000"));
}

TEST_F(ChordFiles, ReadsTheFirstLineAndDeletesOnlyFiles) {
    fs::create_directory(root / "chords");
    std::ofstream(root / "chords" / "two") << "x32010\r\nsecond\r\n";
    std::ofstream(root / "chords" / "bare") << "x32";
    fs::create_directory(root / "chords" / "sub");
    EXPECT_EQ(ReadChordFile(UserChordsFolderName, "two"), QByteArray("x32010"));
    EXPECT_EQ(ReadChordFile(UserChordsFolderName, "bare"), QByteArray("x32"));
    EXPECT_FALSE(ReadChordFile(UserChordsFolderName, "gone"));
    EXPECT_FALSE(DeleteChordFile(UserChordsFolderName, "sub"));
    EXPECT_TRUE(fs::is_directory(root / "chords" / "sub"));
    EXPECT_TRUE(DeleteChordFile(UserChordsFolderName, "two"));
    EXPECT_FALSE(fs::exists(root / "chords" / "two"));
}

TEST_F(ChordFiles, ListsFilesInNameOrderByPattern) {
    fs::create_directory(root / "chords");
    for (const char* name : {"gmaj", "Am", "Gopen", "+", "7", "g?x"})
        std::ofstream(root / "chords" / name) << "000000\r\n";
    fs::create_directory(root / "chords" / "gdir");
    EXPECT_EQ(ListChordFiles(UserChordsFolderName),
              QStringList({"+", "7", "Am", "g?x", "gmaj", "Gopen"}));
    EXPECT_EQ(ListChordFiles(UserChordsFolderName, "g*"), QStringList({"g?x", "gmaj", "Gopen"}));
    EXPECT_EQ(ListChordFiles(UserChordsFolderName, "../*"), QStringList());
    EXPECT_TRUE(ListChordFiles(ChordTypesFolderName).isEmpty()); // no such folder
}

TEST(NamePattern, WildcardsAndLiterals) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"Gopen", "go*", true},    {"Gopen", "*PEN", true}, {"Gopen", "G?pen", true},
        {"Gopen", "Gpen*", false}, {"G[o]", "G[o]*", true}, {"Go", "G[o]", false},
        {"abc", "*", true},        {"", "*", true},         {"abc", "a*c*", true},
        {"abc", "a*d", false},     {"a.b", "a?b", true},    {"aXb", "a.b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesNamePattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}
