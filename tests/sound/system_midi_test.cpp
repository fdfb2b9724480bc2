#include "sound/system_midi.h"

#include <RtMidi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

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
            throw RtMidiError("no name", RtMidiError::WARNING);
        return seq_.ports[port];
    }
    void OpenPort(unsigned port) override { seq_.opened.push_back(seq_.ports.at(port)); }
    bool Send(const std::vector<unsigned char>& bytes) override {
        if (seq_.sendsFail)
            throw RtMidiError("port gone", RtMidiError::DRIVER_ERROR);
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
        throw RtMidiError("error creating ALSA sequencer client object", RtMidiError::DRIVER_ERROR);
    });
    const auto list = provider.Devices();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QString(BuiltInSynthName));
    EXPECT_EQ(list[0].datum, 0);
    EXPECT_EQ(provider.Open(1), nullptr);
}

// RtMidi is loaded at the first client. Without its library, with a library that is not RtMidi,
// and with an RtMidi that cannot make its client, there is no client: the making throws, as it
// does without a sequencer, and nothing crashes.
TEST(SystemMidi, NoPortClientWithoutAWorkingRtMidi) {
    std::vector<std::string> libraries = {"librtmidi.so.6-no-such", "libasound.so.2"};
    // The real library fails to make its client on a machine without a sequencer.
    if (!std::filesystem::exists("/dev/snd/seq"))
        libraries.push_back("librtmidi.so.6");
    for (const std::string& library : libraries) {
        // Any file stands in for the sequencer's device, so that the library is reached.
        EXPECT_THROW(RtMidiAlsaClients(library, "/dev/null")(), RtMidiError) << library;
        SystemMidiProvider provider(kNoAudio, RtMidiAlsaClients(library, "/dev/null"));
        EXPECT_EQ(provider.Devices().size(), 1u) << library;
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
