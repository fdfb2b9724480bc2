#include "sound/alsa_ports.h"

#include "sound/midi_output.h"

#include <dlfcn.h>
#include <link.h>
#include <rtmidi_c.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace {
// The wrapper of RtMidi versions whose C interface can set an error callback
// (rtmidi_set_error_callback): two pointers stand before `ok` where older versions have one.
struct WrapperWithErrorCallback {
    void* ptr;
    void* callbackProxy;
    void* errorCallbackProxy;
    bool ok;
    char* msg;
};

// The major number of the library's own name (its soname), 0 when it has none.
int SonameMajor(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld)
        return 0;
    ElfW(Addr) strings = 0;
    const ElfW(Dyn)* soname = nullptr;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_STRTAB)
            strings = d->d_un.d_ptr;
        else if (d->d_tag == DT_SONAME)
            soname = d;
    }
    if (!strings || !soname)
        return 0;
    // The loader has relocated the table's address, except where the dynamic section is
    // read-only.
    if (strings < map->l_addr)
        strings += map->l_addr;
    const char* name = reinterpret_cast<const char*>(strings) + soname->d_un.d_val;
    const char* number = std::strstr(name, ".so.");
    return number ? std::atoi(number + 4) : 0;
}

// RtMidi's C interface as one library has it.
struct RtMidiC {
    decltype(&rtmidi_out_create) create = nullptr;
    decltype(&rtmidi_out_free) free = nullptr;
    decltype(&rtmidi_get_port_count) portCount = nullptr;
    decltype(&rtmidi_open_port) openPort = nullptr;
    decltype(&rtmidi_close_port) closePort = nullptr;
    decltype(&rtmidi_out_send_message) send = nullptr;
    // RtMidi 5 and later write a port's name into the caller's buffer; older versions
    // (librtmidi.so.5 and before) return a copy for the caller to free.
    decltype(&rtmidi_get_port_name) nameIntoBuffer = nullptr;
    const char* (*nameCopy)(RtMidiPtr, unsigned) = nullptr;
    size_t okOffset = offsetof(RtMidiWrapper, ok);
};

// Null when the library is missing or is not RtMidi. The library stays loaded for the rest of
// the run.
std::optional<RtMidiC> LoadRtMidi(const std::string& library) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return std::nullopt;
    bool all = true;
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        all = all && function;
    };
    RtMidiC f;
    find(f.create, "rtmidi_out_create");
    find(f.free, "rtmidi_out_free");
    find(f.portCount, "rtmidi_get_port_count");
    find(f.openPort, "rtmidi_open_port");
    find(f.closePort, "rtmidi_close_port");
    find(f.send, "rtmidi_out_send_message");
    const int major = SonameMajor(handle);
    if (major > 0 && major <= 5)
        find(f.nameCopy, "rtmidi_get_port_name");
    else
        find(f.nameIntoBuffer, "rtmidi_get_port_name");
    if (dlsym(handle, "rtmidi_set_error_callback"))
        f.okOffset = offsetof(WrapperWithErrorCallback, ok);
    if (!all) {
        dlclose(handle);
        return std::nullopt;
    }
    return f;
}

class RtMidiAlsaClient : public MidiPortClient {
public:
    explicit RtMidiAlsaClient(const RtMidiC& rtmidi)
        : c_(rtmidi), out_(c_.create(RTMIDI_API_LINUX_ALSA, "Quillfret")) {
        // The wrapper's message is never read: some versions point it at text they have freed.
        if (out_ && (!Ok() || !out_->ptr)) {
            c_.free(out_);
            out_ = nullptr;
        }
        if (!out_)
            throw std::runtime_error("no ALSA sequencer client");
    }
    ~RtMidiAlsaClient() override {
        if (opened_)
            c_.closePort(out_);
        c_.free(out_);
    }
    unsigned PortCount() override {
        Clear();
        const unsigned count = c_.portCount(out_);
        Check();
        return count;
    }
    std::string PortName(unsigned port) override {
        Clear();
        if (c_.nameCopy) {
            const char* copy = c_.nameCopy(out_, port);
            // A failure returns a constant text, not a copy.
            Check();
            std::string name = copy ? copy : "";
            std::free(const_cast<char*>(copy));
            return name;
        }
        int size = 0;
        c_.nameIntoBuffer(out_, port, nullptr, &size);
        Check();
        if (size <= 0)
            return {};
        std::string name(static_cast<size_t>(size), '\0');
        c_.nameIntoBuffer(out_, port, name.data(), &size);
        Check();
        name.resize(std::strlen(name.c_str()));
        return name;
    }
    void OpenPort(unsigned port) override {
        Clear();
        c_.openPort(out_, port, "Quillfret out");
        Check();
        opened_ = true;
    }
    bool Send(const std::vector<unsigned char>& bytes) override {
        Clear();
        const int sent = c_.send(out_, bytes.data(), static_cast<int>(bytes.size()));
        return sent == 0 && Ok();
    }

private:
    bool& OkFlag() { return *reinterpret_cast<bool*>(reinterpret_cast<char*>(out_) + c_.okOffset); }
    bool Ok() { return OkFlag(); }
    // Older versions only ever clear the flag: each call is judged on its own.
    void Clear() { OkFlag() = true; }
    void Check() {
        if (!Ok())
            throw std::runtime_error("RtMidi refused the call");
    }

    RtMidiC c_;
    RtMidiOutPtr out_;
    bool opened_ = false;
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

MidiPortClientFactory RtMidiAlsaClients(std::vector<std::string> libraries,
                                        std::filesystem::path sequencer) {
    struct Loaded {
        std::once_flag once;
        std::optional<RtMidiC> rtmidi;
    };
    auto loaded = std::make_shared<Loaded>();
    return [libraries = std::move(libraries), sequencer = std::move(sequencer),
            loaded]() -> std::unique_ptr<MidiPortClient> {
        // Without the sequencer's device there is nothing to list: RtMidi is not loaded, and
        // would only print its failure before throwing, at every listing of the devices.
        std::error_code ec;
        if (!std::filesystem::exists(sequencer, ec))
            throw std::runtime_error("no ALSA sequencer");
        std::call_once(loaded->once, [&] {
            std::string tried;
            for (const std::string& library : libraries) {
                if ((loaded->rtmidi = LoadRtMidi(library)))
                    return;
                tried += (tried.empty() ? "" : ", ") + library;
            }
            std::fprintf(stderr,
                         "Quillfret: RtMidi could not be loaded (tried %s), so the MIDI ports of "
                         "the ALSA sequencer are not listed; install librtmidi6.\n",
                         tried.c_str());
        });
        if (!loaded->rtmidi)
            throw std::runtime_error("no RtMidi library");
        return std::make_unique<RtMidiAlsaClient>(*loaded->rtmidi);
    };
}

const std::vector<std::string>& RtMidiLibraries() {
    static const std::vector<std::string> names = {
        "librtmidi.so.6", "librtmidi.so.7", "librtmidi.so.8",
        "librtmidi.so.5", "librtmidi.so.4", "librtmidi.so",
    };
    return names;
}

std::unique_ptr<MidiPortClient> MakeRtMidiAlsaClient() {
    static const MidiPortClientFactory clients =
        RtMidiAlsaClients(RtMidiLibraries(), "/dev/snd/seq");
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
