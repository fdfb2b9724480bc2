#pragma once
// The program's own messages, which the designed language file has no line for. Each has a line
// after the designed ones: the shipped language files hold it in their language, and where a
// file does not reach it (one of an older installation, or a user's own) the English text is
// shown.
#include <QString>

enum class OwnMessage {
    InsertRefused = 345,   // Insert Note in a document that can hold no more staves
    UnopenedAddress = 346, // no web browser or mail program opened an address
    NoSynthLibrary = 347,  // FluidSynth's library could not be loaded
    // The status line's words on the built-in synthesizer's sound.
    SoundsLoading = 348,   // its SoundFont still loads
    NoAudioOutput = 349,   // no audio driver opened
    NoSoundFont = 350,     // no General MIDI SoundFont is installed
    SoundFontFailed = 351, // %1 the file, %2 FluidSynth's reason
};

QString OwnMessageText(OwnMessage message);
