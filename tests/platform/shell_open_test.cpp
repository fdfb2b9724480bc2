#include "platform/shell_open.h"

#include <gtest/gtest.h>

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
