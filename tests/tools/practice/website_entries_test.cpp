#include "tools/practice/website_entries.h"

#include "platform/shell_open.h"
#include "practice_test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
struct WebsiteEntries : ProgramFolderFixture {
    std::vector<QUrl> opened;
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        SetShellOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
};
} // namespace

TEST_F(WebsiteEntries, AnEntryIsItsAddressAndDescriptionOnTwoLines) {
    ASSERT_TRUE(SaveSite("Tabs", "http://example.org/", "Free tabs").ok);
    EXPECT_EQ(ReadFile(root / "sites" / "Tabs"), "http://example.org/\r\nFree tabs\r\n");
    const SiteEntry entry = ReadSite("Tabs");
    EXPECT_EQ(entry.address, "http://example.org/");
    EXPECT_EQ(entry.description, "Free tabs");

    ASSERT_TRUE(SaveSite("Tabs", "http://b/", "pasted\r\nover lines").ok);
    EXPECT_EQ(ReadFile(root / "sites" / "Tabs"), "http://b/\r\npastedover lines\r\n");
    DeleteSite("Tabs");
    EXPECT_FALSE(fs::exists(root / "sites" / "Tabs"));
    EXPECT_EQ(ReadSite("Tabs").address, "");
}

TEST_F(WebsiteEntries, ALineHoldsWhatATextBoxHolds) {
    WriteFile(root / "sites" / "Long", std::string(200000, 'a') + "\r\nlost\r\n");
    const SiteEntry entry = ReadSite("Long");
    EXPECT_EQ(entry.address, QString(65535, u'a'));
    EXPECT_EQ(entry.description, "");
}

TEST_F(WebsiteEntries, NamesOutsideTheFolderAreRefusedAndTheLanguageFileStays) {
    WriteFile(root / "lang.qfl", "English\r\n");
    for (const char* name : {"a?b", "../lang.qfl", "..\\lang.qfl", "", "a:b", ".", "a/b"}) {
        const Outcome saved = SaveSite(name, "http://x/", "d");
        EXPECT_FALSE(saved.ok) << name;
        EXPECT_EQ(saved.error, SiteNotSaved);
    }
    EXPECT_EQ(ReadFile(root / "lang.qfl"), "English\r\n");
    EXPECT_FALSE(fs::exists(root / "sites" / "a"));
    EXPECT_TRUE(!fs::exists(root / "sites") || fs::is_empty(root / "sites"));
}

TEST_F(WebsiteEntries, AddressesGoOutAsUrlsAndAnEmptyOneNotAtAll) {
    EXPECT_FALSE(OpenSiteAddress(""));
    EXPECT_FALSE(OpenSiteAddress(" "));
    EXPECT_TRUE(opened.empty());

    const std::string pwned = (root / "pwned").string();
    EXPECT_TRUE(OpenSiteAddress(QString::fromStdString("http://x/;touch " + pwned)));
    EXPECT_TRUE(OpenSiteAddress("www.example.org"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), "http");
    EXPECT_EQ(opened[0].host(), "x");
    EXPECT_EQ(opened[1].toString(), "http://www.example.org");
    EXPECT_FALSE(fs::exists(root / "pwned"));
}
