#include "sound/midi_output.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
const auto programStart = std::chrono::steady_clock::now();

class RecordingDevice : public MidiDevice {
public:
    RecordingDevice(RecordingMidiProvider& owner) : owner_(owner) {}
    ~RecordingDevice() override {
        owner_.events.push_back({RecordingMidiProvider::Event::Close});
    }
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        if (owner_.refuseSends)
            return false;
        owner_.events.push_back(
            {RecordingMidiProvider::Event::Message, 0, MidiMessage{status, data1, data2}});
        return true;
    }

private:
    RecordingMidiProvider& owner_;
};

// Until a real synthesizer is wired, the built-in device accepts every message silently.
class SilentDevice : public MidiDevice {
public:
    bool Send(uint8_t, uint8_t, uint8_t) override { return true; }
};

class SilentProvider : public MidiDeviceProvider {
public:
    std::vector<MidiDeviceInfo> Devices() override { return {{"Built-in synthesizer", 0}}; }
    std::unique_ptr<MidiDevice> Open(int datum) override {
        if (datum != 0)
            return nullptr;
        return std::make_unique<SilentDevice>();
    }
};
} // namespace

RecordingMidiProvider::RecordingMidiProvider(int deviceCount) : deviceCount_(deviceCount) {}

std::vector<MidiDeviceInfo> RecordingMidiProvider::Devices() {
    std::vector<MidiDeviceInfo> list;
    for (int i = 0; i < deviceCount_; ++i)
        list.push_back({QString("Recorder %1").arg(i), i});
    return list;
}

std::unique_ptr<MidiDevice> RecordingMidiProvider::Open(int datum) {
    if (datum < 0 || datum >= deviceCount_)
        return nullptr;
    events.push_back({Event::Open, datum});
    return std::make_unique<RecordingDevice>(*this);
}

std::vector<MidiMessage> RecordingMidiProvider::Messages() const {
    std::vector<MidiMessage> list;
    for (const auto& e : events)
        if (e.kind == Event::Message)
            list.push_back(e.message);
    return list;
}

struct MidiOutput::LogFile {
    FILE* file = nullptr;
    ~LogFile() {
        if (file)
            std::fclose(file);
    }
};

MidiOutput::MidiOutput(std::unique_ptr<MidiDeviceProvider> provider)
    : provider_(std::move(provider)) {
    if (const char* path = std::getenv("QF300_MIDI_LOG"); path && *path) {
        log_ = std::make_unique<LogFile>();
        log_->file = std::fopen(path, "a");
    }
}

MidiOutput::~MidiOutput() = default;

void MidiOutput::Log(const char* line) {
    if (!log_ || !log_->file)
        return;
    std::fputs(line, log_->file);
    std::fputc('\n', log_->file);
    std::fflush(log_->file);
}

void MidiOutput::Fatal() {
    if (fatal_)
        fatal_();
}

std::vector<MidiDeviceInfo> MidiOutput::FillMidiDeviceList() { return provider_->Devices(); }

bool MidiOutput::MidiOpen(int deviceId) {
    MidiClose();
    device_ = provider_->Open(deviceId);
    if (!device_) {
        Fatal();
        return false;
    }
    char line[32];
    std::snprintf(line, sizeof line, "OPEN %d", deviceId);
    Log(line);
    return true;
}

void MidiOutput::MidiClose() {
    if (!device_)
        return;
    device_.reset();
    Log("CLOSE");
}

uint32_t MidiOutput::PackShortMessage(int status, int data1, int data2) {
    return static_cast<uint32_t>(status & 0xFF) | (static_cast<uint32_t>(data1 & 0xFF) << 8) |
           (static_cast<uint32_t>(data2 & 0xFF) << 16);
}

void MidiOutput::SendShortMessage(int status, int data1, int data2) {
    const uint32_t packed = PackShortMessage(status, data1, data2);
    const auto s = static_cast<uint8_t>(packed & 0xFF);
    // Data bytes carry seven bits; a bank value of 128 reaches the device as bank 0.
    const auto d1 = static_cast<uint8_t>((packed >> 8) & 0x7F);
    const auto d2 = static_cast<uint8_t>((packed >> 16) & 0x7F);
    if (!device_ || !device_->Send(s, d1, d2)) {
        Fatal();
        return;
    }
    if (log_ && log_->file) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - programStart)
                            .count();
        char line[64];
        std::snprintf(line, sizeof line, "%lld %02X %02X %02X", static_cast<long long>(us), s, d1,
                      d2);
        Log(line);
    }
}

void MidiOutput::AllNotesOff() {
    for (int channel = 0; channel < 16; ++channel)
        ChannelNotesOff(channel);
}

void MidiOutput::ChannelNotesOff(int channel) {
    ControlChange(channel, 120, 0);
    ControlChange(channel, 123, 0);
}

void MidiOutput::ControlChange(int channel, int controller, int value) {
    SendShortMessage(0xB0 + channel, controller, value);
}

void MidiOutput::NoteOn(int channel, int note, int velocity) {
    SendShortMessage(0x90 + channel, note, velocity);
}

void MidiOutput::NoteOff(int channel, int note) { SendShortMessage(0x90 + channel, note, 0); }

void MidiOutput::ProgramChange(int channel, int bank, int program) {
    ControlChange(channel, 0, bank);
    SendShortMessage(0xC0 + channel, program, 0);
}

std::unique_ptr<MidiDeviceProvider> MakeSystemMidiProvider() {
    return std::make_unique<SilentProvider>();
}
