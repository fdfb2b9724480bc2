#pragma once
// The built-in synthesizer: FluidSynth with a General MIDI SoundFont, so that the program sounds
// on any desktop with no MIDI hardware. It stays loaded for the whole run: loading the SoundFont
// takes seconds, and the options window re-opens the device twice on every opening.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The folders where SoundFonts are installed: sounds/sf2 and sounds/sf3 of every data folder
// ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
std::vector<std::filesystem::path> SoundFontFolders();
// The file names of the General MIDI fonts looked for, in the order of preference: the system's
// own choice first.
const std::vector<std::string>& GeneralMidiSoundFontNames();
// The first of those names found in any of the folders; empty when there is none.
std::filesystem::path FindSoundFont(const std::vector<std::filesystem::path>& folders);

class BuiltInSynth {
public:
    struct Options {
        bool audio = true; // open a real-time audio driver
        std::filesystem::path soundFont = FindSoundFont(SoundFontFolders());
        // FluidSynth's library, as Debian's libfluidsynth3 installs it; loaded by Create.
        std::string library = "libfluidsynth.so.3";
    };
    // Why no synthesizer was made.
    enum class Failure { None, NoLibrary, NoSynthesizer };
    struct Made;
    // Makes the synthesizer and loads its SoundFont, which takes seconds with a large font: it
    // runs on a thread of its own (see SystemMidiProvider). No synthesizer is made only when
    // FluidSynth's library cannot be loaded or cannot make one. A missing SoundFont or audio
    // output is said once on standard error; the synthesizer then accepts every message and
    // sounds nothing.
    static Made Create(const Options& options);
    ~BuiltInSynth();

    // Whether anything will be heard: a SoundFont is loaded, and something renders the output.
    bool CanSound() const { return rendered_ && fontId_ >= 0; }
    // Plays one short message at once. FluidSynth's own refusals (a preset the font lacks) are no
    // device failure: the message is simply not heard.
    void Send(uint8_t status, uint8_t data1, uint8_t data2);
    // Silences every channel, as a device does when it is closed.
    void SoundsOff();

    bool HasSoundFont() const { return fontId_ >= 0; }
    // Whether an audio driver opened, or the caller renders.
    bool HasAudioOutput() const { return rendered_; }
    // Why a SoundFont that was found did not load, in FluidSynth's words; empty when it loaded,
    // or when none was found or tried.
    const std::string& SoundFontFailure() const { return fontFailure_; }
    const std::filesystem::path& SoundFontFile() const { return fontFile_; }
    // The audio driver in use ("pulseaudio", "alsa", "jack", "sdl2"), "" without one.
    const std::string& AudioDriver() const { return driverName_; }
    // Renders the next frames into separate left and right buffers; for a synthesizer made
    // without audio output only (a driver would be rendering at the same time).
    void Render(float* left, float* right, int frames);
    double SampleRate() const;
    // One of FluidSynth's integer settings as the synthesizer was made with it.
    int IntSetting(const char* name) const;

private:
    BuiltInSynth() = default;
    void LoadSoundFont(const std::filesystem::path& soundFont);
    void Play(uint8_t status, uint8_t data1, uint8_t data2);

    struct Fluid;
    std::unique_ptr<Fluid> fluid_;
    std::string driverName_;
    std::filesystem::path fontFile_;
    std::string fontFailure_;
    // Whether anything will ever render the synthesizer's output: its audio driver, or the
    // caller of Render. Without that FluidSynth's event queue would only fill up.
    bool rendered_ = false;
    int fontId_ = -1;
};

struct BuiltInSynth::Made {
    std::unique_ptr<BuiltInSynth> synth; // null when none was made
    Failure failure = Failure::None;
};
