#include "language/own_messages.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
const OwnMessage kMessages[] = {OwnMessage::InsertRefused,  OwnMessage::UnopenedAddress,
                                OwnMessage::NoSynthLibrary, OwnMessage::SoundsLoading,
                                OwnMessage::NoAudioOutput,  OwnMessage::NoSoundFont,
                                OwnMessage::SoundFontFailed};
const fs::path kShipped = fs::path(QF_SOURCE_DIR) / "data";
} // namespace

using OwnMessagesTest = ProgramFolderFixture;

// Each shipped language says the program's own messages in its own words; a language file that
// ends with the designed lines (an older installation's, or a user's own) gives them in English.
TEST_F(OwnMessagesTest, EveryShippedLanguageHasThemAndAnOlderFileGivesEnglish) {
    WriteFile(root / "lang.qfl", ReadFile(kShipped / "lang.qfl"));
    std::vector<QString> english;
    for (OwnMessage m : kMessages)
        english.push_back(OwnMessageText(m));
    for (const auto& entry : fs::directory_iterator(kShipped / "languages")) {
        const std::string name = entry.path().filename().string();
        WriteFile(root / "lang.qfl", ReadFile(entry.path()));
        for (size_t i = 0; i < std::size(kMessages); ++i) {
            const QString text = OwnMessageText(kMessages[i]);
            EXPECT_FALSE(text.isEmpty()) << name;
            EXPECT_EQ(text == english[i], name == "English") << name << " " << i;
            // The failed load's file and reason go into the text.
            if (kMessages[i] == OwnMessage::SoundFontFailed) {
                EXPECT_TRUE(text.contains("%1") && text.contains("%2")) << name;
            }
        }
    }

    std::string older = ReadFile(kShipped / "languages" / "Deutsch");
    size_t end = 0;
    for (int line = 0; line < 344; ++line)
        end = older.find("\r\n", end) + 2;
    WriteFile(root / "lang.qfl", older.substr(0, end));
    for (size_t i = 0; i < std::size(kMessages); ++i)
        EXPECT_EQ(OwnMessageText(kMessages[i]), english[i]) << i;
}
