#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

// The settings folder lies below a file, so no write can succeed, not even as root. The failure
// is reported once in the run, with the system's reason, and the program goes on; once the store
// can be written again, values are kept.
TEST(Settings, FailedWriteIsReportedOnce) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath("not a folder");
    std::ofstream(blocker.toStdString()) << "file";
    QStringList asked;
    SetMsgBoxAnswerer([&](const QString& prompt, int, const QString&) {
        asked << prompt;
        return vbOK;
    });
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker + "/config");
    SaveSetting("Options", "Language", "Deutsch");
    SaveSetting("Options", "Skin", "2");
    SaveSetting("Options", "Language", "English");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("The settings could not be saved in \"" + blocker))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("Not a directory")) << asked[0].toStdString();

    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    SaveSetting("Options", "Skin", "3");
    EXPECT_EQ(GetSetting("Options", "Skin"), "3");
    EXPECT_EQ(asked.size(), 1);
    SetMsgBoxAnswerer(nullptr);
}
