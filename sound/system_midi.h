#pragma once
// The machine's MIDI devices: device 0 is the built-in synthesizer, devices 1… are the ALSA
// sequencer's output ports in the order the sequencer lists them.
#include "sound/alsa_ports.h"
#include "sound/builtin_synth.h"
#include "sound/midi_output.h"

inline constexpr const char* BuiltInSynthName = "Built-in Synthesizer";

class SystemMidiProvider : public MidiDeviceProvider {
public:
    explicit SystemMidiProvider(const SystemMidiOptions& options,
                                MidiPortClientFactory portClients = MakeRtMidiAlsaClient);
    std::vector<MidiDeviceInfo> Devices() override;
    std::unique_ptr<MidiDevice> Open(int datum) override;

    // The synthesizer, once device 0 has been opened; it then stays loaded.
    BuiltInSynth* Synth() const { return synth_.get(); }

private:
    SystemMidiOptions options_;
    AlsaPorts ports_;
    std::unique_ptr<BuiltInSynth> synth_;
};
