#pragma once
// The tuning window's logic, apart from its widgets: the six string boxes and the preset box,
// the single-string tuner and the tune-all cycle, user tuning files and what Assign gives the
// track. The window shows this state and forwards its controls' events here.
#include "platform/tool_timer.h"
#include "tools/scales/tuning_names.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class MidiOutput;

// The window's language texts that the logic uses (lines 310 to 315); empty until read.
struct TuningMessages {
    QString strLoadFailedStart, strLoadFailedEnd;
    QString strTuningSavedStart, strTuningSavedEnd;
    QString strSaveFailed, strDeleteTuningQuestion;
};

class TuningManager {
public:
    static constexpr int TunerInterval = 1000;
    static constexpr int TuneAllInterval = 290;
    static inline const QString CustomTuningText = QStringLiteral("(custom tuning)");

    struct StringBox {
        int selection = -1; // list entry, -1 for none
        QString text;
    };

    TuningManager(MidiOutput& midi, ToolTimerFactory& timers);
    ~TuningManager();

    // The window's load work after its language texts: program 24 on the tool channel and the
    // Tunings folder.
    void Load();
    // Closing the window: whatever the tuner left sounding stops.
    void Unload();

    TuningMessages messages;
    // Runs when the tuning folder changed (after a save or a delete), so the list is re-read.
    std::function<void()> TuningListChanged;

    // String boxes, low string first.
    const StringBox& Box(int s) const { return boxes_[s]; }
    // The program or the user sets a selection; it runs the string's change handling.
    void SelectEntry(int s, int entry);
    // Text typed into a string box leaves nothing selected there: from then on the box stands
    // for the entry its text names (entry 12 for a text that names none), for Save, the tuners
    // and Assign alike. The preset box shows "(custom tuning)", and a tuner sounding this string
    // goes on at its pace with the pitch the text names.
    void TypeText(int s, const QString& text);
    void SetStringCombos(const TuningEntriesSet& entries);

    // The preset box.
    QString PresetText() const { return presetText_; }
    int PresetIndex() const { return presetIndex_; }
    // An entry chosen: its name goes into the box and the preset is applied.
    void ChoosePreset(int index);
    void TypePresetText(const QString& text);
    void Combo1_Click();

    // Tuner buttons of the strings (Image3, 1, 2, 4, 5, 6) and the tune-all button (Picture1).
    void TunerButton_Click(int s);
    void TuneAll_Click();
    bool StringMarked(int s) const { return marked_[s]; }
    bool TuneAllMarked() const { return tuneAllMarked_; }
    bool StringButtonsEnabled() const { return stringButtonsEnabled_; }
    bool TuneAllEnabled() const { return tuneAllEnabled_; }
    int TunerNote() const { return tunerNote_; }
    int TuneAllStep() const { return tuneAllStep_; }
    bool TunerRunning() const;
    bool TuneAllRunning() const;

    // Assign: the values that the six texts name, low string first.
    TuningValues AssignValues() const;

    // User tuning files.
    void SaveTuning(const QString& name);
    void LoadTuning(const QString& fileName);
    // Asks first; nothing happens with no file selected.
    void DeleteTuning(const QString& selectedFileName);

private:
    void StartStringTuner(int s);
    void StringChanged(int s);
    void SwitchOff();
    void FixMissingSelection(int s);
    // The entry the box shows: its selection, else the one its text names, else entry 12.
    int ShownEntry(int s) const;
    int ShownPitch(int s) const;
    void TunerTick();
    void TuneAllTick();

    MidiOutput& midi_;
    std::unique_ptr<ToolTimer> tmrTuner_;
    std::unique_ptr<ToolTimer> tmrTuneAll_;
    std::array<StringBox, TuningStrings> boxes_;
    QString presetText_;
    int presetIndex_ = -1;
    std::array<bool, TuningStrings> marked_{};
    bool tuneAllMarked_ = false;
    bool stringButtonsEnabled_ = true;
    bool tuneAllEnabled_ = true;
    int tunerNote_ = 0;
    int tuneAllStep_ = 0;
};
