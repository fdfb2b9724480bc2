#pragma once
// The scale window's logic, apart from its widgets: showing a scale in a key, hearing its notes
// on the tool channel with the two-second stopper, deleting scales and entering new ones.
#include "platform/tool_timer.h"
#include "tools/scales/scale_board.h"
#include "tools/scales/scale_files.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class MidiOutput;

// The new-scale entry: thirty boxes, string 0 the low E (the bottom row, lst_LOWE) to 5 the high
// E (the top row, lst_E), each "-" or a fret "0".."5", and the scale's name.
class NewScaleEntry {
public:
    static constexpr const char* NewScaleName = "(new scale)";
    static constexpr int NameLength = 20;

    NewScaleEntry();

    QString Box(int s, int slot) const { return boxes_[s][slot]; }
    void SetBox(int s, int slot, const QString& text) { boxes_[s][slot] = text; }
    QString name;

    // The groups to write, low E first; false when a box holds anything but "-" or one digit
    // from 0 to 5.
    bool Groups(ScaleGroups* groups) const;
    // Every box "-", the name "(new scale)".
    void ResetScaleEntry();

private:
    std::array<std::array<QString, ScaleSlots>, ScaleStrings> boxes_;
};

class ScaleManager {
public:
    static constexpr int StopperInterval = 2000;
    // Open-string notes of the note strip's rows, low E first.
    static constexpr std::array<int, ScaleStrings> BaseNote{40, 45, 50, 55, 59, 64};

    ScaleManager(MidiOutput& midi, ToolTimerFactory& timers);
    ~ScaleManager();

    // The load after the language texts: a cleared board, the scale folder (the built-in scales
    // on the first opening) and program 24 on the tool channel. A first opening that cannot
    // write the folder is reported.
    void Load();
    // Closing the window: the stopper goes and every note of the window ends.
    void Unload();

    ScaleBoard board;
    NewScaleEntry entry;
    // Runs when the scale folder changed (a delete or a save), so the list is re-read.
    std::function<void()> ScaleListChanged;

    // Shows the scale in the key (an index into ScaleKeys()). With no key (-1) the key "A" is
    // taken; the key shown comes back, for the key list to select.
    int ShowScale(int keyIndex, const QString& scaleFileName);
    // A note label clicked: its note sounds and the stopper is switched on, even for an empty
    // label.
    void NoteClick(int s, int slot);
    bool StopperRunning() const { return stopper_->Enabled(); }

    void DeleteScale(const QString& selectedFileName);
    // The entry's save: writes the scale and confirms, or shows the error box; true on success.
    bool SaveNewScale();

private:
    void StopperTick();

    MidiOutput& midi_;
    std::unique_ptr<ToolTimer> stopper_;
};
