#include "sound/system_midi.h"

namespace {
// A handle on the synthesizer: closing it silences the synthesizer but keeps it loaded.
class SynthDevice : public MidiDevice {
public:
    explicit SynthDevice(BuiltInSynth& synth) : synth_(synth) {}
    ~SynthDevice() override { synth_.SoundsOff(); }
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        synth_.Send(status, data1, data2);
        return true;
    }

private:
    BuiltInSynth& synth_;
};

// Ports exist only for a provider that asked for them.
std::unique_ptr<MidiPortClient> NoPortClient() {
    return nullptr;
}
} // namespace

SystemMidiProvider::SystemMidiProvider(const SystemMidiOptions& options,
                                       MidiPortClientFactory portClients)
    : options_(options),
      ports_(options.ports ? std::move(portClients) : MidiPortClientFactory(NoPortClient)) {}

std::vector<MidiDeviceInfo> SystemMidiProvider::Devices() {
    std::vector<MidiDeviceInfo> list{{BuiltInSynthName, 0}};
    const auto names = ports_.List();
    for (size_t i = 0; i < names.size(); ++i)
        list.push_back({QString::fromStdString(names[i]), static_cast<int>(i) + 1});
    return list;
}

std::unique_ptr<MidiDevice> SystemMidiProvider::Open(int datum) {
    if (datum == 0) {
        if (!synth_) {
            BuiltInSynth::Options synthOptions;
            synthOptions.audio = options_.audio;
            synth_ = BuiltInSynth::Create(synthOptions);
        }
        if (!synth_)
            return nullptr;
        return std::make_unique<SynthDevice>(*synth_);
    }
    return ports_.Open(datum - 1);
}

std::unique_ptr<MidiDeviceProvider> MakeSystemMidiProvider(const SystemMidiOptions& options) {
    return std::make_unique<SystemMidiProvider>(options);
}

std::unique_ptr<MidiDeviceProvider> MakeSystemMidiProvider() {
    return MakeSystemMidiProvider(SystemMidiOptions{});
}
