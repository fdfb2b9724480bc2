#include "sound/alsa_ports.h"

#include "sound/midi_output.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>

// ALSA's library is not linked: it is looked up by name where a sequencer is, at the first
// listing of the ports. Only the declarations of its header are used.
#define QF_ALSA_FUNCTIONS(F)                                                                       \
    F(snd_seq_open)                                                                                \
    F(snd_seq_close)                                                                               \
    F(snd_seq_set_client_name)                                                                     \
    F(snd_seq_client_id)                                                                           \
    F(snd_seq_create_simple_port)                                                                  \
    F(snd_seq_client_info_malloc)                                                                  \
    F(snd_seq_client_info_free)                                                                    \
    F(snd_seq_client_info_set_client)                                                              \
    F(snd_seq_client_info_get_client)                                                              \
    F(snd_seq_client_info_get_name)                                                                \
    F(snd_seq_query_next_client)                                                                   \
    F(snd_seq_port_info_malloc)                                                                    \
    F(snd_seq_port_info_free)                                                                      \
    F(snd_seq_port_info_set_client)                                                                \
    F(snd_seq_port_info_set_port)                                                                  \
    F(snd_seq_port_info_get_client)                                                                \
    F(snd_seq_port_info_get_port)                                                                  \
    F(snd_seq_port_info_get_name)                                                                  \
    F(snd_seq_port_info_get_capability)                                                            \
    F(snd_seq_query_next_port)                                                                     \
    F(snd_seq_get_any_port_info)                                                                   \
    F(snd_seq_event_output_direct)                                                                 \
    F(snd_lib_error_set_local)

namespace {
struct Alsa {
#define QF_ALSA_POINTER(name) decltype(&::name) name = nullptr;
    QF_ALSA_FUNCTIONS(QF_ALSA_POINTER)
#undef QF_ALSA_POINTER

    // False when the library or one of its functions is missing. The library stays loaded for
    // the rest of the run; FluidSynth may share it.
    bool Load(const std::string& library) {
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return false;
        bool all = true;
#define QF_ALSA_LOOKUP(name)                                                                       \
    name = reinterpret_cast<decltype(name)>(dlsym(handle, #name));                                 \
    all = all && name;
        QF_ALSA_FUNCTIONS(QF_ALSA_LOOKUP)
#undef QF_ALSA_LOOKUP
        if (!all)
            dlclose(handle);
        return all;
    }
};

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, va_list) {}

// The library prints its own report of every failure (a missing sequencer among them); a failure
// here is "no ports" or a device failure, said by the program. The handler is this thread's
// only, so the synthesizer's thread keeps its own.
class QuietAlsa {
public:
    explicit QuietAlsa(const Alsa& alsa)
        : alsa_(alsa), held_(alsa.snd_lib_error_set_local(IgnoreAlsaMessage)) {}
    ~QuietAlsa() { alsa_.snd_lib_error_set_local(held_); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    const Alsa& alsa_;
    snd_local_error_handler_t held_;
};

class AlsaSeqClient : public MidiPortClient {
public:
    explicit AlsaSeqClient(const Alsa& alsa) : a_(alsa) {
        QuietAlsa quiet(a_);
        if (a_.snd_seq_open(&seq_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0 || !seq_)
            throw std::runtime_error("no ALSA sequencer client");
        a_.snd_seq_set_client_name(seq_, "Quillfret");
    }
    ~AlsaSeqClient() override {
        QuietAlsa quiet(a_);
        a_.snd_seq_close(seq_);
    }
    AlsaSeqClient(const AlsaSeqClient&) = delete;
    AlsaSeqClient& operator=(const AlsaSeqClient&) = delete;

    int Id() override { return a_.snd_seq_client_id(seq_); }

    std::vector<SequencerPort> Ports() override {
        QuietAlsa quiet(a_);
        ClientInfo client(a_);
        PortInfo port(a_);
        std::vector<SequencerPort> ports;
        a_.snd_seq_client_info_set_client(client.info, -1);
        while (a_.snd_seq_query_next_client(seq_, client.info) >= 0) {
            const int number = a_.snd_seq_client_info_get_client(client.info);
            const char* clientName = a_.snd_seq_client_info_get_name(client.info);
            a_.snd_seq_port_info_set_client(port.info, number);
            a_.snd_seq_port_info_set_port(port.info, -1);
            while (a_.snd_seq_query_next_port(seq_, port.info) >= 0) {
                const char* portName = a_.snd_seq_port_info_get_name(port.info);
                ports.push_back({a_.snd_seq_port_info_get_client(port.info),
                                 a_.snd_seq_port_info_get_port(port.info),
                                 clientName ? clientName : "", portName ? portName : "",
                                 a_.snd_seq_port_info_get_capability(port.info)});
            }
        }
        return ports;
    }

    bool OpenPort(int client, int port) override {
        QuietAlsa quiet(a_);
        PortInfo target(a_);
        if (a_.snd_seq_get_any_port_info(seq_, client, port, target.info) < 0)
            return false;
        if (ours_ < 0) {
            ours_ = a_.snd_seq_create_simple_port(
                seq_, "Quillfret out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
            if (ours_ < 0)
                return false;
        }
        client_ = client;
        port_ = port;
        return true;
    }

    bool Send(const snd_seq_event& event) override {
        if (ours_ < 0)
            return false;
        // Addressed to the port itself, not to our subscribers: once the port is gone the
        // sequencer refuses the event, where a subscription would quietly vanish with it.
        snd_seq_event_t e = event;
        snd_seq_ev_set_source(&e, ours_);
        snd_seq_ev_set_dest(&e, client_, port_);
        snd_seq_ev_set_direct(&e);
        QuietAlsa quiet(a_);
        return a_.snd_seq_event_output_direct(seq_, &e) >= 0;
    }

private:
    struct ClientInfo {
        explicit ClientInfo(const Alsa& a) : a_(a) {
            if (a_.snd_seq_client_info_malloc(&info) < 0)
                throw std::bad_alloc();
        }
        ~ClientInfo() { a_.snd_seq_client_info_free(info); }
        const Alsa& a_;
        snd_seq_client_info_t* info = nullptr;
    };
    struct PortInfo {
        explicit PortInfo(const Alsa& a) : a_(a) {
            if (a_.snd_seq_port_info_malloc(&info) < 0)
                throw std::bad_alloc();
        }
        ~PortInfo() { a_.snd_seq_port_info_free(info); }
        const Alsa& a_;
        snd_seq_port_info_t* info = nullptr;
    };

    const Alsa a_; // a copy: the client may outlive its factory
    snd_seq_t* seq_ = nullptr;
    int ours_ = -1;
    int client_ = 0;
    int port_ = 0;
};

// The sequencer's event for one short message; false for a message with no such event.
bool ToEvent(uint8_t status, uint8_t data1, uint8_t data2, snd_seq_event_t& e) {
    snd_seq_ev_clear(&e);
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80:
        snd_seq_ev_set_noteoff(&e, channel, data1, data2);
        return true;
    case 0x90:
        snd_seq_ev_set_noteon(&e, channel, data1, data2);
        return true;
    case 0xA0:
        snd_seq_ev_set_keypress(&e, channel, data1, data2);
        return true;
    case 0xB0:
        snd_seq_ev_set_controller(&e, channel, data1, data2);
        return true;
    case 0xC0:
        snd_seq_ev_set_pgmchange(&e, channel, data1);
        return true;
    case 0xD0:
        snd_seq_ev_set_chanpress(&e, channel, data1);
        return true;
    case 0xE0:
        // The sequencer's bend is signed around the centre, 0x2000 on the wire.
        snd_seq_ev_set_pitchbend(&e, channel, (data1 | (data2 << 7)) - 0x2000);
        return true;
    default:
        return false;
    }
}

class PortDevice : public MidiDevice {
public:
    explicit PortDevice(std::unique_ptr<MidiPortClient> client) : client_(std::move(client)) {}
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        snd_seq_event_t e;
        // The program sends channel messages only; anything else is passed over, as the built-in
        // synthesizer passes it over.
        if (!ToEvent(status, data1, data2, e))
            return true;
        try {
            return client_->Send(e);
        } catch (...) {
            return false;
        }
    }

private:
    std::unique_ptr<MidiPortClient> client_;
};

struct Listed {
    std::string name;
    int client;
    int port;
};

// The ports a message can be sent to, named as users know them from other programs:
// "client:port" with the two numbers after.
std::vector<Listed> Writable(MidiPortClient& client) {
    constexpr unsigned kWrite = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    const int ours = client.Id();
    std::vector<Listed> listed;
    for (const SequencerPort& p : client.Ports()) {
        if (p.client == ours || p.client == SND_SEQ_CLIENT_SYSTEM ||
            (p.capability & kWrite) != kWrite)
            continue;
        listed.push_back({p.clientName + ":" + p.portName + " " + std::to_string(p.client) + ":" +
                              std::to_string(p.port),
                          p.client, p.port});
    }
    return listed;
}
} // namespace

MidiPortClientFactory AlsaSeqClients(std::string library, std::filesystem::path sequencer) {
    struct Loaded {
        std::once_flag once;
        std::optional<Alsa> alsa;
    };
    auto loaded = std::make_shared<Loaded>();
    return [library = std::move(library), sequencer = std::move(sequencer),
            loaded]() -> std::unique_ptr<MidiPortClient> {
        // Without the sequencer's device there is nothing to list, and the library is not
        // loaded for nothing.
        std::error_code ec;
        if (!std::filesystem::exists(sequencer, ec))
            throw std::runtime_error("no ALSA sequencer");
        std::call_once(loaded->once, [&] {
            Alsa alsa;
            if (alsa.Load(library)) {
                loaded->alsa = alsa;
                return;
            }
            std::fprintf(stderr,
                         "Quillfret: ALSA's library (%s) could not be loaded, so the MIDI ports of "
                         "the ALSA sequencer are not listed; install libasound2.\n",
                         library.c_str());
        });
        if (!loaded->alsa)
            throw std::runtime_error("no ALSA library");
        return std::make_unique<AlsaSeqClient>(*loaded->alsa);
    };
}

std::unique_ptr<MidiPortClient> MakeAlsaSeqClient() {
    static const MidiPortClientFactory clients = AlsaSeqClients("libasound.so.2", "/dev/snd/seq");
    return clients();
}

AlsaPorts::AlsaPorts(MidiPortClientFactory factory) : factory_(std::move(factory)) {}

std::vector<std::string> AlsaPorts::List() {
    names_.clear();
    try {
        if (auto client = factory_())
            for (Listed& port : Writable(*client))
                names_.push_back(std::move(port.name));
    } catch (...) {
        names_.clear();
    }
    return names_;
}

std::unique_ptr<MidiDevice> AlsaPorts::Open(int place) {
    if (place < 0 || place >= static_cast<int>(names_.size()))
        return nullptr;
    try {
        auto client = factory_();
        if (!client)
            return nullptr;
        for (const Listed& port : Writable(*client))
            if (port.name == names_[place])
                return client->OpenPort(port.client, port.port)
                           ? std::make_unique<PortDevice>(std::move(client))
                           : nullptr;
    } catch (...) {
    }
    return nullptr;
}
