#include "platform/program_folder.h"
#include "shell/main_language.h"
#include "shell/status_line.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {
class MainLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(std::filesystem::path(dir.path().toStdString()));
        menu = BuildMainMenu(&bar);
    }
    void WriteNumberedFile(int lines) {
        std::ofstream out(ProgramFolder() / "lang.qfl", std::ios::binary);
        for (int n = 1; n <= lines; ++n)
            out << "L" << n << "\r\n";
    }
    QString Caption(const char* name) const {
        if (QMenu* m = menu.Menu(name))
            return m->title();
        return menu.Item(name)->text();
    }
    QString StatusLine() const {
        return StatusLineText({texts.strTrack, texts.strOf, texts.strStaff}, {1, 1, 1, 1});
    }
    QTemporaryDir dir;
    QMenuBar bar;
    MainMenu menu;
    MainWindowTexts texts;
    QString clickToChange;
};
} // namespace

TEST_F(MainLanguageTest, EveryLineGoesToItsTarget) {
    WriteNumberedFile(114);
    EXPECT_EQ(LoadMainLanguage(menu, texts, clickToChange), 114);
    const std::pair<const char*, const char*> cases[] = {
        {"mnuFile", "L5"},
        {"mnuFileNew", "L6"},
        {"mnuFileImport", "L14"},
        {"mnuCopyNextBeat(0)", "L26"},
        {"mnuEditPaste(1)", "L35"},
        {"mnuViewNotation", "L38"},
        {"clearstaffcurrenttech", "L55"},
        {"mnuNoteRemoveBar", "L68"},
        {"mnuTrackProps", "L73"},
        {"mnuToolsOptions", "L84"},
        {"mnuPlaybackStop", "L89"},
        {"mnuNewVersionCheck", "L94"},
        {"mnuAbout", "L95"},
        // No line of their own: the designed caption stays.
        {"mnuSaveAs", "Sa&ve As..."},
        {"mnuChoose", "&Select..."},
    };
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(Caption(name), caption) << name;
    EXPECT_EQ(texts.lblToolTip2Caption[3], "L99");
    EXPECT_EQ(texts.lblToolTip2Caption[2], "L101");
    EXPECT_EQ(texts.lblToolTip2Caption[0], "L102");
    EXPECT_EQ(texts.Label1Caption, "L103");
    EXPECT_EQ(texts.lblToolTip2Caption[1], "L104");
    EXPECT_EQ(texts.Label2Caption, "L105");
    EXPECT_EQ(clickToChange, "L106");
    EXPECT_EQ(texts.strSaveChanges, "L109");
    EXPECT_EQ(texts.strClearOnlyStaffQuestion, "L114");
    EXPECT_EQ(StatusLine(), "L100 1 L107 1, L108 1 L107 1");
}

TEST_F(MainLanguageTest, ShortFileStopsWhereItEndsAndTheRestKeepTheirDesign) {
    WriteNumberedFile(50);
    EXPECT_EQ(LoadMainLanguage(menu, texts, clickToChange), 50);
    EXPECT_EQ(Caption("mnuStaff"), "L42");
    EXPECT_EQ(Caption("clearstaffallnotes"), "L50");
    EXPECT_EQ(Caption("clearstaffalltech"), "On A&ll Tracks, Techniques Only");
    EXPECT_EQ(Caption("mnuNote"), "&Note");
    EXPECT_EQ(Caption("mnuHelp"), "&Help");
    EXPECT_EQ(texts.lblToolTip2Caption[3], "  Track Selector:");
    EXPECT_EQ(StatusLine(), " 1  1,  1  1");
    EXPECT_EQ(texts.strSaveChanges + " " + "Untitled" + "?", " Untitled?");
}

TEST_F(MainLanguageTest, NoFileLeavesEveryDesignedCaption) {
    EXPECT_EQ(LoadMainLanguage(menu, texts, clickToChange), 0);
    EXPECT_EQ(Caption("mnuFile"), "&File");
    EXPECT_EQ(Caption("mnuEditInsertNoteOnCurrentTrack"), "I&nsert Note On This Track Only ");
    EXPECT_TRUE(texts.strTrack.isEmpty());
    EXPECT_TRUE(clickToChange.isEmpty());
}

TEST_F(MainLanguageTest, SingleByteFileReadsAsWindows1252) {
    std::ofstream out(ProgramFolder() / "lang.qfl", std::ios::binary);
    out << "1\r\n2\r\n3\r\n4\r\n&Fichier\r\n\xc9\x64ition caf\xe9\r\n";
    out.close();
    LoadMainLanguage(menu, texts, clickToChange);
    EXPECT_EQ(Caption("mnuFile"), "&Fichier");
    EXPECT_EQ(Caption("mnuFileNew"), QString::fromUtf8("Édition café"));
    EXPECT_EQ(Caption("mnuFileOpen"), "&Open...");
}

TEST(StatusLine, WordsAndNumbersOrTheDebugValues) {
    StatusLineState s;
    s.CurrentTrack = 2;
    s.TotalTracks = 3;
    s.CurrentStaff = 4;
    s.TotalStaves = 9;
    EXPECT_EQ(StatusLineText({"Track", "of", "Staff"}, s), "Track 2 of 3, Staff 4 of 9");

    s.DebugMode = true;
    s.HorizontalSpacing = 22;
    s.CurrentNoteNumber = 5;
    s.StringNumber = 3;
    s.FileDataXSize = 288;
    s.FileDataYSize = 18;
    s.FileXPosition = 7; // stale: the line shows the cursor's own column, 5 + 3 * 32
    s.TopStaff = 1;
    s.VisibleStaffs = 4;
    EXPECT_EQ(StatusLineText({"Track", "of", "Staff"}, s),
              "horizontal spacing: 22. note number: 101. String number: 3. Total Staves: 9. "
              "Staffnum: 4 YSIZE 18 XSIZE 288 XPOS 7 Top Staff 1 visible Staffs 4");
}
