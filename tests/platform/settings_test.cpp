#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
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

// A value stored again as it stands leaves the file as it is; another value is written.
TEST(Settings, AnUnchangedValueIsNotWrittenAgain) {
    SaveSetting("Settings test", "Unchanged", "0");
    const std::filesystem::path file =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(ProgramTitle),
                  QString::fromLatin1(ProgramTitle))
            .fileName()
            .toStdString();
    const auto written = std::filesystem::last_write_time(file);
    std::filesystem::last_write_time(file, written - std::chrono::hours(1));
    SaveSetting("Settings test", "Unchanged", "0");
    EXPECT_EQ(std::filesystem::last_write_time(file), written - std::chrono::hours(1));
    SaveSetting("Settings test", "Unchanged", "1");
    EXPECT_NE(std::filesystem::last_write_time(file), written - std::chrono::hours(1));
    EXPECT_EQ(GetSetting("Settings test", "Unchanged"), "1");
}
