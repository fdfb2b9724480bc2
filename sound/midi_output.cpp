#include "sound/midi_output.h"

#include "platform/msgbox.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
const auto programStart = std::chrono::steady_clock::now();

class RecordingDevice : public MidiDevice {
public:
    RecordingDevice(RecordingMidiProvider& owner) : owner_(owner) {}
    ~RecordingDevice() override { owner_.events.push_back({RecordingMidiProvider::Event::Close}); }
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        if (owner_.refuseSends)
            return false;
        owner_.events.push_back(
            {RecordingMidiProvider::Event::Message, 0, MidiMessage{status, data1, data2}});
        return true;
    }
    void DropWaitingNotes() override {
        owner_.events.push_back({RecordingMidiProvider::Event::DropWaitingNotes});
    }

private:
    RecordingMidiProvider& owner_;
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

void MidiOutput::Fatal(MidiFailure cause) {
    if (!fatal_ || inFatal_)
        return;
    failure_ = cause;
    inFatal_ = true;
    fatal_();
    inFatal_ = false;
}

std::vector<MidiDeviceInfo> MidiOutput::FillMidiDeviceList() {
    return provider_->Devices();
}

bool MidiOutput::MidiOpen(int deviceId) {
    MidiClose();
    device_ = provider_->Open(deviceId);
    if (!device_) {
        Fatal(MidiFailure::Device);
        return false;
    }
    const unsigned opened = ++opens_;
    device_->WhenUnusable([this, opened] {
        QMetaObject::invokeMethod(
            &reports_,
            [this, opened] {
                // Only while this opening is the open device, and once.
                if (device_ && opens_ == opened && reportedOpen_ != opened) {
                    reportedOpen_ = opened;
                    Fatal(device_->Failure());
                }
            },
            Qt::QueuedConnection);
    });
    device_->WhenSoundChanges([this, opened] {
        QMetaObject::invokeMethod(
            &reports_,
            [this, opened] {
                if (device_ && opens_ == opened && soundReport_)
                    soundReport_();
            },
            Qt::QueuedConnection);
    });
    char line[32];
    std::snprintf(line, sizeof line, "OPEN %d", deviceId);
    Log(line);
    if (soundReport_)
        soundReport_();
    return true;
}

void MidiOutput::MidiClose() {
    if (!device_)
        return;
    device_.reset();
    Log("CLOSE");
    if (soundReport_)
        soundReport_();
}

SoundStatus MidiOutput::Sound() const {
    return device_ ? device_->Sound() : SoundStatus{};
}

uint32_t MidiOutput::PackShortMessage(int status, int data1, int data2) {
    return static_cast<uint32_t>(status & 0xFF) | (static_cast<uint32_t>(data1 & 0xFF) << 8) |
           (static_cast<uint32_t>(data2 & 0xFF) << 16);
}

void MidiOutput::SendShortMessage(int status, int data1, int data2) {
    if (inFatal_)
        return;
    // A value no MIDI byte can carry (a junk cell, a volume of 200 from a file) would corrupt the
    // stream; that one message is dropped, and it is no device failure.
    if (status < 0x80 || status > 0xFF || data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127)
        return;
    const uint32_t packed = PackShortMessage(status, data1, data2);
    const auto s = static_cast<uint8_t>(packed & 0xFF);
    const auto d1 = static_cast<uint8_t>((packed >> 8) & 0xFF);
    const auto d2 = static_cast<uint8_t>((packed >> 16) & 0xFF);
    if (!device_ || !device_->Send(s, d1, d2)) {
        reportedOpen_ = opens_;
        Fatal(device_ ? device_->Failure() : MidiFailure::Device);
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

void MidiOutput::DropWaitingNotes() {
    if (device_)
        device_->DropWaitingNotes();
}

void MidiOutput::AllNotesOff() {
    for (int channel = 0; channel < 16; ++channel)
        ChannelNotesOff(channel);
}

namespace {
// 0x90 + 16 would be another kind of message: a channel outside 0..15 sends nothing.
bool IsChannel(int channel) {
    return channel >= 0 && channel <= 15;
}
} // namespace

void MidiOutput::ChannelNotesOff(int channel) {
    ControlChange(channel, 120, 0);
    ControlChange(channel, 123, 0);
}

void MidiOutput::ControlChange(int channel, int controller, int value) {
    if (IsChannel(channel))
        SendShortMessage(0xB0 + channel, controller, value);
}

void MidiOutput::NoteOn(int channel, int note, int velocity) {
    if (IsChannel(channel))
        SendShortMessage(0x90 + channel, note, velocity);
}

void MidiOutput::NoteOff(int channel, int note) {
    if (IsChannel(channel))
        SendShortMessage(0x90 + channel, note, 0);
}

void MidiOutput::ProgramChange(int channel, int bank, int program) {
    // The program-wide bank value is 128, which is no data byte; on a General MIDI synthesizer
    // bank 128 is the drum bank, so every instrument would turn into drums. Such a bank selects
    // bank 0, where the General MIDI programs are.
    ControlChange(channel, 0, bank >= 0 && bank <= 127 ? bank : 0);
    if (IsChannel(channel))
        SendShortMessage(0xC0 + channel, program, 0);
}

void ShowMidiFatalError() {
    MsgBox(MidiFatalErrorText, vbCritical | vbOKOnly, MidiFatalErrorTitle);
}
