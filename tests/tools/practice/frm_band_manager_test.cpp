/*
 * Opens the band manager window and checks its three pages: members, gigs and band details. Band
 * details are read from the settings store at opening and written back at close, while gigs are
 * files in the "gigs" folder under the fixture's root. The tests set the controls and call the
 * click handlers directly or through simulated clicks, then look at the store, the folder and the
 * message boxes collected in asked. The store outlives a window, so the fixture clears it around
 * each test.
 */
#include "tools/practice/frm_band_manager.h"

#include "platform/settings.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
struct BandManagerWindow : WindowFixture {
    void SetUp() override {
        WindowFixture::SetUp();
        ClearStore();
    }
    void TearDown() override {
        // Cleared before the base fixture is taken down, the reverse of the order in SetUp.
        ClearStore();
        WindowFixture::TearDown();
    }
    static void ClearStore() {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Quillfret for Windows",
                        "Quillfret for Windows");
        store.remove("Band");
        store.sync();
    }
    std::unique_ptr<frmBandManager> Open() {
        // The window is handed a function for today's date, fixed at 9 March 2026, so the date
        // boxes and gig file names can be compared with constants.
        return std::make_unique<frmBandManager>(nullptr, [] { return QDate(2026, 3, 9); });
    }
};
} // namespace

TEST_F(BandManagerWindow, AFirstOpeningShowsTheLanguagesDefaultsOnTheBandDetailsPage) {
    UseEnglish();
    auto w = Open();
    // isVisible on a child is false until its window is shown, so the page checks below need this
    // call.
    w->show();
    EXPECT_EQ(w->windowTitle(), "Quillfret - Band Manager");
    EXPECT_EQ(w->txtBandName->text(), "New Band");
    EXPECT_EQ(w->Label10->text(), "New Band");
    EXPECT_EQ(w->txtBandDetails->toPlainText(), "");
    EXPECT_EQ(w->member[3].txtMemberName->text(), "Member 4");
    EXPECT_EQ(w->member[3].txtMemberAddress->toPlainText(), "(none specified)");
    EXPECT_EQ(w->member[5].txtMemberEmail->text(), "(none specified)");
    EXPECT_EQ(w->Label13->text(), "Gig Log "); // copies the page button's caption
    EXPECT_TRUE(w->picBANDDETAILS->isVisible());
    EXPECT_FALSE(w->tbMembers->isVisible());
    EXPECT_TRUE(w->mnuOption[2]->isChecked());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(w->tbMembers->isTabEnabled(i));
    // Opening the window is enough to create the folder; no gig has to be saved first.
    EXPECT_TRUE(fs::is_directory(root / "gigs"));
    EXPECT_EQ(w->txtmonth->text() + w->txtday->text() + w->txtyear->text(), "03092026");
}

TEST_F(BandManagerWindow, EverythingIsStoredAtCloseAndComesBackAtTheNextOpening) {
    {
        auto w = Open();
        w->txtBandName->setText("The Frets");
        w->sldMembers->setValue(2);
        w->member[4].txtMemberName->setText("Zed");
        EXPECT_EQ(w->tbMembers->tabText(4), "Zed"); // renamed at each keystroke
        w->member[1].txtMemberEquipment->setPlainText(QString(1200, u'e'));
        // The box cuts 1200 characters down to its limit of 1000.
        EXPECT_EQ(w->member[1].txtMemberEquipment->toPlainText().size(), 1000);
        w->close();
    }
    EXPECT_EQ(GetSetting("Band", "bandname"), "The Frets");
    EXPECT_EQ(GetSetting("Band", "members"), "2");
    EXPECT_EQ(GetSetting("Band", "member5name"), "Zed");
    EXPECT_EQ(GetSetting("Band", "member1name"), "Member 1");
    // The stored empty text differs from "absent", which shows that the key was written even
    // though its value is empty.
    EXPECT_EQ(GetSetting("Band", "member6equipment", "absent"), ""); // no language file

    auto again = Open();
    again->show();
    EXPECT_TRUE(again->picBANDDETAILS->isVisible());
    EXPECT_EQ(again->sldMembers->value(), 2);
    EXPECT_EQ(again->tbMembers->currentIndex(), 0);
    EXPECT_TRUE(again->tbMembers->isTabEnabled(1));
    // With two members, tabs 2 to 5 are locked but keep their contents: "Zed" on tab 4 survives
    // and is usable again if the count goes up.
    for (int i = 2; i < 6; ++i)
        EXPECT_FALSE(again->tbMembers->isTabEnabled(i));
    EXPECT_EQ(again->tbMembers->tabText(4), "Zed");
    EXPECT_EQ(again->member[4].txtMemberName->text(), "Zed");

    again->mnuOption_Click(0);
    EXPECT_TRUE(again->tbMembers->isVisible());
    EXPECT_FALSE(again->picBANDDETAILS->isVisible());
    again->mnuOption_Click(1);
    EXPECT_TRUE(again->picGigs->isVisible());
}

TEST_F(BandManagerWindow, TheMailButtonHandsTheAddressOnAsTyped) {
    auto w = Open();
    // The mail button of a member takes that member's box: index 1 here, both for the text and the
    // click.
    w->member[1].txtMemberEmail->setText("two@example.org");
    w->sndEmail_Click(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "mailto:two@example.org");
}

TEST_F(BandManagerWindow, AGigIsSavedShownAndDeleted) {
    UseEnglish();
    auto w = Open();
    w->txtname->setText("Town Hall");
    w->txtmonth->setText("07");
    w->txtday->setText("04");
    w->txtyear->setText("2002");
    w->txtmemo->setPlainText("a, b");
    w->Command6_Click();
    EXPECT_TRUE(asked.empty());
    // The file name is made from month, day, year and name, and the memo is written with a line
    // end added.
    EXPECT_EQ(ReadFile(root / "gigs" / "07-04-2002 -- Town Hall"), "a, b\r\n");
    // After a successful save the date boxes go back to today and the others are emptied, ready
    // for the next gig.
    EXPECT_EQ(w->txtmonth->text() + w->txtday->text() + w->txtyear->text(), "03092026");
    EXPECT_EQ(w->txtname->text(), "");
    EXPECT_EQ(w->txtmemo->toPlainText(), "");
    ASSERT_EQ(w->File1->ListCount(), 1);

    w->File1->SetListIndex(0);
    w->File1_DblClick();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "07/04/2002: a, b");
    // The title is what follows the "--" in the file name, including its leading blank; the date
    // in front is shown with slashes.
    EXPECT_EQ(asked[0].title, " Town Hall");
    EXPECT_EQ(asked[0].buttons, vbInformation);

    w->File1->SetListIndex(-1);
    w->Command1_Click(); // nothing selected: nothing happens
    EXPECT_EQ(w->File1->ListCount(), 1);
    w->File1->SetListIndex(0);
    w->Command1_Click();
    EXPECT_EQ(w->File1->ListCount(), 0);
    EXPECT_FALSE(fs::exists(root / "gigs" / "07-04-2002 -- Town Hall"));
}

// A write that fails on the disk says so and why, not "check its name and date".
TEST_F(BandManagerWindow, AFailedGigWriteNamesTheFileAndTheReason) {
    UseEnglish();
    auto w = Open();
    w->show();
    // A folder holding a file stands where the gig file should go, so the write fails although
    // name and date are acceptable. The name has to match the window's fixed date, or the save
    // would simply succeed beside it.
    const fs::path blocked = root / "gigs" / "03-09-2026 -- Town Hall";
    fs::create_directories(blocked);
    std::ofstream(blocked / "inside") << "kept";
    asked.clear();
    w->txtname->setText("Town Hall");
    w->txtmemo->setPlainText("notes");
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "Could not save \"" + QString::fromStdString(blocked.string()) +
                                   "\": Is a directory.");
    // The boxes keep their contents after the failure, so the user's notes are not lost, and the
    // folder in the way is left untouched.
    EXPECT_EQ(w->txtname->text(), "Town Hall");
    EXPECT_EQ(w->txtmemo->toPlainText(), "notes");
    EXPECT_TRUE(fs::exists(blocked / "inside"));
}

TEST_F(BandManagerWindow, AGigNameThatCannotBeAFileNameIsRefusedAndTheBoxesStay) {
    UseEnglish();
    auto w = Open();
    for (const char* name : {"a/b", "a?b", "..\\x", "../x"}) {
        asked.clear();
        w->txtname->setText(name);
        w->txtmemo->setPlainText("notes");
        // Differs from the "03" that a successful save would put back, so the check below can tell
        // whether the boxes were reset.
        w->txtmonth->setText("1");
        w->Command6_Click();
        ASSERT_EQ(asked.size(), 1u) << name;
        EXPECT_EQ(asked[0].prompt, "The gig could not be saved. Please check its name and date.");
        EXPECT_EQ(asked[0].buttons, vbInformation);
        EXPECT_EQ(w->txtname->text(), name);
        EXPECT_EQ(w->txtmonth->text(), "1");
        EXPECT_EQ(w->txtmemo->toPlainText(), "notes");
    }
    EXPECT_TRUE(fs::is_empty(root / "gigs"));
    EXPECT_FALSE(fs::exists(root / "x"));
    // What "a/b" would leave behind if its slash were taken as a folder separator.
    EXPECT_FALSE(fs::exists(root / "1-09-2026 -- a"));
}
