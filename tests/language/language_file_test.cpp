#include "language/language_file.h"
#include "platform/atomic_write.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

TEST(DecodeLanguageText, ValidUtf8IsUtf8ElseWindows1252) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"caf\xc3\xa9", QString::fromUtf8("café")},
        {"caf\xe9", QString::fromUtf8("café")},         // 0xE9 in Windows-1252
        {"\x80 \x93x\x94", QString::fromUtf8("€ “x”")}, // the 0x80..0x9F block
        {"\xef\xbb\xbf"
         "File",
         "File"},                                                // a byte-order mark is dropped
        {"\xed\x8c\x8c\xec\x9d\xbc", QString::fromUtf8("파일")}, // beyond any single-byte page
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLanguageText(c.bytes), c.text) << c.bytes.toHex().constData();
}

using LanguageBlockTest = ProgramFolderFixture;

TEST_F(LanguageBlockTest, ReadsBlockByLineNumberWithEitherLineEnd) {
    WriteFile(root / "lang.qfl", "one\r\ntwo\nthree\r\n\r\nfive");
    EXPECT_EQ(LanguageBlock(2, 3), QStringList({"two", "three", ""}));
    EXPECT_EQ(LanguageLine(5), QString("five")); // the last line needs no line end
    EXPECT_EQ(LanguageLine(1), QString("one"));
}

TEST_F(LanguageBlockTest, ShortOrMissingFileStopsWhereTheFileEnds) {
    EXPECT_TRUE(LanguageBlock(1, 114).isEmpty());
    EXPECT_FALSE(LanguageLine(1).has_value());

    WriteFile(root / "lang.qfl", "a\r\nb\r\nc\r\n");
    EXPECT_EQ(LanguageBlock(2, 10), QStringList({"b", "c"}));
    EXPECT_TRUE(LanguageBlock(4, 1).isEmpty()); // a final CR LF starts no fourth line
    EXPECT_FALSE(LanguageLine(4).has_value());

    QList<int> applied;
    EXPECT_EQ(ApplyLanguageBlock(2, 5, [&](int line, const QString&) { applied << line; }), 2);
    EXPECT_EQ(applied, QList<int>({2, 3}));
}

TEST_F(LanguageBlockTest, OptionsReaderRepeatsTheLastLineRead) {
    WriteFile(root / "lang.qfl", "a\r\nb\r\n");
    EXPECT_EQ(LanguageBlockHoldingLast(1, 4), QStringList({"a", "b", "b", "b"}));
    EXPECT_EQ(LanguageBlockHoldingLast(3, 2), QStringList({"", ""}));
    std::filesystem::remove(root / "lang.qfl");
    EXPECT_EQ(LanguageBlockHoldingLast(1, 2), QStringList({"", ""}));
}

TEST_F(LanguageBlockTest, EveryWindowReadsUtf8FilesAsUtf8) {
    // The shipped languages are UTF-8; a byte-order mark and a lone CR at the end are dropped.
    WriteFile(root / "lang.qfl", "\xef\xbb\xbf"
                                 "Ausgabeger\xc3\xa4t:\r\nx\r");
    EXPECT_EQ(LanguageBlock(1, 2), QStringList({QString::fromUtf8("Ausgabegerät:"), "x"}));
    EXPECT_EQ(LanguageBlockHoldingLast(1, 3),
              QStringList({QString::fromUtf8("Ausgabegerät:"), "x", "x"}));
}

// A file is read once; whatever changes it on the disk is seen at the next lookup: a language
// chosen in the options (copied over lang.qfl), a rewrite in place of the same size.
TEST_F(LanguageBlockTest, AChangedFileIsReadAgain) {
    const auto lang = root / "lang.qfl";
    // Written an hour ago, as a file the program finds at start-up.
    const auto age = [&] {
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, lang.c_str(), times, 0), 0);
    };
    WriteFile(lang, "one\r\n");
    age();
    EXPECT_EQ(LanguageLine(1), QString("one"));
    ASSERT_TRUE(AtomicWrite(lang, "two\r\n"));
    age();
    EXPECT_EQ(LanguageLine(1), QString("two"));
    WriteFile(lang, "six\r\n");
    age();
    EXPECT_EQ(LanguageLine(1), QString("six"));
    EXPECT_EQ(ReadLanguageLines(lang), QStringList{"six"});
    std::filesystem::remove(lang);
    EXPECT_FALSE(LanguageLine(1).has_value());
}
