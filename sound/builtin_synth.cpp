#include "sound/builtin_synth.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {
// Tried in this order: the desktop's sound server first, then the bare card.
constexpr const char* kAudioDrivers[] = {"pulseaudio", "alsa", "jack", "sdl2"};

// FluidSynth reports every driver it cannot open; while they are tried its messages are held
// back, and one line of our own says what came of it.
void IgnoreFluidMessage(int, const char*, void*) {}
// The same for the ALSA library's own reports of a missing card.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// While a SoundFont loads FluidSynth's reason for refusing it is kept, to be shown: the first
// error, the SoundFont reader's own ("Not a RIFF file"); the others follow from it.
void KeepFluidMessage(int, const char* message, void* kept) {
    auto& reason = *static_cast<std::string*>(kept);
    if (message && reason.empty())
        reason = message;
}

bool IsSf2(const fs::path& file) {
    // The name of what a link such as default-GM.sf2 leads to: an alternative may be an .sf3.
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(file, ec);
    std::string extension = (ec ? file : target).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".sf2";
}
} // namespace

// FluidSynth is loaded when the synthesizer is made, on its own thread: linked, it and the
// audio libraries it pulls in would load before the window could show. Only the declarations
// of its header are used; each function is looked up by name.
#define QF_FLUID_FUNCTIONS(F)                                                                      \
    F(new_fluid_settings)                                                                          \
    F(delete_fluid_settings)                                                                       \
    F(fluid_settings_setint)                                                                       \
    F(fluid_settings_setstr)                                                                       \
    F(fluid_settings_getint)                                                                       \
    F(fluid_settings_getnum)                                                                       \
    F(new_fluid_synth)                                                                             \
    F(delete_fluid_synth)                                                                          \
    F(new_fluid_audio_driver)                                                                      \
    F(delete_fluid_audio_driver)                                                                   \
    F(fluid_set_log_function)                                                                      \
    F(fluid_synth_sfload)                                                                          \
    F(fluid_synth_noteon)                                                                          \
    F(fluid_synth_noteoff)                                                                         \
    F(fluid_synth_key_pressure)                                                                    \
    F(fluid_synth_cc)                                                                              \
    F(fluid_synth_program_change)                                                                  \
    F(fluid_synth_channel_pressure)                                                                \
    F(fluid_synth_pitch_bend)                                                                      \
    F(fluid_synth_all_sounds_off)                                                                  \
    F(fluid_synth_write_float)

struct BuiltInSynth::Fluid {
#define QF_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    QF_FLUID_FUNCTIONS(QF_FLUID_POINTER)
#undef QF_FLUID_POINTER
    // The ALSA library that FluidSynth brings, when it does: not linked, so that it too loads
    // only with FluidSynth.
    decltype(&::snd_lib_error_set_handler) snd_lib_error_set_handler = nullptr;

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    // False when the library or one of its functions is missing. The library stays loaded for
    // the rest of the run: its threads may outlive a synthesizer.
    bool Load(const char* library) {
        void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return false;
        bool all = true;
#define QF_FLUID_LOOKUP(name)                                                                      \
    name = reinterpret_cast<decltype(name)>(dlsym(handle, #name));                                 \
    all = all && name;
        QF_FLUID_FUNCTIONS(QF_FLUID_LOOKUP)
#undef QF_FLUID_LOOKUP
        snd_lib_error_set_handler = reinterpret_cast<decltype(snd_lib_error_set_handler)>(
            dlsym(handle, "snd_lib_error_set_handler"));
        return all;
    }
    ~Fluid() {
        if (driver)
            delete_fluid_audio_driver(driver);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

std::vector<fs::path> SoundFontFolders() {
    std::vector<fs::path> dataFolders;
    const char* home = std::getenv("XDG_DATA_HOME");
    if (home && *home)
        dataFolders.push_back(home);
    else if (const char* user = std::getenv("HOME"); user && *user)
        dataFolders.push_back(fs::path(user) / ".local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            dataFolders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    std::vector<fs::path> folders;
    for (const fs::path& data : dataFolders)
        for (const char* kind : {"sounds/sf2", "sounds/sf3"})
            folders.push_back(data / kind);
    return folders;
}

const std::vector<std::string>& GeneralMidiSoundFontNames() {
    // The system's default-GM links first: the administrator's choice. Then the General MIDI
    // fonts of Debian's packages, fullest first.
    static const std::vector<std::string> names = {
        "default-GM.sf2",
        "default-GM.sf3",
        "FluidR3_GM.sf2",             // fluid-soundfont-gm
        "MuseScore_General_Full.sf2", // musescore-general-soundfont-lossless
        "MuseScore_General_Full.sf3", // musescore-general-soundfont
        "FluidR3Mono_GM.sf3",         // fluidr3mono-gm-soundfont
        "MuseScore_General_Lite.sf3", // musescore-general-soundfont-small
        "FluidR3_GS.sf2",             // fluid-soundfont-gs
        "TimGM6mb.sf2",               // timgm6mb-soundfont
        "sf_GMbank.sf2",              // csound-soundfont
        "OPL-3_FM_128M.sf2",          // opl3-soundfont
    };
    return names;
}

fs::path FindSoundFont(const std::vector<fs::path>& folders) {
    for (const std::string& name : GeneralMidiSoundFontNames())
        for (const auto& folder : folders) {
            std::error_code ec;
            const fs::path candidate = folder / name;
            if (fs::is_regular_file(candidate, ec))
                return candidate;
        }
    return {};
}

BuiltInSynth::Made BuiltInSynth::Create(const Options& options) {
    std::unique_ptr<BuiltInSynth> self(new BuiltInSynth);
    self->fluid_ = std::make_unique<Fluid>();
    Fluid& f = *self->fluid_;
    if (!f.Load(options.library.c_str()))
        return {nullptr, Failure::NoLibrary};
    f.settings = f.new_fluid_settings();
    if (!f.settings)
        return {nullptr, Failure::NoSynthesizer};
    // A JACK server leaves a new client's ports unconnected unless asked: without this a JACK
    // desktop would hear nothing until the user wired the ports by hand.
    f.fluid_settings_setint(f.settings, "audio.jack.autoconnect", 1);
    // An .sf2 then loads only its presets' headers, and a preset's samples when a channel
    // selects it: a fifth of the time for a large font. A compressed .sf3 would decode its
    // samples at every selection instead, which costs more than loading them all at once.
    if (IsSf2(options.soundFont))
        f.fluid_settings_setint(f.settings, "synth.dynamic-sample-loading", 1);
    f.synth = f.new_fluid_synth(f.settings);
    if (!f.synth)
        return {nullptr, Failure::NoSynthesizer};

    if (options.audio) {
        fluid_log_function_t held[] = {
            f.fluid_set_log_function(FLUID_PANIC, IgnoreFluidMessage, nullptr),
            f.fluid_set_log_function(FLUID_ERR, IgnoreFluidMessage, nullptr),
            f.fluid_set_log_function(FLUID_WARN, IgnoreFluidMessage, nullptr),
        };
        if (f.snd_lib_error_set_handler)
            f.snd_lib_error_set_handler(IgnoreAlsaMessage);
        for (const char* name : kAudioDrivers) {
            if (f.fluid_settings_setstr(f.settings, "audio.driver", name) != FLUID_OK)
                continue;
            f.driver = f.new_fluid_audio_driver(f.settings, f.synth);
            if (f.driver) {
                self->driverName_ = name;
                break;
            }
        }
        if (f.snd_lib_error_set_handler)
            f.snd_lib_error_set_handler(nullptr);
        f.fluid_set_log_function(FLUID_PANIC, held[0], nullptr);
        f.fluid_set_log_function(FLUID_ERR, held[1], nullptr);
        f.fluid_set_log_function(FLUID_WARN, held[2], nullptr);
        if (!f.driver)
            std::fprintf(stderr, "Quillfret: no audio output could be opened (tried pulseaudio, "
                                 "alsa, jack, sdl2); the built-in synthesizer plays silently.\n");
    }
    self->rendered_ = !options.audio || f.driver;

    // Unheard, a SoundFont is not worth its memory.
    self->LoadSoundFont(self->rendered_ ? options.soundFont : fs::path());
    return {std::move(self), Failure::None};
}

void BuiltInSynth::LoadSoundFont(const fs::path& soundFont) {
    int id = -1;
    fontFile_ = soundFont;
    if (!soundFont.empty()) {
        // For the tests of a slow start: the wait of a large SoundFont, without its size.
        if (const char* delay = std::getenv("QF300_TEST_SOUNDFONT_DELAY_MS"); delay && *delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
        std::string reason;
        const fluid_log_function_t held =
            fluid_->fluid_set_log_function(FLUID_ERR, KeepFluidMessage, &reason);
        id = fluid_->fluid_synth_sfload(fluid_->synth, soundFont.c_str(), 1);
        fluid_->fluid_set_log_function(FLUID_ERR, held, nullptr);
        if (id < 0)
            fontFailure_ = reason.empty() ? "FluidSynth refused the file" : reason;
    }
    if (id < 0 && rendered_) {
        if (fontFailure_.empty())
            std::fprintf(stderr,
                         "Quillfret: no General MIDI SoundFont found (install fluid-soundfont-gm "
                         "or timgm6mb-soundfont); the built-in synthesizer is silent.\n");
        else
            std::fprintf(stderr,
                         "Quillfret: the SoundFont %s could not be loaded (%s); the built-in "
                         "synthesizer is silent.\n",
                         soundFont.c_str(), fontFailure_.c_str());
    }
    fontId_ = id < 0 ? -1 : id;
}

BuiltInSynth::~BuiltInSynth() = default;

void BuiltInSynth::Send(uint8_t status, uint8_t data1, uint8_t data2) {
    // Unheard, a message is dropped: with nothing rendering, FluidSynth's event queue would
    // only fill up.
    if (CanSound())
        Play(status, data1, data2);
}

void BuiltInSynth::Play(uint8_t status, uint8_t data1, uint8_t data2) {
    fluid_synth_t* s = fluid_->synth;
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80:
        fluid_->fluid_synth_noteoff(s, channel, data1);
        break;
    case 0x90:
        // Velocity 0 is a note-off: the program ends every note that way.
        if (data2 == 0)
            fluid_->fluid_synth_noteoff(s, channel, data1);
        else
            fluid_->fluid_synth_noteon(s, channel, data1, data2);
        break;
    case 0xA0:
        fluid_->fluid_synth_key_pressure(s, channel, data1, data2);
        break;
    case 0xB0:
        fluid_->fluid_synth_cc(s, channel, data1, data2);
        break;
    case 0xC0:
        fluid_->fluid_synth_program_change(s, channel, data1);
        break;
    case 0xD0:
        fluid_->fluid_synth_channel_pressure(s, channel, data1);
        break;
    case 0xE0:
        fluid_->fluid_synth_pitch_bend(s, channel, data1 | (data2 << 7));
        break;
    default:
        break;
    }
}

void BuiltInSynth::SoundsOff() {
    if (rendered_)
        fluid_->fluid_synth_all_sounds_off(fluid_->synth, -1);
}

void BuiltInSynth::Render(float* left, float* right, int frames) {
    fluid_->fluid_synth_write_float(fluid_->synth, frames, left, 0, 1, right, 0, 1);
}

int BuiltInSynth::IntSetting(const char* name) const {
    int value = 0;
    fluid_->fluid_settings_getint(fluid_->settings, name, &value);
    return value;
}

double BuiltInSynth::SampleRate() const {
    double rate = 44100;
    fluid_->fluid_settings_getnum(fluid_->settings, "synth.sample-rate", &rate);
    return rate;
}
