#include "sound/system_midi.h"

#include "sound/waiting_messages.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The synthesizer is made, its audio drivers tried and its SoundFont loaded on a thread of its
// own: that takes from tens of milliseconds to seconds, which the program's window need not wait
// for. Nor does the thread begin before the event loop runs, once the window has been shown:
// loading FluidSynth's libraries beside the window's start-up would slow it. Messages sent
// meanwhile wait in `waiting_` with their times; once the synthesizer can sound the same thread
// plays them as they fall due, spaced as they were sent.
class SystemMidiProvider::SynthStart {
public:
    SynthStart(const SynthFactory& make, bool audio)
        : thread_([this, make, audio] {
              if (!WaitForGo())
                  return;
              BuiltInSynth::Options options; // the SoundFont is looked for here too
              options.audio = audio;
              Finish(make(options));
              waiting_.Replay();
          }) {
        if (QCoreApplication::instance())
            QTimer::singleShot(0, &loop_, [this] { Go(); });
        else
            Go();
    }
    ~SynthStart() {
        {
            const std::lock_guard lock(mutex_);
            cancelled_ = !go_;
            go_ = true;
        }
        changed_.notify_all();
        waiting_.Stop();
        thread_.join();
    }

    // Asking for the synthesizer makes it now; what waited for it has been played when it is
    // handed out.
    BuiltInSynth* Synth() {
        Go();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return state_ != Starting; });
        lock.unlock();
        waiting_.WaitDrained();
        return synth_.get();
    }

    // False once the synthesizer turned out impossible to make.
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) {
        return waiting_.Send(status, data1, data2);
    }

    void DropWaitingNotes() { waiting_.DropWaitingNotes(); }

    void SoundsOff() {
        // A note still waiting must not sound after the device has closed.
        waiting_.DropWaitingNotes();
        BuiltInSynth* synth = nullptr;
        {
            const std::lock_guard lock(mutex_);
            synth = synth_.get();
        }
        if (synth)
            synth->SoundsOff();
    }

    MidiFailure Failure() const {
        const std::lock_guard lock(mutex_);
        return failure_;
    }

    // Whom to tell when the synthesizer cannot be made; one handle at a time is open.
    void SetUnusableReport(const void* handle, std::function<void()> report) {
        const std::lock_guard lock(mutex_);
        if (state_ == Failed) {
            if (report)
                report();
            return;
        }
        reportHandle_ = handle;
        report_ = std::move(report);
    }
    void DropUnusableReport(const void* handle) {
        const std::lock_guard lock(mutex_);
        if (reportHandle_ == handle) {
            reportHandle_ = nullptr;
            report_ = nullptr;
        }
    }

private:
    void Go() {
        {
            const std::lock_guard lock(mutex_);
            go_ = true;
        }
        changed_.notify_all();
    }
    // False when the provider went away before the synthesizer was wanted.
    bool WaitForGo() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return go_; });
        return !cancelled_;
    }

    void Finish(BuiltInSynth::Made made) {
        BuiltInSynth* synth = made.synth.get();
        {
            // Held from here on, so that a device closed meanwhile silences it; the cause is
            // known before a refused message asks for it.
            const std::lock_guard lock(mutex_);
            synth_ = std::move(made.synth);
            if (made.failure == BuiltInSynth::Failure::NoLibrary)
                failure_ = MidiFailure::NoSynthLibrary;
        }
        if (!synth)
            waiting_.Refuse(true);
        else if (synth->CanSound())
            waiting_.Start([synth](uint8_t s, uint8_t d1, uint8_t d2) { synth->Send(s, d1, d2); });
        else
            waiting_.Refuse(false);
        {
            const std::lock_guard lock(mutex_);
            state_ = synth ? Up : Failed;
            if (!synth && report_)
                report_();
        }
        changed_.notify_all();
    }

    enum State { Starting, Up, Failed };
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = Starting;
    bool go_ = false, cancelled_ = false;
    QObject loop_; // the event loop's start, on the creating thread
    std::unique_ptr<BuiltInSynth> synth_;
    MidiFailure failure_ = MidiFailure::Device;
    WaitingMessages waiting_;
    const void* reportHandle_ = nullptr;
    std::function<void()> report_;
    std::thread thread_; // last: it starts once everything it uses is there
};

namespace {
// A handle on the synthesizer: closing it silences the synthesizer but keeps it loaded.
class SynthDevice : public MidiDevice {
public:
    explicit SynthDevice(SystemMidiProvider::SynthStart& synth) : synth_(synth) {}
    ~SynthDevice() override {
        synth_.DropUnusableReport(this);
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
