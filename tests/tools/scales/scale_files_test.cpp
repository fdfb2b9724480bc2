#include "tools/scales/scale_files.h"

#include "platform/file_list.h"
#include "scales_fixture.h"

namespace {
using ScaleFilesTest = ProgramFolderTest;

ScaleGroups Groups(std::array<const char*, 6> texts) {
    ScaleGroups groups;
    for (int s = 0; s < 6; ++s)
        groups[s] = texts[s];
    return groups;
}
} // namespace

TEST_F(ScaleFilesTest, WriterCompletesEachGroupWithNines) {
    std::filesystem::create_directory(In("scales"));
    ScaleGroups groups = Groups({"", "0", "01", "024", "0145", "01234"});
    ASSERT_TRUE(WriteScaleFile("t", groups));
    EXPECT_EQ(Bytes(In("scales/t")), "99999"
                                     "09999"
                                     "01999"
                                     "02499"
                                     "01459"
                                     "01234"
                                     "\r\n");
    EXPECT_EQ(groups[3], "02499"); // completed in the caller's texts
    // Saving again under the name replaces the line.
    ScaleGroups empty = Groups({"", "", "", "", "", ""});
    ASSERT_TRUE(WriteScaleFile("t", empty));
    EXPECT_EQ(Bytes(In("scales/t")), QByteArray(30, '9') + "\r\n");
}

TEST_F(ScaleFilesTest, WriterRefusesNamesOutsideItsFolder) {
    std::filesystem::create_directory(In("scales"));
    for (const char* name : {"", "a/b", "../up", "..", "x:y"}) {
        ScaleGroups groups = Groups({"0", "", "", "", "", ""});
        EXPECT_FALSE(WriteScaleFile(name, groups)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(In("scales")));
    EXPECT_FALSE(std::filesystem::exists(In("up")));
}

TEST_F(ScaleFilesTest, FirstOpeningWritesTheBuiltInScalesOnce) {
    bool created = false;
    ASSERT_TRUE(CreateScalesFolderIfMissing(&created));
    EXPECT_TRUE(created);
    const QStringList names = ListFiles(In("scales"), "*.*");
    EXPECT_EQ(names.size(), 36);
    for (const char* name : {"Neopolitan Major", "Phrygian #6", "Locrian #2", "2nd Mode of In Sen"})
        EXPECT_TRUE(names.contains(name)) << name;
    struct Case {
        const char* name;
        const char* line;
    } cases[] = {
        {"Major", "024990249912499124992459999999"},
        {"Natural Minor", "023990239902499029990139909999"},
        {"Basic Pentatonic", "039990299902999029990399903999"},
        {"Arabian", "024990139912469235994599999999"},
        {"Dorian", "023990249912999999999999999999"},
        {"Harmonic Minor", "023990239902499029990145999999"},
        {"Japanese In Sen Scale", "019990299919999999999999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(In("scales") / c.name), QByteArray(c.line) + "\r\n") << c.name;
    for (const QString& name : names)
        EXPECT_EQ(Bytes(In("scales") / name.toStdString()).size(), 32) << name.toStdString();

    // While the folder exists nothing comes back, even when it is empty.
    std::filesystem::remove(In("scales/Major"));
    ASSERT_TRUE(CreateScalesFolderIfMissing(&created));
    EXPECT_FALSE(created);
    EXPECT_FALSE(std::filesystem::exists(In("scales/Major")));
    // A folder of another spelling is the same folder.
    std::filesystem::remove_all(In("scales"));
    std::filesystem::create_directory(In("Scales"));
    ASSERT_TRUE(CreateScalesFolderIfMissing(&created));
    EXPECT_FALSE(created);
}

TEST_F(ScaleFilesTest, ReaderTakesThirtyCharactersOfTheFirstLineUpToAComma) {
    struct Case {
        QByteArray bytes;
        QString first, last; // positions 0 and 29
        QString text;
    } cases[] = {
        {"024990249912499124992459999999\r\n", "0", "9", "024990249912499124992459999999"},
        {"02499024991249912499245999999\r\n", "0", "", "02499024991249912499245999999"},
        {"024990249,12499124992459999999\r\n", "0", "", "024990249"},
        {"024990249912499124992459999995 extra\r\nnext", "0", "5",
         "024990249912499124992459999995 extra"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        Write(In("scales/s"), c.bytes);
        const QString text = ReadScaleText("s");
        EXPECT_EQ(text, c.text);
        const PatternDigits digits = PatternDigitsFrom(text);
        EXPECT_EQ(digits[0], c.first);
        EXPECT_EQ(digits[29], c.last);
    }
    EXPECT_EQ(ReadScaleText("gone"), "");
}

TEST_F(ScaleFilesTest, DeleteNeedsANameAndNeverRemovesTheFolder) {
    ASSERT_TRUE(CreateScalesFolderIfMissing());
    for (const QString& name : ListFiles(In("scales"), "*.*"))
        DeleteScaleFile(name);
    EXPECT_TRUE(std::filesystem::is_empty(In("scales")));
    DeleteScaleFile("");
    DeleteScaleFile(".");
    DeleteScaleFile("..");
    EXPECT_TRUE(std::filesystem::is_directory(In("scales")));
    std::filesystem::create_directory(In("scales/sub"));
    DeleteScaleFile("sub");
    EXPECT_TRUE(std::filesystem::is_directory(In("scales/sub")));

    // Removing the folder by hand brings the built-in scales back.
    std::filesystem::remove_all(In("scales"));
    ASSERT_TRUE(CreateScalesFolderIfMissing());
    EXPECT_EQ(ListFiles(In("scales"), "*.*").size(), 36);
}
