#pragma once
// The chord manager's state and handlers, apart from its window: the calculator's chosen key,
// type and style, the chord types, the user chords and the new-chord editor, and the sound.
// frmChordWizard holds the controls, forwards their events here and draws what this shows.
#include "platform/outcome.h"
#include "tools/chords/chord_calculator.h"
#include "tools/chords/chord_sound.h"

#include <QString>
#include <QStringList>

#include <array>

class MidiOutput;

// Message texts of the window, read from the language file; empty until read.
struct ChordMessages {
    QString percussionTrackNotice;          // 183
    QString badFretStart, badFretEnd;       // 184, 185
    QString deleteChordQuestion;            // 186
    QString saveTypeFailed;                 // 187
    QString chordSavedStart, chordSavedEnd; // 188, 189
    QString badFretOnSave;                  // 190
    QString deleteTypeStart, deleteTypeEnd; // 191, 192
};

// Names of the strings in the bad-fret notice, low E first.
extern const std::array<const char*, StringCount> FretBoxStringNames;
inline constexpr int ClosedStringRow = 7; // the preview row under the diagram
inline constexpr const char* NewChordNameText = "(new chord)";

class ChordManager {
public:
    ChordManager(MidiOutput& midi, ToolTimerFactory& timers);

    ChordMessages messages;

    // The window's load after its captions: the tool channel's program, the first run and the
    // two file lists.
    void Load();
    // The window's close: its sound ends.
    void Close();

    // Calculator. Choosing sets the selection first and then calculates and sounds once.
    void ChooseKey(int keyIndex);
    void ChooseType(const QString& typeName);
    void ChooseStyle(CalculatorStyle style);
    int ChosenKey() const { return key_; }              // -1 while none is chosen
    const QString& ChosenType() const { return type_; } // empty while none is chosen
    CalculatorStyle Style() const { return style_; }
    const QStringList& Types() const { return types_; }
    const ChordDisplay& Display() const { return display_; }

    // Chord types. A failed save shows its message and changes nothing.
    bool SaveChordType(const QString& name, const QString& mask);
    void DeleteChosenType();

    // User chords.
    const QStringList& UserChords() const { return userChords_; }
    const QString& ChosenUserChord() const { return userChord_; }
    void SetFind(const QString& text);
    void ChooseUserChord(const QString& name);
    void DeleteChosenUserChord();

    // The new-chord editor: six one-character boxes, low E first.
    const std::array<QString, StringCount>& FretBoxes() const { return fretBoxes_; }
    const std::array<int, StringCount>& PreviewRows() const { return previewRows_; }
    bool PreviewShown() const { return previewShown_; }
    // The change of a box's text, as typed or set: validated, then previewed.
    void SetFretBox(int string, const QString& text);
    QString newChordName = NewChordNameText;
    void SaveNewUserChord();
    bool SavingChord() const { return savingChord_; }

    ChordSound& Sound() { return sound_; }
    MidiOutput& Midi() { return midi_; }

private:
    void RefreshTypes();
    void RefreshUserChords();
    void Calculate();
    void PreviewNewChord();
    Outcome WriteType(const QString& name, const QString& mask);

    MidiOutput& midi_;
    ChordDisplay display_;
    ChordSound sound_;
    int key_ = -1;
    QString type_;
    CalculatorStyle style_ = CalculatorStyle::FavorOpen;
    QStringList types_;
    QStringList userChords_;
    QString userChord_;
    QString findPattern_ = QStringLiteral("*");
    std::array<QString, StringCount> fretBoxes_;
    std::array<int, StringCount> previewRows_{};
    bool previewShown_ = false;
    bool savingChord_ = false;
};
