#include "tools/practice/frm_websites.h"

#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
struct WebsitesWindow : WindowFixture {
    std::unique_ptr<frmWebsites> SavedTabs() {
        auto w = std::make_unique<frmWebsites>();
        w->siteName->setText("Tabs");
        w->siteURL->setText("http://example.org/");
        w->txtDesc->setText("Free tabs");
        w->Command1_Click();
        return w;
    }
};
} // namespace

TEST_F(WebsitesWindow, OpensWithItsDesignedTextsAndTheLanguagesEntryName) {
    auto plain = std::make_unique<frmWebsites>();
    EXPECT_EQ(plain->windowTitle(), "Quillfret - Website Manager");
    EXPECT_EQ(plain->siteName->text(), "New Site");
    EXPECT_EQ(plain->siteURL->text(), "http://");
    EXPECT_EQ(plain->txtDesc->text(), "This website is");
    EXPECT_EQ(plain->SiteLoader->text(), " ");
    EXPECT_EQ(plain->Label26->text(), "URL:" + QString(67, u' ') + "Entry Name:");
    EXPECT_TRUE(fs::is_directory(root / "sites"));
    WriteLanguage(322);
    auto translated = std::make_unique<frmWebsites>();
    EXPECT_EQ(translated->windowTitle(), "Quillfret - L319");
    EXPECT_EQ(translated->siteName->text(), "L322");
}

TEST_F(WebsitesWindow, SaveShowAndOpenUseTheStoredAddress) {
    auto w = SavedTabs();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ReadFile(root / "sites" / "Tabs"), "http://example.org/\r\nFree tabs\r\n");
    EXPECT_EQ(w->SiteLoader->text(), "http://example.org/");
    ASSERT_EQ(w->sitesList->ListCount(), 1);
    EXPECT_EQ(w->siteName->text(), "Tabs"); // the entry part is kept

    w->sitesList->SetListIndex(0);
    EXPECT_EQ(w->lblDesc->text(), "Free tabs");
    w->SiteLoader->setText("http://other/");
    w->Command2_Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "http://example.org/");

    w->Command3_Click();
    EXPECT_EQ(w->SiteLoader->text(), "");
    EXPECT_EQ(w->lblDesc->text(), "Free tabs");
    EXPECT_EQ(w->sitesList->ListCount(), 0);
    EXPECT_FALSE(fs::exists(root / "sites" / "Tabs"));

    w->Command2_Click(); // nothing selected: no address is handed on
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WebsitesWindow, NamesThatCannotBeFileNamesShowTheErrorAndWriteNothing) {
    WriteFile(root / "lang.qfl", "kept\r\n");
    auto w = std::make_unique<frmWebsites>();
    for (const char* name : {"a?b", "../lang.qfl", "..\\lang.qfl", "", "a:b"}) {
        asked.clear();
        w->siteName->setText(name);
        w->siteURL->setText("http://evil/");
        w->Command1_Click();
        ASSERT_EQ(asked.size(), 1u) << name;
        EXPECT_EQ(asked[0].prompt,
                  "This entry cannot be saved as the entry name contains invalid characters.");
        EXPECT_EQ(asked[0].title, "Error");
        EXPECT_EQ(asked[0].buttons, vbExclamation);
        EXPECT_EQ(w->SiteLoader->text(), "http://evil/");
    }
    EXPECT_EQ(ReadFile(root / "lang.qfl"), "kept\r\n");
    EXPECT_TRUE(fs::is_empty(root / "sites"));
}

// A write that fails on the disk says so and why, not "invalid characters".
TEST_F(WebsitesWindow, AFailedWriteNamesTheFileAndTheReason) {
    auto w = std::make_unique<frmWebsites>();
    w->show();
    fs::create_directories(root / "sites" / "Tabs");
    WriteFile(root / "sites" / "Tabs" / "inside", "kept");
    asked.clear();
    w->siteName->setText("Tabs");
    w->siteURL->setText("http://tabs.example/");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "Could not save \"" +
                                   QString::fromStdString((root / "sites" / "Tabs").string()) +
                                   "\": Is a directory.");
    EXPECT_EQ(asked[0].title, "Error");
    EXPECT_EQ(ReadFile(root / "sites" / "Tabs" / "inside"), "kept");
}

TEST_F(WebsitesWindow, ADescriptionStaysOnOneLine) {
    auto w = std::make_unique<frmWebsites>();
    w->txtDesc->setText("two\r\nlines");
    EXPECT_EQ(w->txtDesc->text(), "twolines");
}
