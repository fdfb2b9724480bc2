#include "sound/system_midi.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {
constexpr unsigned kIn = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
constexpr unsigned kOut = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr int kOurs = 128;

// A sequencer with its ports; our client is number 128.
struct FakeSequencer {
    std::vector<SequencerPort> ports;
    std::vector<snd_seq_event_t> sent;
    std::vector<std::pair<int, int>> opened;
    bool sendsFail = false;
    bool opensFail = false;
};

class FakeClient : public MidiPortClient {
public:
    explicit FakeClient(FakeSequencer& seq) : seq_(seq) {}
    int Id() override { return kOurs; }
    std::vector<SequencerPort> Ports() override { return seq_.ports; }
    bool OpenPort(int client, int port) override {
        seq_.opened.emplace_back(client, port);
        return !seq_.opensFail;
    }
    bool Send(const snd_seq_event& event) override {
        if (!seq_.sendsFail)
            seq_.sent.push_back(event);
        return !seq_.sendsFail;
    }

private:
    FakeSequencer& seq_;
};

MidiPortClientFactory ClientsOf(FakeSequencer& seq) {
    return [&seq] { return std::make_unique<FakeClient>(seq); };
}

std::vector<QString> Names(const std::vector<MidiDeviceInfo>& list) {
    std::vector<QString> names;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].datum, static_cast<int>(i));
        names.push_back(list[i].name);
    }
    return names;
}

const SystemMidiOptions kNoAudio{.audio = false, .ports = true};
} // namespace

TEST(SystemMidi, WithoutASequencerOnlyTheSynthesizerIsListed) {
    SystemMidiProvider provider(kNoAudio, []() -> std::unique_ptr<MidiPortClient> {
        throw std::runtime_error("no ALSA sequencer");
    });
    const auto list = provider.Devices();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QString(BuiltInSynthName));
    EXPECT_EQ(list[0].datum, 0);
    EXPECT_EQ(provider.Open(1), nullptr);
}

// ALSA's library is loaded at the first client, once the sequencer's device is there. Where it
// cannot make its client (this machine's library with no sequencer behind the device) there are
// no ports and the library's own report is not printed. Where it cannot be loaded, standard error
// says so once, with the package to install; without the device nothing is said.
TEST(SystemMidi, NoPortClientWithoutAWorkingSequencer) {
    testing::internal::CaptureStderr();
    if (!std::filesystem::exists("/dev/snd/seq")) {
        // Any file stands in for the device, so that the library is reached.
        const MidiPortClientFactory real = AlsaSeqClients("libasound.so.2", "/dev/null");
        SystemMidiProvider provider(kNoAudio, real);
        EXPECT_THROW(real(), std::exception);
        EXPECT_EQ(provider.Devices().size(), 1u);
        EXPECT_EQ(provider.Open(1), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        testing::internal::CaptureStderr();
    }
    const MidiPortClientFactory missing = AlsaSeqClients("libasound.so.2-no-such", "/dev/null");
    SystemMidiProvider provider(kNoAudio, missing);
    for (int listing = 0; listing < 3; ++listing) {
        EXPECT_THROW(missing(), std::exception);
        EXPECT_EQ(provider.Devices().size(), 1u);
    }
    EXPECT_THROW(AlsaSeqClients("libasound.so.2-no-such", "/no/sequencer")(), std::exception);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quillfret: ALSA's library (libasound.so.2-no-such) could not be loaded, so the MIDI "
              "ports of the ALSA sequencer are not listed; install libasound2.\n");
}

// Listed: the ports a message can be sent to, of every client but the system's and ours, in the
// sequencer's order, named "client:port" with the numbers after.
TEST(SystemMidi, TheWritablePortsOfOtherClientsAreListed) {
    FakeSequencer seq;
    seq.ports = {
        {0, 0, "System", "Timer", kIn | kOut},
        {0, 1, "System", "Announce", kOut},
        {14, 0, "Midi Through", "Midi Through Port-0", kIn | kOut},
        {20, 0, "USB Keys", "USB Keys MIDI 1", kOut},
        {24, 0, "Odd", "Write only", SND_SEQ_PORT_CAP_WRITE},
        {24, 1, "Odd", "Subscribe only", SND_SEQ_PORT_CAP_SUBS_WRITE},
        {kOurs, 0, "Quillfret", "Quillfret out", kIn | kOut},
        {129, 0, "FLUID Synth (4242)", "Synth input port (4242:0)", kIn},
    };
    SystemMidiProvider provider(kNoAudio, ClientsOf(seq));
    EXPECT_EQ(Names(provider.Devices()),
              (std::vector<QString>{BuiltInSynthName, "Midi Through:Midi Through Port-0 14:0",
                                    "FLUID Synth (4242):Synth input port (4242:0) 129:0"}));

    seq.ports.clear();
    EXPECT_EQ(provider.Devices().size(), 1u);
}

TEST(SystemMidi, APortIsOpenedByTheNameItWasListedUnder) {
    FakeSequencer seq;
    seq.ports = {{20, 0, "A", "a", kIn}, {21, 0, "B", "b", kIn}};
    MidiOutput out(std::make_unique<SystemMidiProvider>(kNoAudio, ClientsOf(seq)));
    int failures = 0;
    out.SetFatalErrorHandler([&] { ++failures; });
    out.FillMidiDeviceList();
    // Another port came before it since the listing.
    seq.ports.insert(seq.ports.begin(), {16, 0, "New", "n", kIn});
    ASSERT_TRUE(out.MidiOpen(2));
    EXPECT_EQ(seq.opened, (std::vector<std::pair<int, int>>{{21, 0}}));
    EXPECT_EQ(failures, 0);

    // Refused by the sequencer: the open fails.
    seq.opensFail = true;
    EXPECT_FALSE(out.MidiOpen(2));
    EXPECT_EQ(failures, 1);
}

// Each channel message as the sequencer's event of its kind; a message the sequencer has no short
// event for is passed over, and is no failure.
TEST(SystemMidi, ChannelMessagesBecomeTheSequencersEvents) {
    FakeSequencer seq;
    seq.ports = {{20, 0, "Synth", "in", kIn}};
    MidiOutput out(std::make_unique<SystemMidiProvider>(kNoAudio, ClientsOf(seq)));
    int failures = 0;
    out.SetFatalErrorHandler([&] { ++failures; });
    out.FillMidiDeviceList();
    ASSERT_TRUE(out.MidiOpen(1));

    struct Case {
        int status, data1, data2;
        snd_seq_event_type_t type;
        int channel, first, second; // note and velocity, or parameter and value
    };
    const Case cases[] = {
        {0x93, 64, 100, SND_SEQ_EVENT_NOTEON, 3, 64, 100},
        {0x90, 64, 0, SND_SEQ_EVENT_NOTEON, 0, 64, 0},
        {0x8F, 60, 40, SND_SEQ_EVENT_NOTEOFF, 15, 60, 40},
        {0xA1, 62, 90, SND_SEQ_EVENT_KEYPRESS, 1, 62, 90},
        {0xB2, 7, 127, SND_SEQ_EVENT_CONTROLLER, 2, 7, 127},
        {0xC4, 24, 99, SND_SEQ_EVENT_PGMCHANGE, 4, 0, 24},
        {0xD5, 80, 99, SND_SEQ_EVENT_CHANPRESS, 5, 0, 80},
        {0xE6, 0, 0x40, SND_SEQ_EVENT_PITCHBEND, 6, 0, 0},
        {0xE6, 0, 0, SND_SEQ_EVENT_PITCHBEND, 6, 0, -8192},
        {0xE6, 0x7F, 0x7F, SND_SEQ_EVENT_PITCHBEND, 6, 0, 8191},
        {0xE6, 0x01, 0x41, SND_SEQ_EVENT_PITCHBEND, 6, 0, 129},
    };
    for (const Case& c : cases)
        out.SendShortMessage(c.status, c.data1, c.data2);
    out.SendShortMessage(0xF8, 0, 0);
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(seq.sent.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const snd_seq_event_t& e = seq.sent[i];
        SCOPED_TRACE(testing::Message() << std::hex << c.status << " " << c.data1);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.flags & SND_SEQ_EVENT_LENGTH_MASK, SND_SEQ_EVENT_LENGTH_FIXED);
        if (c.type == SND_SEQ_EVENT_NOTEON || c.type == SND_SEQ_EVENT_NOTEOFF ||
            c.type == SND_SEQ_EVENT_KEYPRESS) {
            EXPECT_EQ(e.data.note.channel, c.channel);
            EXPECT_EQ(e.data.note.note, c.first);
            EXPECT_EQ(e.data.note.velocity, c.second);
        } else {
            EXPECT_EQ(e.data.control.channel, c.channel);
            EXPECT_EQ(static_cast<int>(e.data.control.param), c.first);
            EXPECT_EQ(e.data.control.value, c.second);
        }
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

TEST(SystemMidi, APortThatGoesAwayIsADeviceFailure) {
    FakeSequencer seq;
    seq.ports = {{20, 0, "USB Synth", "MIDI 1", kIn}};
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
