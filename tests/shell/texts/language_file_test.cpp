/*
 * Checks how language files and the instrument list are decoded and read by line, and that the
 * shipped translations match the English file. The fixture points the program folder at an empty
 * temporary one, where each test writes the exact bytes it needs; the tests of shipped data read
 * from beside the test binary. Language lines count from 1, instrument numbers from 0.
 */
#include "platform/program_folder.h"
#include "shell/texts/instrument_names.h"
#include "shell/texts/language_file.h"
#include "shell/texts/main_window_lines.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
class ProgramFolderFixture : public ::testing::Test {
protected:
    // The program folder is one setting for the whole process, so it is set before each test and
    // cleared after it.
    void SetUp() override { SetProgramFolder(fs::path(dir.path().toStdString())); }
    void TearDown() override { SetProgramFolder({}); }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR and LF exactly as given. The unnamed stream closes at the end of
        // the statement, so the file is complete before the test reads it.
        std::ofstream(ProgramFolder() / name, std::ios::binary) << bytes;
    }
    QTemporaryDir dir;
};

// The build copies the shipped data beside the test binary, as beside the program.
fs::path ShippedData() {
    return fs::path(QCoreApplication::applicationDirPath().toStdString());
}
} // namespace

TEST(DecodeLanguageText, ValidUtf8IsUtf8ElseWindows1252) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // The same word is given in both encodings: C3 A9 is valid UTF-8, while a lone E9 is not and
    // falls back to Windows-1252. The byte-order mark is a literal of its own because the F of
    // "File" would otherwise be read as another hexadecimal digit.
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
    Write("lang.qfl", "one\r\ntwo\nthree\r\n\r\nfive");
    EXPECT_EQ(LanguageBlock(2, 3), QStringList({"two", "three", ""}));
    EXPECT_EQ(LanguageLine(5), QString("five")); // the last line needs no line end
    EXPECT_EQ(LanguageLine(1), QString("one"));
}

TEST_F(LanguageBlockTest, ShortOrMissingFileStopsWhereTheFileEnds) {
    // Nothing has been written yet, so this is the missing file: an empty block and no value, not
    // an error.
    EXPECT_TRUE(LanguageBlock(1, 114).isEmpty());
    EXPECT_FALSE(LanguageLine(1).has_value());

    Write("lang.qfl", "a\r\nb\r\nc\r\n");
    // Ten lines are asked for and two exist; the block is shortened, not padded.
    EXPECT_EQ(LanguageBlock(2, 10), QStringList({"b", "c"}));
    EXPECT_TRUE(LanguageBlock(4, 1).isEmpty()); // a final CR LF starts no fourth line
    EXPECT_FALSE(LanguageLine(4).has_value());

    QList<int> applied;
    // The callback gets the line's number in the file, here 2 and 3, not its place in the block;
    // the result is how many lines were applied.
    EXPECT_EQ(ApplyLanguageBlock(2, 5, [&](int line, const QString&) { applied << line; }), 2);
    EXPECT_EQ(applied, QList<int>({2, 3}));
}

TEST_F(LanguageBlockTest, OptionsReaderRepeatsTheLastLineRead) {
    Write("lang.qfl", "a\r\nb\r\n");
    EXPECT_EQ(LanguageBlockHoldingLast(1, 4), QStringList({"a", "b", "b", "b"}));
    // Starting past the end there is no line to hold, so the entries are empty.
    EXPECT_EQ(LanguageBlockHoldingLast(3, 2), QStringList({"", ""}));
    fs::remove(ProgramFolder() / "lang.qfl");
    EXPECT_EQ(LanguageBlockHoldingLast(1, 2), QStringList({"", ""}));
}

TEST_F(LanguageBlockTest, EveryWindowReadsUtf8FilesAsUtf8) {
    // The shipped languages are UTF-8; a byte-order mark and a lone CR at the end are dropped.
    Write("lang.qfl", "\xef\xbb\xbf"
                      "Ausgabeger\xc3\xa4t:\r\nx\r");
    EXPECT_EQ(LanguageBlock(1, 2), QStringList({QString::fromUtf8("Ausgabegerät:"), "x"}));
    EXPECT_EQ(LanguageBlockHoldingLast(1, 3),
              QStringList({QString::fromUtf8("Ausgabegerät:"), "x", "x"}));
}

using InstrumentNamesTest = ProgramFolderFixture;

TEST_F(InstrumentNamesTest, NameByProgramNumberWithinTheFile) {
    EXPECT_TRUE(InstrumentNames().isEmpty());
    // Without a list a valid number gives an empty name.
    EXPECT_EQ(InstrumentName(0), QString());

    Write("genmidi.txt", "Piano\r\nOrgan\r\nGuitar\r\n");
    EXPECT_EQ(InstrumentNames(), QStringList({"Piano", "Organ", "Guitar"}));
    // With three names the valid numbers are 0 to 2. 3 is the first one past the end, and -1 must
    // not reach in front of the list.
    const std::pair<int, QString> cases[] = {
        {0, "Piano"}, {2, "Guitar"}, {3, ""}, {-1, ""}, {127, ""}};
    for (const auto& [n, name] : cases)
        EXPECT_EQ(InstrumentName(n), name) << n;
}

TEST_F(InstrumentNamesTest, ShippedFileNamesTheGeneralMidiPrograms) {
    SetProgramFolder(ShippedData());
    const QStringList names = InstrumentNames();
    // Stops the test unless there is a name for each MIDI program from 0 to 127, as fixed
    // positions are read next.
    ASSERT_EQ(names.size(), 128);
    EXPECT_EQ(names[0], "Acoustic Grand Piano");
    EXPECT_EQ(names[24], "Acoustic Guitar (nylon)");
    EXPECT_EQ(names[127], "Gunshot");
}

TEST(ShippedLanguages, EveryLanguageHasEveryLineOfTheEnglishFile) {
    const auto english = ReadLanguageLines(ShippedData() / "lang.qfl");
    ASSERT_TRUE(english.has_value());
    // A minimum for the English file, so that the comparisons below cannot pass on a file cut
    // short.
    ASSERT_GE(english->size(), 344);
    for (const char* name :
         {"English", "Deutsch", "Français", "Italiano", "Korean", "Portuguêses", "Españoles"}) {
        const auto lines = ReadLanguageLines(ShippedData() / "languages" / name);
        ASSERT_TRUE(lines.has_value()) << name;
        // Texts are found by line number alone, so one line too many or too few would shift every
        // text after it.
        EXPECT_EQ(lines->size(), english->size()) << name;
        // Every line the main window reads holds a text; a menu caption keeps an access key.
        for (const MainWindowLine& l : MainWindowLines()) {
            // Line numbers start at 1 and the list at 0. value() gives an empty string past the
            // end, so a short file fails the next check instead of crashing.
            const QString text = lines->value(l.line - 1);
            EXPECT_FALSE(text.trimmed().isEmpty()) << name << " line " << l.line;
            // Only captions that have an access key in English must have one in the translation.
            if (QString(l.target).startsWith("mnu") && english->value(l.line - 1).contains('&')) {
                EXPECT_TRUE(text.contains('&')) << name << " line " << l.line;
            }
        }
    }
}
