#include "sound/system_midi.h"

#include "sound/waiting_messages.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The synthesizer is made, its audio drivers tried and its SoundFont loaded on a thread of its
// own: that takes from tens of milliseconds to seconds, which the program's window need not wait
// for. Nor does the thread begin before the event loop runs, once the window has been shown:
// loading FluidSynth's libraries beside the window's start-up would slow it. Messages sent
// meanwhile wait in `waiting` with their times; once the synthesizer can sound the same thread
// plays them as they fall due, spaced as they were sent.
//
// What the thread uses it shares with the provider, so that the provider can go while a
// SoundFont still loads: the program ends without waiting for it.
namespace {
struct SynthCore {
    enum State { Starting, Up, Failed };

    void Run(const SynthFactory& make, bool audio) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return go; });
            if (cancelled)
                return;
        }
        BuiltInSynth::Options options; // the SoundFont is looked for here too
        options.audio = audio;
        Finish(make(options));
        waiting.Replay();
    }

    void Go() {
        {
            const std::lock_guard lock(mutex);
            go = true;
        }
        changed.notify_all();
    }

    void Finish(BuiltInSynth::Made made) {
        BuiltInSynth* made_ = made.synth.get();
        {
            // Held from here on, so that a device closed meanwhile silences it; the cause is
            // known before a refused message asks for it.
            const std::lock_guard lock(mutex);
            synth = std::move(made.synth);
            if (made.failure == BuiltInSynth::Failure::NoLibrary)
                failure = MidiFailure::NoSynthLibrary;
        }
        if (!made_)
            waiting.Refuse(true);
        else if (made_->CanSound())
            waiting.Start([made_](uint8_t s, uint8_t d1, uint8_t d2) { made_->Send(s, d1, d2); });
        else
            waiting.Refuse(false);
        {
            const std::lock_guard lock(mutex);
            state = made_ ? Up : Failed;
            if (!made_ && report)
                report();
            if (soundReport)
                soundReport();
        }
        changed.notify_all();
    }

    SoundStatus Sound() const {
        const std::lock_guard lock(mutex);
        if (state == Starting)
            return {SoundStatus::Loading};
        if (!synth || synth->CanSound())
            return {};
        if (!synth->HasAudioOutput())
            return {SoundStatus::NoAudioOutput};
        if (synth->SoundFontFailure().empty())
            return {SoundStatus::NoSoundFont};
        return {SoundStatus::SoundFontFailed, synth->SoundFontFile().string(),
                synth->SoundFontFailure()};
    }

    mutable std::mutex mutex;
    std::condition_variable changed;
    State state = Starting;
    bool go = false, cancelled = false, finished = false;
    std::unique_ptr<BuiltInSynth> synth;
    MidiFailure failure = MidiFailure::Device;
    WaitingMessages waiting;
    // Whom to tell when the synthesizer cannot be made, and when its sound changes: the one
    // handle open at a time.
    const void* reportHandle = nullptr;
    std::function<void()> report, soundReport;
};
} // namespace

class SystemMidiProvider::SynthStart {
public:
    SynthStart(const SynthFactory& make, bool audio) : core_(std::make_shared<SynthCore>()) {
        thread_ = std::thread([core = core_, make, audio] {
            core->Run(make, audio);
            const std::lock_guard lock(core->mutex);
            core->finished = true;
        });
        if (QCoreApplication::instance())
            QTimer::singleShot(0, &loop_, [this] { core_->Go(); });
        else
            core_->Go();
    }
    ~SynthStart() {
        bool finished = false;
        {
            const std::lock_guard lock(core_->mutex);
            core_->cancelled = !core_->go;
            core_->go = true;
            core_->report = nullptr;
            core_->soundReport = nullptr;
            finished = core_->finished;
        }
        core_->changed.notify_all();
        core_->waiting.Stop();
        // A thread still making the synthesizer (inside a SoundFont's load) finishes on its
        // own, with what it shares; nothing waits for it.
        if (finished)
            thread_.join();
        else
            thread_.detach();
    }

    // Asking for the synthesizer makes it now; what waited for it has been played when it is
    // handed out.
    BuiltInSynth* Synth() {
        core_->Go();
        std::unique_lock lock(core_->mutex);
        core_->changed.wait(lock, [this] { return core_->state != SynthCore::Starting; });
        lock.unlock();
        core_->waiting.WaitDrained();
        return core_->synth.get();
    }

    // False once the synthesizer turned out impossible to make.
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) {
        return core_->waiting.Send(status, data1, data2);
    }

    void DropWaitingNotes() { core_->waiting.DropWaitingNotes(); }

    void SoundsOff() {
        // What still waits must not sound after the device has closed.
        core_->waiting.DropWaitingNotes();
        BuiltInSynth* synth = nullptr;
        {
            const std::lock_guard lock(core_->mutex);
            synth = core_->synth.get();
        }
        if (synth)
            synth->SoundsOff();
    }

    MidiFailure Failure() const {
        const std::lock_guard lock(core_->mutex);
        return core_->failure;
    }
    SoundStatus Sound() const { return core_->Sound(); }

    void SetUnusableReport(const void* handle, std::function<void()> report) {
        const std::lock_guard lock(core_->mutex);
        if (core_->state == SynthCore::Failed) {
            if (report)
                report();
            return;
        }
        Claim(handle);
        core_->report = std::move(report);
    }
    void SetSoundReport(const void* handle, std::function<void()> report) {
        const std::lock_guard lock(core_->mutex);
        Claim(handle);
        core_->soundReport = std::move(report);
    }
    void DropReports(const void* handle) {
        const std::lock_guard lock(core_->mutex);
        if (core_->reportHandle == handle) {
            core_->reportHandle = nullptr;
            core_->report = nullptr;
            core_->soundReport = nullptr;
        }
    }

private:
    // A newly opened handle takes the reports over from the one before.
    void Claim(const void* handle) {
        if (core_->reportHandle != handle) {
            core_->report = nullptr;
            core_->soundReport = nullptr;
            core_->reportHandle = handle;
        }
    }

    std::shared_ptr<SynthCore> core_;
    QObject loop_; // the event loop's start, on the creating thread
    std::thread thread_;
};

namespace {
// A handle on the synthesizer: closing it silences the synthesizer but keeps it loaded.
class SynthDevice : public MidiDevice {
public:
    explicit SynthDevice(SystemMidiProvider::SynthStart& synth) : synth_(synth) {}
    ~SynthDevice() override {
        synth_.DropReports(this);
        synth_.SoundsOff();
    }
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        return synth_.Send(status, data1, data2);
    }
    void WhenUnusable(std::function<void()> unusable) override {
        synth_.SetUnusableReport(this, std::move(unusable));
    }
    MidiFailure Failure() const override { return synth_.Failure(); }
    void DropWaitingNotes() override { synth_.DropWaitingNotes(); }
    SoundStatus Sound() const override { return synth_.Sound(); }
    void WhenSoundChanges(std::function<void()> changed) override {
        synth_.SetSoundReport(this, std::move(changed));
    }

private:
    SystemMidiProvider::SynthStart& synth_;
};

// Ports exist only for a provider that asked for them.
std::unique_ptr<MidiPortClient> NoPortClient() {
    return nullptr;
}
} // namespace

SystemMidiProvider::SystemMidiProvider(const SystemMidiOptions& options,
                                       MidiPortClientFactory portClients, SynthFactory synths)
    : options_(options),
      ports_(options.ports ? std::move(portClients) : MidiPortClientFactory(NoPortClient)),
      synths_(std::move(synths)) {}

SystemMidiProvider::~SystemMidiProvider() = default;

std::vector<MidiDeviceInfo> SystemMidiProvider::Devices() {
    std::vector<MidiDeviceInfo> list{{BuiltInSynthName, 0}};
    const auto names = ports_.List();
    for (size_t i = 0; i < names.size(); ++i)
        list.push_back({QString::fromStdString(names[i]), static_cast<int>(i) + 1});
    return list;
}

std::unique_ptr<MidiDevice> SystemMidiProvider::Open(int datum) {
    if (datum == 0) {
        if (!synth_)
            synth_ = std::make_unique<SynthStart>(synths_, options_.audio);
        return std::make_unique<SynthDevice>(*synth_);
    }
    return ports_.Open(datum - 1);
}

BuiltInSynth* SystemMidiProvider::Synth() const {
    return synth_ ? synth_->Synth() : nullptr;
}

std::unique_ptr<MidiDeviceProvider> MakeSystemMidiProvider(const SystemMidiOptions& options) {
    return std::make_unique<SystemMidiProvider>(options);
}

std::unique_ptr<MidiDeviceProvider> MakeSystemMidiProvider() {
    return MakeSystemMidiProvider(SystemMidiOptions{});
}
