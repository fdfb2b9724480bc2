#pragma once
// A MIDI output whose messages carry the time of a manual clock, and a program folder of the
// test's own.
#include "platform/program_folder.h"
#include "platform/tool_timer.h"
#include "sound/midi_output.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct TimedMessage {
    long long ms;
    MidiMessage message;
    bool operator==(const TimedMessage&) const = default;
};

class TimedRecorder : public MidiDeviceProvider {
public:
    explicit TimedRecorder(const ManualTimerClock& clock) : clock_(clock) {}
    std::vector<MidiDeviceInfo> Devices() override { return {{"recorder", 0}}; }
    std::unique_ptr<MidiDevice> Open(int) override {
        struct Device : MidiDevice {
            TimedRecorder& owner;
            explicit Device(TimedRecorder& o) : owner(o) {}
            bool Send(uint8_t s, uint8_t d1, uint8_t d2) override {
                owner.log.push_back({owner.clock_.Now(), {s, d1, d2}});
                return true;
            }
        };
        return std::make_unique<Device>(*this);
    }
    std::vector<TimedMessage> log;

    // Note-ons with a velocity on one channel's status, as (time, key).
    std::vector<std::pair<long long, int>> NotesOn(int status) const {
        std::vector<std::pair<long long, int>> notes;
        for (const auto& m : log)
            if (m.message.status == status && m.message.data2 > 0)
                notes.push_back({m.ms, m.message.data1});
        return notes;
    }
    std::vector<MidiMessage> Messages() const {
        std::vector<MidiMessage> out;
        for (const auto& m : log)
            out.push_back(m.message);
        return out;
    }

private:
    const ManualTimerClock& clock_;
};

struct SoundRig {
    ManualTimerClock clock;
    TimedRecorder* recorder;
    MidiOutput midi;
    SoundRig() : SoundRig(std::make_unique<TimedRecorder>(clock)) {}
    explicit SoundRig(std::unique_ptr<TimedRecorder> r) : recorder(r.get()), midi(std::move(r)) {
        midi.MidiOpen(0);
    }
};

// What switching a tool's sound off sends: the output's all-notes-off, then the notes-off of the
// tool's own channel.
inline std::vector<MidiMessage> SwitchOff(int channel) {
    auto provider = std::make_unique<RecordingMidiProvider>(1);
    RecordingMidiProvider& recorded = *provider;
    MidiOutput reference(std::move(provider));
    reference.MidiOpen(0);
    reference.AllNotesOff();
    reference.ChannelNotesOff(channel);
    return recorded.Messages();
}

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
