#include "platform/shell_open.h"

#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ShellOpen, GoesThroughTheReplaceableOpener) {
    QList<QUrl> opened;
    SetShellOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    EXPECT_TRUE(ShellOpen("https://example.org/help.html"));
    EXPECT_TRUE(ShellOpen("/opt/qf/Help/index.html"));
    EXPECT_TRUE(ShellOpen("mailto:someone@example.org"));
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].scheme(), "https");
    EXPECT_EQ(opened[1], QUrl::fromLocalFile("/opt/qf/Help/index.html"));
    EXPECT_EQ(opened[2].scheme(), "mailto");
    EXPECT_TRUE(ShellOpenUrl("C:\\x").isLocalFile());
}

// When nothing opens an address (no browser, no mail program), a message holds it, mail
// addresses without their "mailto:", in a text that can be selected and copied; the sentence
// before it is the program's, English unless the program gives its own.
TEST(ShellOpen, AnAddressThatNothingOpensIsShownToCopy) {
    SetShellOpener([](const QUrl&) { return false; });
    std::vector<std::pair<QString, int>> shown;
    SetMsgBoxAnswerer([&](const QString& prompt, int buttons, const QString&) {
        shown.push_back({prompt, buttons});
        return vbOK;
    });
    const char* english = "No web browser or mail program could be started for this address. You "
                          "can copy it from here:";
    EXPECT_FALSE(ShellOpen(" https://quillfret.org/update/3.00 "));
    SetUnopenedAddressText([] { return QString("Keine Adresse:"); });
    EXPECT_FALSE(ShellOpen("mailto:support@quillfret.org"));
    const std::vector<std::pair<QString, int>> expected = {
        {QString(english) + "\n\nhttps://quillfret.org/update/3.00",
         vbExclamation | vbSelectableText},
        {"Keine Adresse:\n\nsupport@quillfret.org", vbExclamation | vbSelectableText},
    };
    EXPECT_EQ(shown, expected);
}
