#include "language/language_file.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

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
