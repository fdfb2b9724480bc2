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
};

QString OwnMessageText(OwnMessage message);
