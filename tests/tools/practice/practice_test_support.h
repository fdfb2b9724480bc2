#pragma once
// A MIDI output whose messages carry the time of a manual clock, and a program folder of the
// test's own.
#include "platform/program_folder.h"
#include "platform/tool_timer.h"
#include "support/timed_midi.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using SoundRig = TimedSoundRig<ManualTimerClock>;

// A temporary program folder.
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
