#pragma once
// The MIDI output ports of the machine's ALSA sequencer (hardware synthesizers, other programs),
// through RtMidi. A machine without a sequencer simply has no ports.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One sequencer client: what the program needs of RtMidi, so that tests can stand in for it.
// Every call may throw (std::exception); the caller turns that into "no port" or a device
// failure.
class MidiPortClient {
public:
    virtual ~MidiPortClient() = default;
    virtual unsigned PortCount() = 0;
    virtual std::string PortName(unsigned port) = 0;
    virtual void OpenPort(unsigned port) = 0;
    // True when the bytes reached the sequencer.
    virtual bool Send(const std::vector<unsigned char>& bytes) = 0;
};

// Makes a client; throws when there is no sequencer.
using MidiPortClientFactory = std::function<std::unique_ptr<MidiPortClient>()>;
// RtMidi on the ALSA sequencer, and only there: its JACK API crashes on opening a port when no
// JACK server runs. RtMidi is reached through its C interface only, whose functions keep their
// meaning from one version to the next (the C++ classes' layout does not), in the first of
// RtMidiLibraries() that loads; it is loaded at the first client, once a sequencer is there.
// Without any, there is no client, and standard error says so once.
std::unique_ptr<MidiPortClient> MakeRtMidiAlsaClient();
// The names of RtMidi's library tried, in order: the version built against first.
const std::vector<std::string>& RtMidiLibraries();
// The same from the first of these libraries that loads, with the sequencer's device at that
// path.
MidiPortClientFactory RtMidiAlsaClients(std::vector<std::string> libraries,
                                        std::filesystem::path sequencer);

class MidiDevice;

class AlsaPorts {
public:
    explicit AlsaPorts(MidiPortClientFactory factory = MakeRtMidiAlsaClient);
    // The port names now; empty without a sequencer. A port whose name cannot be read is left
    // out.
    std::vector<std::string> List();
    // Opens the port listed under that place by the last List; null when it is gone or cannot
    // be opened. A port that moved since (ports come and go) is found again by its name.
    std::unique_ptr<MidiDevice> Open(int place);

private:
    MidiPortClientFactory factory_;
    std::vector<std::string> names_;
};
