/*
 * Checks that instrument names are found by number in a list from the program folder, and that
 * each shipped translation lines up with the English file. The fixture supplies an empty program
 * folder for the written list; the shipped data is read from beside the test binary.
 */
#include "language/language_file.h"
#include "platform/program_folder.h"
#include "shell/texts/instrument_names.h"
#include "shell/texts/main_window_lines.h"
#include "support/program_folder_fixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// The build copies the shipped data beside the test binary, as beside the program.
fs::path ShippedData() {
    return fs::path(QCoreApplication::applicationDirPath().toStdString());
}
} // namespace

using InstrumentNamesTest = ProgramFolderFixture;

TEST_F(InstrumentNamesTest, NameByProgramNumberWithinTheFile) {
    // The folder has no list yet, so there are no names, and asking for one gives an empty string.
    EXPECT_TRUE(InstrumentNames().isEmpty());
    EXPECT_EQ(InstrumentName(0), QString());

    WriteFile(root / "genmidi.txt", "Piano\r\nOrgan\r\nGuitar\r\n");
    EXPECT_EQ(InstrumentNames(), QStringList({"Piano", "Organ", "Guitar"}));
    // Numbers start at 0: of three names 2 is the last, while 3, 127 and -1 lie outside and give
    // an empty name.
    const std::pair<int, QString> cases[] = {
        {0, "Piano"}, {2, "Guitar"}, {3, ""}, {-1, ""}, {127, ""}};
    for (const auto& [n, name] : cases)
        EXPECT_EQ(InstrumentName(n), name) << n;
}

TEST_F(InstrumentNamesTest, ShippedFileNamesTheGeneralMidiPrograms) {
    SetProgramFolder(ShippedData());
    const QStringList names = InstrumentNames();
    // An assertion that ends the test, because entry 127 is read below.
    ASSERT_EQ(names.size(), 128);
    EXPECT_EQ(names[0], "Acoustic Grand Piano");
    EXPECT_EQ(names[24], "Acoustic Guitar (nylon)");
    EXPECT_EQ(names[127], "Gunshot");
}

TEST(ShippedLanguages, EveryLanguageHasEveryLineOfTheEnglishFile) {
    const auto english = ReadLanguageLines(ShippedData() / "lang.qfl");
    ASSERT_TRUE(english.has_value());
    ASSERT_GE(english->size(), 344);
    for (const char* name :
         {"English", "Deutsch", "Français", "Italiano", "Korean", "Portuguêses", "Españoles"}) {
        const auto lines = ReadLanguageLines(ShippedData() / "languages" / name);
        ASSERT_TRUE(lines.has_value()) << name;
        // Texts are looked up by line number, so an extra line would push the later ones out of
        // place.
        EXPECT_EQ(lines->size(), english->size()) << name;
        // Every line the main window reads holds a text; a menu caption keeps an access key.
        for (const MainWindowLine& l : MainWindowLines()) {
            const QString text = lines->value(l.line - 1);
            EXPECT_FALSE(text.trimmed().isEmpty()) << name << " line " << l.line;
            // Menu captions without an access key in English are let through.
            if (QString(l.target).startsWith("mnu") && english->value(l.line - 1).contains('&')) {
                EXPECT_TRUE(text.contains('&')) << name << " line " << l.line;
            }
        }
    }
}
