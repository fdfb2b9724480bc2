#include "sound/alsa_ports.h"

#include "sound/midi_output.h"

#include <RtMidi.h>
#include <dlfcn.h>
#include <rtmidi_c.h>

#include <system_error>

namespace {
// RtMidi is loaded at the first listing or opening of ports: linked, it and the JACK and ALSA
// libraries it pulls in would load before the window could show. Its C functions make and free
// the client; the members of RtMidiOut used here are virtual, or inline calls to the virtual
// members of the client's API object, so that no other function of the library is named.
struct RtMidiFunctions {
    decltype(&rtmidi_out_create) create = nullptr;
    decltype(&rtmidi_out_free) free = nullptr;
};

// Throws when the library or one of its functions is missing. The library stays loaded for the
// rest of the run.
RtMidiFunctions LoadRtMidi(const std::string& library) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw RtMidiError("no RtMidi library", RtMidiError::DRIVER_ERROR);
    RtMidiFunctions f;
    f.create = reinterpret_cast<decltype(f.create)>(dlsym(handle, "rtmidi_out_create"));
    f.free = reinterpret_cast<decltype(f.free)>(dlsym(handle, "rtmidi_out_free"));
    if (!f.create || !f.free) {
        dlclose(handle);
        throw RtMidiError("not an RtMidi library", RtMidiError::DRIVER_ERROR);
    }
    return f;
}

class RtMidiAlsaClient : public MidiPortClient {
public:
    explicit RtMidiAlsaClient(const RtMidiFunctions& rtmidi)
        : client_(rtmidi.create(RTMIDI_API_LINUX_ALSA, "Quillfret"), rtmidi.free) {
        // The message of a failed making is not read: it may name the library's freed text.
        if (!client_ || !client_->ok || !client_->ptr)
            throw RtMidiError("no ALSA sequencer client", RtMidiError::DRIVER_ERROR);
        out_ = static_cast<RtMidiOut*>(client_->ptr);
        // With a callback RtMidi reports instead of throwing, and so also the failures it
        // would only print (a send to a port that is gone). The call runs the library's own
        // member: the header's copy would need a function of the library.
        out_->setErrorCallback(&RtMidiAlsaClient::OnError, this);
    }
    unsigned PortCount() override {
        const unsigned count = out_->getPortCount();
        ThrowIfFailed();
        return count;
    }
    std::string PortName(unsigned port) override {
        std::string name = out_->getPortName(port);
        ThrowIfFailed();
        return name;
    }
    void OpenPort(unsigned port) override {
        out_->openPort(port, "Quillfret out");
        ThrowIfFailed();
    }
    bool Send(const std::vector<unsigned char>& bytes) override {
        failed_ = false;
        out_->sendMessage(&bytes);
        return !failed_;
    }

private:
    static void OnError(RtMidiError::Type type, const std::string& text, void* self) {
        auto* client = static_cast<RtMidiAlsaClient*>(self);
        client->failed_ = true;
        client->error_ = text;
        client->type_ = type;
    }
    void ThrowIfFailed() {
        if (failed_) {
            failed_ = false;
            throw RtMidiError(error_, type_);
        }
    }
    std::unique_ptr<RtMidiWrapper, decltype(&rtmidi_out_free)> client_;
    RtMidiOut* out_ = nullptr;
    bool failed_ = false;
    std::string error_;
    RtMidiError::Type type_ = RtMidiError::UNSPECIFIED;
};

class PortDevice : public MidiDevice {
public:
    explicit PortDevice(std::unique_ptr<MidiPortClient> client) : client_(std::move(client)) {}
    bool Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        // Program change and channel pressure carry one data byte on the wire.
        const int kind = status & 0xF0;
        std::vector<unsigned char> bytes{status, data1};
        if (kind != 0xC0 && kind != 0xD0)
            bytes.push_back(data2);
        try {
            return client_->Send(bytes);
        } catch (...) {
            return false;
        }
    }

private:
    std::unique_ptr<MidiPortClient> client_;
};
} // namespace

MidiPortClientFactory RtMidiAlsaClients(std::string library, std::filesystem::path sequencer) {
    return [library = std::move(library),
            sequencer = std::move(sequencer)]() -> std::unique_ptr<MidiPortClient> {
        // Without the sequencer's device RtMidi would print its failure before throwing, at
        // every listing of the devices.
        std::error_code ec;
        if (!std::filesystem::exists(sequencer, ec))
            throw RtMidiError("no ALSA sequencer", RtMidiError::DRIVER_ERROR);
        return std::make_unique<RtMidiAlsaClient>(LoadRtMidi(library));
    };
}

std::unique_ptr<MidiPortClient> MakeRtMidiAlsaClient() {
    static const MidiPortClientFactory clients =
        RtMidiAlsaClients("librtmidi.so.6", "/dev/snd/seq");
    return clients();
}

AlsaPorts::AlsaPorts(MidiPortClientFactory factory) : factory_(std::move(factory)) {}

std::vector<std::string> AlsaPorts::List() {
    names_.clear();
    try {
        auto client = factory_();
        const unsigned count = client ? client->PortCount() : 0;
        for (unsigned port = 0; port < count; ++port) {
            try {
                std::string name = client->PortName(port);
                if (!name.empty())
                    names_.push_back(std::move(name));
            } catch (...) {
            }
        }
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
        const unsigned count = client->PortCount();
        for (unsigned port = 0; port < count; ++port) {
            std::string name;
            try {
                name = client->PortName(port);
            } catch (...) {
                continue;
            }
            if (name == names_[place]) {
                client->OpenPort(port);
                return std::make_unique<PortDevice>(std::move(client));
            }
        }
    } catch (...) {
    }
    return nullptr;
}
