#pragma once
// What the options window decides, apart from the window: the cursor colours, reading its block
// of captions, switching the language file and filling the device list.
#include "platform/outcome.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>

class MidiOutput;
class VbList;

// The cursor's look that the options window sets for the run; nothing of it is saved. Colours
// are Visual Basic values (&H00BBGGRR).
struct ViewLook {
    static constexpr std::uint32_t DesignCursorColor = 0xBD571A;
    static constexpr std::uint32_t SystemHighlight = 0x8000000D;
    static constexpr std::uint32_t PlainBackground = 0xF2FEFF;
    static constexpr std::uint32_t OneColorBackground = 0xFFFFFF;

    std::uint32_t cursorColor = DesignCursorColor; // nCursor and vLine1
    std::uint32_t noteLineColor = SystemHighlight; // NoteLine
    int borderWidth = 1;                           // of all three
};

// The names of the cursor colour list, in its order.
QStringList CursorColorNames();
// The colour of a name of that list (case-sensitive); none for any other text.
std::optional<std::uint32_t> CursorColorNamed(const QString& name);

// Makes the language file `fileName` of the folder `languages` the program's lang.qfl. The old
// lang.qfl stays whole when the copy fails.
Outcome InstallLanguage(const QString& fileName);

// Rebuilds the device list: one entry per output device, its datum the device id to open.
void FillMidiDeviceList(MidiOutput& midi, VbList& list);

// The list place of the device that the options window's load selects: the saved one, or the
// first (the built-in synthesizer) when the setting is no number or no place of a list of `count`
// devices, as ports come and go.
int SavedDevicePlace(int count);

// The program folder's languages folder, made when it is missing (a failure is ignored).
std::filesystem::path LanguagesFolder();
