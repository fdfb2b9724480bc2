#include "sound/system_midi.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {
// A sequencer with named ports; "" names a port whose name cannot be read.
struct FakeSequencer {
    std::vector<std::string> ports;
    std::vector<std::vector<unsigned char>> sent;
    std::vector<std::string> opened;
    bool sendsFail = false;
};

class FakeClient : public MidiPortClient {
public:
    explicit FakeClient(FakeSequencer& seq) : seq_(seq) {}
    unsigned PortCount() override { return static_cast<unsigned>(seq_.ports.size()); }
    std::string PortName(unsigned port) override {
        if (seq_.ports.at(port).empty())
            throw std::runtime_error("no name");
        return seq_.ports[port];
    }
    void OpenPort(unsigned port) override { seq_.opened.push_back(seq_.ports.at(port)); }
    bool Send(const std::vector<unsigned char>& bytes) override {
        if (seq_.sendsFail)
            throw std::runtime_error("port gone");
        seq_.sent.push_back(bytes);
        return true;
    }

private:
    FakeSequencer& seq_;
};

MidiPortClientFactory ClientsOf(FakeSequencer& seq) {
    return [&seq] { return std::make_unique<FakeClient>(seq); };
}

std::vector<int> Data(const std::vector<MidiDeviceInfo>& list) {
    std::vector<int> data;
    for (const auto& d : list)
        data.push_back(d.datum);
    return data;
}

const SystemMidiOptions kNoAudio{.audio = false, .ports = true};
} // namespace

TEST(SystemMidi, WithoutASequencerOnlyTheSynthesizerIsListed) {
    // RtMidi's ALSA client throws when the machine has no sequencer.
    SystemMidiProvider provider(kNoAudio, []() -> std::unique_ptr<MidiPortClient> {
        throw std::runtime_error("error creating ALSA sequencer client object");
    });
    const auto list = provider.Devices();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QString(BuiltInSynthName));
    EXPECT_EQ(list[0].datum, 0);
    EXPECT_EQ(provider.Open(1), nullptr);
}

// RtMidi is loaded at the first client, once a sequencer is there. Without its library, with a
// library that is not RtMidi, and with an RtMidi that cannot make its client, there is no
// client: the making throws, as it does without a sequencer, and nothing crashes. When no
// library loads, standard error says so once, with the package to install; without a sequencer
// nothing is loaded and nothing said.
TEST(SystemMidi, NoPortClientWithoutAWorkingRtMidi) {
    const std::vector<std::string> missing = {"librtmidi.so.6-no-such", "libasound.so.2"};
    testing::internal::CaptureStderr();
    // Any file stands in for the sequencer's device, so that the library is reached.
    const MidiPortClientFactory clients = RtMidiAlsaClients(missing, "/dev/null");
    SystemMidiProvider provider(kNoAudio, clients);
    for (int listing = 0; listing < 3; ++listing) {
        EXPECT_THROW(clients(), std::exception);
        EXPECT_EQ(provider.Devices().size(), 1u);
    }
    EXPECT_THROW(RtMidiAlsaClients(missing, "/no/sequencer")(), std::exception);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("librtmidi.so.6-no-such, libasound.so.2"), std::string::npos) << said;
    EXPECT_NE(said.find("install librtmidi6"), std::string::npos) << said;

    // The real library fails to make its client on a machine without a sequencer.
    if (!std::filesystem::exists("/dev/snd/seq")) {
        EXPECT_THROW(RtMidiAlsaClients(RtMidiLibraries(), "/dev/null")(), std::exception);
    }
}

// RtMidi's C interface as the generations of its library have it, also under the name without a
// version: the names of the ports are read in the form of each (a copy to free before
// librtmidi.so.6, the caller's buffer from it on), its `ok` flag where each keeps it, and every
// call is judged on its own (a port whose name cannot be read leaves the next one readable).
TEST(SystemMidi, PortsThroughEachGenerationOfRtMidi) {
    for (const char* library :
         {"rtmidi-copy/librtmidi-stand-in.so.5", "rtmidi-buffer/librtmidi-stand-in.so.6",
          "rtmidi-callback/librtmidi-stand-in.so.8", "rtmidi-copy/librtmidi-stand-in.so"}) {
        const std::string path = std::string(QF_RTMIDI_STAND_INS) + "/" + library;
        MidiOutput out(std::make_unique<SystemMidiProvider>(
            kNoAudio, RtMidiAlsaClients({"librtmidi.so.0-no-such", path}, "/dev/null")));
        int failures = 0;
        out.SetFatalErrorHandler([&] { ++failures; });
        const auto list = out.FillMidiDeviceList();
        ASSERT_EQ(list.size(), 4u) << library;
        EXPECT_EQ(list[1].name, QString("Synth A")) << library;
        EXPECT_EQ(list[3].name, QString("Broken")) << library;

        EXPECT_FALSE(out.MidiOpen(3)) << library;
        EXPECT_EQ(failures, 1);
        ASSERT_TRUE(out.MidiOpen(2)) << library;
        out.NoteOn(0, 64, 100);
        EXPECT_EQ(failures, 1);
        void* standIn = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(standIn, nullptr);
        auto sent = reinterpret_cast<int (*)(unsigned char*)>(dlsym(standIn, "stand_in_sent"));
        unsigned char bytes[16];
        const int length = sent(bytes);
        EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + length),
                  (std::vector<unsigned char>{0x90, 64, 100}))
            << library;
        dlclose(standIn);
    }
}

TEST(SystemMidi, TheRealMachineListsTheSynthesizerFirst) {
    SystemMidiProvider provider(kNoAudio);
    const auto list = provider.Devices();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].name, QString(BuiltInSynthName));
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].datum, static_cast<int>(i));
}

TEST(SystemMidi, PortsAreListedInOrderAndUnreadableOnesLeftOut) {
    FakeSequencer seq;
    seq.ports = {"Synth A", "", "Synth B"};
    SystemMidiProvider provider(kNoAudio, ClientsOf(seq));
    const auto list = provider.Devices();
    EXPECT_EQ(Data(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list[2].name, QString("Synth B"));

    // The port list changed after the listing: the port is found again by its name.
    seq.ports = {"Synth B", "Synth A"};
    MidiOutput out(std::make_unique<SystemMidiProvider>(kNoAudio, ClientsOf(seq)));
    out.FillMidiDeviceList();
    seq.ports = {"Other", "Synth B"};
    ASSERT_TRUE(out.MidiOpen(1));
    EXPECT_EQ(seq.opened, (std::vector<std::string>{"Synth B"}));

    // On the wire a program change has one data byte, a control change two.
    out.ProgramChange(3, 128, 24);
    out.NoteOff(3, 64);
    const std::vector<std::vector<unsigned char>> wire = {{0xB3, 0, 0}, {0xC3, 24}, {0x93, 64, 0}};
    EXPECT_EQ(seq.sent, wire);
}

TEST(SystemMidi, APortThatGoesAwayIsADeviceFailure) {
    FakeSequencer seq;
    seq.ports = {"USB Synth"};
    MidiOutput out(std::make_unique<SystemMidiProvider>(kNoAudio, ClientsOf(seq)));
    int failures = 0;
    out.SetFatalErrorHandler([&] { ++failures; });
    out.FillMidiDeviceList();
    ASSERT_TRUE(out.MidiOpen(1));
    seq.sendsFail = true;
    out.NoteOn(0, 60, 100);
    EXPECT_EQ(failures, 1);

    // Gone before it was opened: the open fails.
    seq.ports.clear();
    EXPECT_FALSE(out.MidiOpen(1));
    EXPECT_EQ(failures, 2);
}
