#pragma once
// The machine's MIDI devices: device 0 is the built-in synthesizer, devices 1… are the ALSA
// sequencer's output ports in the order the sequencer lists them.
#include "sound/alsa_ports.h"
#include "sound/builtin_synth.h"
#include "sound/midi_output.h"

#include <functional>
#include <memory>

inline constexpr const char* BuiltInSynthName = "Built-in Synthesizer";

// Makes the built-in synthesizer, or says why it made none.
using SynthFactory = std::function<BuiltInSynth::Made(const BuiltInSynth::Options&)>;

class SystemMidiProvider : public MidiDeviceProvider {
public:
    explicit SystemMidiProvider(const SystemMidiOptions& options,
                                MidiPortClientFactory portClients = MakeAlsaSeqClient,
                                SynthFactory synths = &BuiltInSynth::Create);
    ~SystemMidiProvider() override;
    std::vector<MidiDeviceInfo> Devices() override;
    // Device 0 opens at once: the synthesizer comes up on a thread of its own, and the messages
    // sent to it meanwhile are played once it can sound, in order and spaced as they were sent.
    std::unique_ptr<MidiDevice> Open(int datum) override;

    // The synthesizer, once device 0 has been opened; it then stays loaded. Waits for it to come
    // up with its SoundFont; null when it could not be made.
    BuiltInSynth* Synth() const;

    class SynthStart;

private:
    SystemMidiOptions options_;
    AlsaPorts ports_;
    SynthFactory synths_;
    std::unique_ptr<SynthStart> synth_;
};
