/*
 * Checks how the band's details go out to the settings store and come back, and how a stored
 * member count is turned into a number. The store tests use the user's own INI store, so the
 * fixture empties the "Band" group before and after each of them. LoadBand fills absent values
 * from the defaults it is given, SaveBand writes, and GetSetting looks at the stored text
 * directly.
 */
#include "tools/practice/band_settings.h"

#include "platform/settings.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {
struct BandStore : ::testing::Test {
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Quillfret for Windows",
                        "Quillfret for Windows");
        // Removing the group name takes the keys beneath it too, and sync writes that out before
        // the code under test opens the store.
        store.remove("Band");
        store.sync();
    }
    static BandDefaults Defaults() {
        BandDefaults d{"New Band", "(none specified)", {}};
        for (int i = 0; i < BandMembers; ++i)
            d.tabNames[i] = "Tab " + QString::number(i + 1);
        return d;
    }
};
} // namespace

TEST_F(BandStore, AnEmptyStoreGivesTheDefaults) {
    const BandDetails band = LoadBand(Defaults());
    EXPECT_EQ(band.bandName, "New Band");
    EXPECT_EQ(band.bandDetails, "");
    EXPECT_EQ(band.members, 6);
    EXPECT_EQ(band.member[4].name, "Tab 5");
    EXPECT_EQ(band.member[4].address, "(none specified)");
    EXPECT_EQ(band.member[0].equipment, "(none specified)");
}

TEST_F(BandStore, AllThirtyNineValuesGoOutAndComeBack) {
    BandDetails band = LoadBand(Defaults());
    band.bandName = "The Frets";
    band.members = 2;
    band.member[4].name = "Zed";
    band.member[5].email = "six@example.org";
    band.member[2].address = "Line 1\nLine 2";
    SaveBand(band);

    const QStringList keys = BandSettingKeys();
    // 3 values for the band plus 6 for each of 6 members: 3 + 36 = 39.
    EXPECT_EQ(keys.size(), 39);
    EXPECT_EQ(keys.mid(0, 4), (QStringList{"members", "banddetails", "bandname", "member1name"}));
    EXPECT_EQ(keys.last(), "member6equipment");
    for (const QString& key : keys)
        EXPECT_NE(GetSetting("Band", key, "<absent>"), "<absent>") << key.toStdString();
    EXPECT_EQ(GetSetting("Band", "bandname"), "The Frets");
    EXPECT_EQ(GetSetting("Band", "members"), "2");
    EXPECT_EQ(GetSetting("Band", "member5name"), "Zed");

    // Empty defaults show that the values came from the store. "Tab 1" was itself a default at the
    // first load, so SaveBand also writes values nobody edited.
    const BandDetails back = LoadBand(BandDefaults{});
    EXPECT_EQ(back.members, 2);
    EXPECT_EQ(back.member[4].name, "Zed");
    EXPECT_EQ(back.member[5].email, "six@example.org");
    EXPECT_EQ(back.member[2].address, "Line 1\nLine 2");
    EXPECT_EQ(back.member[0].name, "Tab 1");
}

TEST(BandMemberCount, AStoredCountIsKeptWithinTheSlider) {
    // Numbers outside 1 to 6 go to the nearer end, and text that is no number gives 6, not 1.
    const std::pair<const char*, int> table[] = {{"1", 1}, {"6", 6}, {"0", 1},  {"9", 6},
                                                 {"x", 6}, {"", 6},  {"3.4", 3}};
    for (auto [text, count] : table)
        EXPECT_EQ(MemberCountOf(text), count) << text;
    // Read in one pass: a long run of digits that turns out to be no number is refused at once.
    EXPECT_EQ(MemberCountOf(QString(380000, u'1') + u'x'), 6);
    EXPECT_EQ(MemberCountOf("2." + QString(380000, u'1')), 2);
}
