#pragma once
// A program folder of the test's own and a recorder of every message box asked.
#include "platform/msgbox.h"
#include "platform/program_folder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

class ProgramFolderTest : public ::testing::Test {
protected:
    struct Box {
        QString prompt;
        int buttons;
        QString title;
    };

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        SetProgramFolder(Folder());
        SetMsgBoxAnswerer([this](const QString& prompt, int buttons, const QString& title) {
            boxes.push_back({prompt, buttons, title});
            return answer;
        });
    }

    std::filesystem::path Folder() const { return dir_.path().toStdString(); }
    std::filesystem::path In(const std::string& relative) const { return Folder() / relative; }

    static QByteArray Bytes(const std::filesystem::path& path) {
        QFile file(QString::fromStdString(path.string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void Write(const std::filesystem::path& path, const QByteArray& bytes) {
        std::filesystem::create_directories(path.parent_path());
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::vector<Box> boxes;
    int answer = vbOK;

private:
    QTemporaryDir dir_;
};
