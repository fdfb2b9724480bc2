#include "language/own_messages.h"

#include "language/language_file.h"

namespace {
const char* English(OwnMessage message) {
    switch (message) {
    case OwnMessage::InsertRefused:
        return "No note can be inserted: the document already has 1023 staves, the most it can "
               "hold, and its last column is in use.";
    case OwnMessage::UnopenedAddress:
        return "No web browser or mail program could be started for this address. You can copy "
               "it from here:";
    case OwnMessage::NoSynthLibrary:
        return "Quillfret cannot load FluidSynth's library (libfluidsynth.so.3), which its "
               "built-in synthesizer needs, and will now close. Please install Debian's package "
               "libfluidsynth3, and restart Quillfret.";
    case OwnMessage::SoundsLoading:
        return "The built-in synthesizer's sounds are loading; what you play now is heard once "
               "they are ready.";
    case OwnMessage::NoAudioOutput:
        return "No sound: no audio output could be opened. Install pulseaudio (or "
               "pipewire-pulse), or choose a MIDI port in Tools > Options.";
    case OwnMessage::NoSoundFont:
        return "No sound: no General MIDI SoundFont is installed. Install fluid-soundfont-gm or "
               "timgm6mb-soundfont, and restart Quillfret.";
    case OwnMessage::SoundFontFailed:
        return "No sound: the SoundFont %1 could not be loaded (%2). Install fluid-soundfont-gm "
               "or timgm6mb-soundfont, and restart Quillfret.";
    }
    return "";
}
} // namespace

QString OwnMessageText(OwnMessage message) {
    const std::optional<QString> line = LanguageLine(static_cast<int>(message));
    return line && !line->isEmpty() ? *line : QString::fromLatin1(English(message));
}
