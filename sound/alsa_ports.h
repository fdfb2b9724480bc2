#pragma once
// The MIDI output ports of the machine's ALSA sequencer (hardware synthesizers, other programs),
// through ALSA's own sequencer library. A machine without a sequencer simply has no ports.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct snd_seq_event;

// A port as the sequencer lists it.
struct SequencerPort {
    int client = 0;
    int port = 0;
    std::string clientName;
    std::string portName;
    unsigned capability = 0; // SND_SEQ_PORT_CAP_* bits
};

// One client of our own on the sequencer: what the program needs of ALSA's library, so that tests
// can stand in for it. Every call may throw (std::exception); the caller turns that into "no
// port" or a device failure.
class MidiPortClient {
public:
    virtual ~MidiPortClient() = default;
    // The client's own number on the sequencer.
    virtual int Id() = 0;
    // Every port of every client, ours included, in the sequencer's order.
    virtual std::vector<SequencerPort> Ports() = 0;
    // Makes our output port and addresses what is sent to that port; false when it is not there.
    virtual bool OpenPort(int client, int port) = 0;
    // Sends the event to the opened port at once; true when the sequencer delivered it.
    virtual bool Send(const snd_seq_event& event) = 0;
};

// Makes a client; throws when there is no sequencer.
using MidiPortClientFactory = std::function<std::unique_ptr<MidiPortClient>()>;
// A client on the machine's sequencer. ALSA's library is loaded at the first client, and only
// once the sequencer's device is there: the window's start goes without it, as it goes without
// the synthesizer's libraries. Without the library there is no client, and standard error says
// so once.
std::unique_ptr<MidiPortClient> MakeAlsaSeqClient();
// The same from that library, with the sequencer's device at that path.
MidiPortClientFactory AlsaSeqClients(std::string library, std::filesystem::path sequencer);

class MidiDevice;

class AlsaPorts {
public:
    explicit AlsaPorts(MidiPortClientFactory factory = MakeAlsaSeqClient);
    // The names of the ports a message can be sent to, now, such as "USB Synth:MIDI 1 20:0";
    // empty without a sequencer.
    std::vector<std::string> List();
    // Opens the port listed under that place by the last List; null when it is gone or cannot
    // be opened. A port that moved since (ports come and go) is found again by its name.
    std::unique_ptr<MidiDevice> Open(int place);

private:
    MidiPortClientFactory factory_;
    std::vector<std::string> names_;
};
