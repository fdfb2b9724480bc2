// Each test case runs in a process of its own (a FluidSynth process must not fork).
#include "sound/system_midi.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <thread>

namespace fs = std::filesystem;

namespace {
// The loudest sample of the next `seconds` of the synthesizer's output.
float Peak(BuiltInSynth& synth, double seconds) {
    const int frames = static_cast<int>(seconds * synth.SampleRate());
    std::vector<float> left(frames), right(frames);
    synth.Render(left.data(), right.data(), frames);
    float peak = 0;
    for (int i = 0; i < frames; ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}
} // namespace

// Each set-up is a user data folder and a system one, laid out as Debian's packages lay them.
TEST(BuiltInSynth, FindsTheFullestGeneralMidiFontOfTheDataFolders) {
    const struct {
        std::vector<std::string> files; // under the data folders "user" and "system"
        std::string found;
    } cases[] = {
        {{}, ""},
        {{"system/sounds/sf2/TimGM6mb.sf2"}, "system/sounds/sf2/TimGM6mb.sf2"},
        {{"system/sounds/sf3/FluidR3Mono_GM.sf3"}, "system/sounds/sf3/FluidR3Mono_GM.sf3"},
        {{"system/sounds/sf2/TimGM6mb.sf2", "system/sounds/sf3/MuseScore_General_Full.sf3"},
         "system/sounds/sf3/MuseScore_General_Full.sf3"},
        {{"system/sounds/sf2/TimGM6mb.sf2", "user/sounds/sf2/FluidR3_GM.sf2"},
         "user/sounds/sf2/FluidR3_GM.sf2"},
        {{"system/sounds/sf2/FluidR3_GM.sf2", "user/sounds/sf2/FluidR3_GM.sf2"},
         "user/sounds/sf2/FluidR3_GM.sf2"},
        {{"system/sounds/sf3/default-GM.sf3"}, "system/sounds/sf3/default-GM.sf3"},
        // The system's own choice comes before every font of a package.
        {{"system/sounds/sf2/FluidR3_GM.sf2", "system/sounds/sf3/default-GM.sf3"},
         "system/sounds/sf3/default-GM.sf3"},
        // Neither a font of no General MIDI package nor one outside sounds/ is taken.
        {{"system/sounds/sf2/Strings.sf2", "system/TimGM6mb.sf2"}, ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const fs::path top = dir.path().toStdString();
        for (const std::string& file : c.files)
            Touch(top / file);
        setenv("XDG_DATA_HOME", (top / "user").c_str(), 1);
        setenv("XDG_DATA_DIRS", (top / "system").c_str(), 1);
        const fs::path found = FindSoundFont(SoundFontFolders());
        EXPECT_EQ(found, c.found.empty() ? fs::path() : top / c.found)
            << testing::PrintToString(c.files);
    }
}

// Without FluidSynth's library, or with a library that is not FluidSynth, no synthesizer is made,
// and the missing library is named as the cause.
TEST(BuiltInSynth, NoSynthesizerWithoutFluidSynthsLibrary) {
    for (const char* library : {"libfluidsynth.so.0-no-such", "libasound.so.2"}) {
        const auto made =
            BuiltInSynth::Create({.audio = false, .soundFont = {}, .library = library});
        EXPECT_EQ(made.synth, nullptr) << library;
        EXPECT_EQ(made.failure, BuiltInSynth::Failure::NoLibrary) << library;
    }
}

// A JACK server connects nobody's ports of its own accord: the synthesizer asks it to.
TEST(BuiltInSynth, AsksJackToConnectItsPorts) {
    auto synth = BuiltInSynth::Create({.audio = false, .soundFont = {}}).synth;
    ASSERT_NE(synth, nullptr);
    EXPECT_EQ(synth->IntSetting("audio.jack.autoconnect"), 1);
}

TEST(BuiltInSynth, NotesSentToDeviceZeroAreHeard) {
    auto provider =
        std::make_unique<SystemMidiProvider>(SystemMidiOptions{.audio = false, .ports = false});
    SystemMidiProvider* system = provider.get();
    MidiOutput out(std::move(provider));
    ASSERT_TRUE(out.MidiOpen(0));
    BuiltInSynth& synth = *system->Synth();
    ASSERT_TRUE(synth.HasSoundFont()) << "install timgm6mb-soundfont";
    EXPECT_EQ(synth.AudioDriver(), "");

    out.ProgramChange(InstrumentChannel, out.BankSelectValue, 24);
    EXPECT_LT(Peak(synth, 0.1), 1e-4f);
    out.NoteOn(InstrumentChannel, 64, 127);
    EXPECT_GT(Peak(synth, 0.5), 0.01f);

    // Drums on channel 9 sound too.
    out.NoteOff(InstrumentChannel, 64);
    Peak(synth, 2.0);
    out.NoteOn(DrumChannel, 38, 127);
    EXPECT_GT(Peak(synth, 0.3), 0.01f);
}

TEST(BuiltInSynth, StaysLoadedAcrossCloseAndOpenAndClosingSilencesIt) {
    auto provider =
        std::make_unique<SystemMidiProvider>(SystemMidiOptions{.audio = false, .ports = false});
    SystemMidiProvider* system = provider.get();
    MidiOutput out(std::move(provider));
    ASSERT_TRUE(out.MidiOpen(0));
    BuiltInSynth* first = system->Synth();
    out.NoteOn(InstrumentChannel, 64, 127);
    const float sounding = Peak(*first, 0.2);
    ASSERT_GT(sounding, 0.01f);
    out.MidiClose();
    // A note left sounding by the closed device is cut off; only the reverb's tail is left.
    Peak(*first, 0.05);
    const float after = Peak(*first, 0.2);
    EXPECT_LT(after, sounding / 10);
    ASSERT_TRUE(out.MidiOpen(0));
    EXPECT_EQ(system->Synth(), first);
}

// An .sf2 loads a preset's samples when a channel selects it; an .sf3 loads them all at once, as
// it would decode them at every selection. What counts is the file a link leads to: Debian's
// default-GM.sf2 may lead to an .sf3.
TEST(BuiltInSynth, LoadsSamplesAsNeededOnlyFromAnSf2) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    Touch(folder / "font.sf3");
    Touch(folder / "font.sf2");
    fs::create_symlink(folder / "font.sf3", folder / "default-GM.sf2");
    fs::create_symlink(folder / "font.sf2", folder / "default-GM.sf3");
    const struct {
        const char* file;
        int dynamic;
    } cases[] = {{"font.sf2", 1}, {"font.sf3", 0}, {"default-GM.sf2", 0}, {"default-GM.sf3", 1}};
    for (const auto& c : cases) {
        auto synth = BuiltInSynth::Create({.audio = false, .soundFont = folder / c.file}).synth;
        ASSERT_NE(synth, nullptr) << c.file;
        EXPECT_EQ(synth->IntSetting("synth.dynamic-sample-loading"), c.dynamic) << c.file;
    }
}

// The synthesizer is made with its SoundFont loaded: a note sent at once is heard.
TEST(BuiltInSynth, ComesWithItsSoundFontLoaded) {
    auto synth = BuiltInSynth::Create({.audio = false}).synth;
    ASSERT_NE(synth, nullptr);
    ASSERT_TRUE(synth->CanSound()) << "install timgm6mb-soundfont";
    synth->Send(0xC0, 24, 0);
    synth->Send(0x90, 64, 127);
    EXPECT_GT(Peak(*synth, 0.5), 0.01f);
}

// Without a SoundFont the one line that says so is all: the messages of a long playback are
// taken and print nothing.
TEST(BuiltInSynth, WithoutAFontALongPlaybackPrintsOneLine) {
    testing::internal::CaptureStderr();
    {
        auto synth = BuiltInSynth::Create({.audio = false, .soundFont = {}}).synth;
        ASSERT_NE(synth, nullptr);
        EXPECT_FALSE(synth->HasSoundFont());
        for (int tick = 0; tick < 2000; ++tick) {
            synth->Send(0xB0, 0, 0);
            synth->Send(0xC0, 24, 0);
            synth->Send(0x90, 40 + tick % 30, 100);
            synth->Send(0x90, 40 + tick % 30, 0);
            if (tick % 100 == 0)
                Peak(*synth, 0.01);
        }
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed.substr(0, 400);
    EXPECT_NE(printed.find("no General MIDI SoundFont"), std::string::npos) << printed;
}

namespace {
// A synthesizer that comes up only when the test lets it: until then every message waits.
struct HeldSynth {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    BuiltInSynth::Failure fails = BuiltInSynth::Failure::None;
    SynthFactory Factory() {
        return [this](const BuiltInSynth::Options&) -> BuiltInSynth::Made {
            released.wait();
            if (fails == BuiltInSynth::Failure::NoSynthesizer)
                return {nullptr, fails};
            // The real synthesizer, failing as it does when its library is missing.
            return BuiltInSynth::Create({.audio = false,
                                         .library = fails == BuiltInSynth::Failure::NoLibrary
                                                        ? "libfluidsynth.so.0-no-such"
                                                        : "libfluidsynth.so.3"});
        };
    }
};

std::unique_ptr<SystemMidiProvider> SynthOnly(HeldSynth& held) {
    return std::make_unique<SystemMidiProvider>(SystemMidiOptions{.audio = false, .ports = false},
                                                MakeAlsaSeqClient, held.Factory());
}
} // namespace

// Device 0 opens at once; what is sent before the synthesizer exists is played once it does,
// and a note left waiting by a closed device stays unheard.
TEST(BuiltInSynth, MessagesSentBeforeTheSynthesizerExistsWaitForIt) {
    for (const bool closeFirst : {false, true}) {
        HeldSynth held;
        auto provider = SynthOnly(held);
        SystemMidiProvider* system = provider.get();
        MidiOutput out(std::move(provider));
        ASSERT_TRUE(out.MidiOpen(0));
        out.ProgramChange(InstrumentChannel, out.BankSelectValue, 24);
        out.NoteOn(InstrumentChannel, 64, 127);
        if (closeFirst) {
            out.MidiClose();
            ASSERT_TRUE(out.MidiOpen(0));
        }
        held.release.set_value();
        BuiltInSynth* synth = system->Synth();
        ASSERT_NE(synth, nullptr);
        ASSERT_TRUE(synth->HasSoundFont()) << "install timgm6mb-soundfont";
        if (closeFirst)
            EXPECT_LT(Peak(*synth, 0.5), 1e-4f);
        else
            EXPECT_GT(Peak(*synth, 0.5), 0.01f);
    }
}

// The synthesizer is made once the event loop runs (the window has shown by then), or at once
// when it is asked for; what was sent before is played.
TEST(BuiltInSynth, TheSynthesizerIsMadeOnceTheEventLoopRuns) {
    for (const bool askFirst : {false, true}) {
        std::atomic<bool> made = false;
        auto provider = std::make_unique<SystemMidiProvider>(
            SystemMidiOptions{.audio = false, .ports = false}, MakeAlsaSeqClient,
            [&](const BuiltInSynth::Options&) {
                made = true;
                return BuiltInSynth::Create({.audio = false});
            });
        SystemMidiProvider* system = provider.get();
        MidiOutput out(std::move(provider));
        ASSERT_TRUE(out.MidiOpen(0));
        out.ProgramChange(InstrumentChannel, out.BankSelectValue, 24);
        out.NoteOn(InstrumentChannel, 64, 127);
        // Nothing but the event loop starts it: a thread that began at once would most likely
        // have made it in this while. Only its absence is checked, so a busy machine that slows
        // such a thread can hide the fault but never fail a sound start.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(made) << askFirst;
        if (!askFirst) {
            EXPECT_TRUE(WaitUntil([&] { return made.load(); }));
        }
        BuiltInSynth* synth = system->Synth();
        ASSERT_NE(synth, nullptr);
        ASSERT_TRUE(synth->HasSoundFont()) << "install timgm6mb-soundfont";
        EXPECT_GT(Peak(*synth, 0.5), 0.01f) << askFirst;
    }
}

// A synthesizer that cannot be made is the device failure of an open, reported once, even when
// nothing more is sent, with its cause: a missing library is named as such. A device closed
// before that is no one's failure.
TEST(BuiltInSynth, ASynthesizerThatCannotBeMadeIsReportedOnce) {
    using Failure = BuiltInSynth::Failure;
    const struct {
        Failure fails;
        bool closeFirst;
        MidiFailure cause;
    } cases[] = {
        {Failure::NoLibrary, false, MidiFailure::NoSynthLibrary},
        {Failure::NoSynthesizer, false, MidiFailure::Device},
        {Failure::NoLibrary, true, MidiFailure::Device},
    };
    for (const auto& c : cases) {
        HeldSynth held;
        held.fails = c.fails;
        auto provider = SynthOnly(held);
        SystemMidiProvider* system = provider.get();
        MidiOutput out(std::move(provider));
        int reports = 0;
        MidiFailure cause = MidiFailure::Device;
        out.SetFatalErrorHandler([&] {
            ++reports;
            cause = out.LastFailure();
        });
        ASSERT_TRUE(out.MidiOpen(0));
        out.ProgramChange(InstrumentChannel, out.BankSelectValue, 24);
        if (c.closeFirst)
            out.MidiClose();
        held.release.set_value();
        // Once the attempt has failed, its report (if any) waits in the event queue.
        ASSERT_EQ(system->Synth(), nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(reports, c.closeFirst ? 0 : 1) << c.closeFirst;
        EXPECT_EQ(cause, c.cause) << static_cast<int>(c.fails);
    }
}

// The device says whether it will be heard: loading while the synthesizer comes up, then why it
// is silent, with a failed load's file and FluidSynth's reason. The program hears of each change
// through its event loop.
TEST(BuiltInSynth, TheDeviceSaysWhyItIsSilent) {
    QTemporaryDir dir;
    const fs::path junk = fs::path(dir.path().toStdString()) / "default-GM.sf2";
    Touch(junk);
    const struct {
        fs::path soundFont;
        SoundStatus::Kind kind;
    } cases[] = {
        {FindSoundFont(SoundFontFolders()), SoundStatus::Sounding},
        {{}, SoundStatus::NoSoundFont},
        {junk, SoundStatus::SoundFontFailed},
    };
    for (const auto& c : cases) {
        HeldSynth held;
        auto provider = std::make_unique<SystemMidiProvider>(
            SystemMidiOptions{.audio = false, .ports = false}, MakeAlsaSeqClient,
            [&](const BuiltInSynth::Options&) {
                held.released.wait();
                return BuiltInSynth::Create({.audio = false, .soundFont = c.soundFont});
            });
        SystemMidiProvider* system = provider.get();
        MidiOutput out(std::move(provider));
        std::vector<SoundStatus::Kind> reported;
        out.SetSoundReport([&] { reported.push_back(out.Sound().kind); });
        ASSERT_TRUE(out.MidiOpen(0));
        EXPECT_EQ(out.Sound().kind, SoundStatus::Loading);
        held.release.set_value();
        system->Synth();
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return !reported.empty() && reported.back() == c.kind;
        })) << c.soundFont;
        const SoundStatus sound = out.Sound();
        EXPECT_EQ(sound.kind, c.kind) << c.soundFont;
        EXPECT_EQ(sound.soundFont, c.kind == SoundStatus::SoundFontFailed ? junk.string() : "");
        EXPECT_EQ(sound.reason.empty(), c.kind != SoundStatus::SoundFontFailed) << sound.reason;
        out.MidiClose();
        EXPECT_EQ(out.Sound().kind, SoundStatus::Sounding);
    }
}

// The provider goes at once while the synthesizer is still being made (a SoundFont's load
// holds it): were its thread awaited this would never end, as the load waits for the release.
TEST(BuiltInSynth, TheProviderGoesWithoutWaitingForTheLoad) {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> open = gate->get_future().share();
    {
        MidiOutput out(std::make_unique<SystemMidiProvider>(
            SystemMidiOptions{.audio = false, .ports = false}, MakeAlsaSeqClient,
            [open](const BuiltInSynth::Options&) -> BuiltInSynth::Made {
                open.wait();
                return {nullptr, BuiltInSynth::Failure::NoSynthesizer};
            }));
        ASSERT_TRUE(out.MidiOpen(0));
        out.NoteOn(InstrumentChannel, 64, 127);
        QCoreApplication::processEvents(); // the event loop's start lets the thread begin
    }
    gate->set_value();
}
