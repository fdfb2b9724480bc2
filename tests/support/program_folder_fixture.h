#pragma once
// A temporary program folder of the test's own; the process state puts the old one back.
#include "platform/program_folder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

struct ProgramFolderFixture : ::testing::Test {
    QTemporaryDir dir;
    std::filesystem::path root;
    void SetUp() override {
        root = std::filesystem::path(dir.path().toStdString());
        SetProgramFolder(root);
    }
    void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
