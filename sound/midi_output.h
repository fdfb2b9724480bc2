#pragma once
// The one MIDI output of the program: the device list, open and close, and the short messages
// that every part of the program sends. Nothing is buffered: each call sends at once.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline constexpr int InstrumentChannel = 0;
inline constexpr int RingChannel = 1;
inline constexpr int DrumChannel = 9;
inline constexpr int ToolChannel = 14;

struct MidiDeviceInfo {
    QString name;
    int datum; // the device id passed to MidiOpen
};

// Why a device is unusable: the report names the cause.
enum class MidiFailure {
    Device,         // the device refused an open, a close or a message
    NoSynthLibrary, // the built-in synthesizer's library (FluidSynth) could not be loaded
};

// Whether the open device will be heard, and if not why: for the main window to say.
struct SoundStatus {
    enum Kind {
        Sounding,        // as far as the program can tell
        Loading,         // the built-in synthesizer's sounds are still loading
        NoAudioOutput,   // no audio driver opened
        NoSoundFont,     // no General MIDI SoundFont is installed
        SoundFontFailed, // one was found but did not load
    } kind = Sounding;
    std::string soundFont, reason; // of a failed load: the file and FluidSynth's words
    SoundStatus() = default;
    SoundStatus(Kind k, std::string file = {}, std::string why = {})
        : kind(k), soundFont(std::move(file)), reason(std::move(why)) {}
    bool operator==(const SoundStatus&) const = default;
};

// One opened output device.
class MidiDevice {
public:
    virtual ~MidiDevice() = default;
    // Sends one three-byte message; false when the device refused it.
    virtual bool Send(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    // A device that comes up behind its open may turn out unusable later, with nothing sent:
    // `unusable` is then called once, on any thread, while the device still exists.
    virtual void WhenUnusable(std::function<void()> unusable) { (void)unusable; }
    // Why the device refused what it refused.
    virtual MidiFailure Failure() const { return MidiFailure::Device; }
    // The user stopped the sound: a device that holds messages back drops the notes it holds and
    // sends the rest at once.
    virtual void DropWaitingNotes() {}
    virtual SoundStatus Sound() const { return {}; }
    // `changed` is called, on any thread, whenever Sound() changes while the device exists.
    virtual void WhenSoundChanges(std::function<void()> changed) { (void)changed; }
};

// Where devices come from: the real machine, or a test's recorder.
class MidiDeviceProvider {
public:
    virtual ~MidiDeviceProvider() = default;
    virtual std::vector<MidiDeviceInfo> Devices() = 0;
    virtual std::unique_ptr<MidiDevice> Open(int datum) = 0;
};

// A short message as it reached the device.
struct MidiMessage {
    uint8_t status, data1, data2;
    bool operator==(const MidiMessage&) const = default;
};

// Records every message and every open and close; for tests.
class RecordingMidiProvider : public MidiDeviceProvider {
public:
    struct Event {
        enum Kind { Open, Close, Message, DropWaitingNotes } kind;
        int datum = 0;
        MidiMessage message{};
    };
    explicit RecordingMidiProvider(int deviceCount = 1);
    std::vector<MidiDeviceInfo> Devices() override;
    std::unique_ptr<MidiDevice> Open(int datum) override;

    std::vector<Event> events;
    std::vector<MidiMessage> Messages() const;
    bool refuseSends = false;

private:
    int deviceCount_;
};

class MidiOutput {
public:
    explicit MidiOutput(std::unique_ptr<MidiDeviceProvider> provider);
    ~MidiOutput();

    // Program-wide values set at start-up.
    int BankSelectValue = 128;
    int NoteVelocity = 127;

    std::vector<MidiDeviceInfo> FillMidiDeviceList();
    bool MidiOpen(int deviceId);
    void MidiClose();
    bool IsOpen() const { return device_ != nullptr; }

    static uint32_t PackShortMessage(int status, int data1, int data2);
    void SendShortMessage(int status, int data1, int data2);

    void AllNotesOff();
    // Playback's stop: what the device still holds back is not played late.
    void DropWaitingNotes();
    void ChannelNotesOff(int channel);
    void ControlChange(int channel, int controller, int value);
    void NoteOn(int channel, int note, int velocity);
    void NoteOff(int channel, int note);
    void ProgramChange(int channel, int bank, int program);

    // Runs when the device fails (open, close or send); the program's handler reports the sound
    // card as unusable and ends the program. Without a handler failures are dropped. While the
    // handler runs (its message box has a nested event loop) every send is a no-op, so queued
    // ticks raise no second report.
    void SetFatalErrorHandler(std::function<void()> handler) { fatal_ = std::move(handler); }
    // What the open device says of its sound; Sounding with no device open.
    SoundStatus Sound() const;
    // Runs on the program's thread after every open and close, and whenever the open device's
    // sound changes.
    void SetSoundReport(std::function<void()> report) { soundReport_ = std::move(report); }
    // The cause of the failure reported last.
    MidiFailure LastFailure() const { return failure_; }

    MidiDeviceProvider& Provider() { return *provider_; }

private:
    void Fatal(MidiFailure cause);
    void Log(const char* line);

    std::unique_ptr<MidiDeviceProvider> provider_;
    // A device's later failure is reported through this object's thread, the program's; it goes
    // after the device, so no report of a device is left to run once the output is gone.
    QObject reports_;
    unsigned opens_ = 0, reportedOpen_ = 0;
    std::unique_ptr<MidiDevice> device_;
    std::function<void()> fatal_;
    std::function<void()> soundReport_;
    MidiFailure failure_ = MidiFailure::Device;
    bool inFatal_ = false;
    struct LogFile;
    std::unique_ptr<LogFile> log_;
};

// The report of an unusable sound device: critical icon, OK, these texts.
inline constexpr const char* MidiFatalErrorText =
    "Quillfret cannot access your sound card and will now close. Please close all applications "
    "that use MIDI, and restart Quillfret. ";
inline constexpr const char* MidiFatalErrorTitle = "Error: Sound Card Unavailable";
void ShowMidiFatalError();

struct SystemMidiOptions {
    // Without audio the built-in synthesizer renders only when asked (benchmarks, tests).
    bool audio = true;
    bool ports = true;
};

// The machine's devices: the built-in synthesizer as device 0, then one device per ALSA
// sequencer output port.
std::unique_ptr<MidiDeviceProvider> MakeSystemMidiProvider();
std::unique_ptr<MidiDeviceProvider> MakeSystemMidiProvider(const SystemMidiOptions& options);
