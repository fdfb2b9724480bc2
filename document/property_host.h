#pragma once
// What the track properties window and the patch selector need of the main window. They live
// below the sound and the main window, so the main window implements this for them.
#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;
class ScoreDocument;
class frmInstrumentSelector;

class PropertyWindowHost {
public:
    virtual ~PropertyWindowHost() = default;

    virtual ScoreDocument& Document() = 0;
    // MIDI through the program's one output, with the program-wide bank and note velocity.
    virtual void ProgramChange(int channel, int program) = 0;
    virtual void NoteOn(int channel, int note) = 0;
    virtual void AllNotesOff() = 0;

    virtual void refreshdrawing() = 0;
    // Selects entry `index` of the track list, which runs the track switch (TrackNames_Click).
    virtual void SelectTrack(int index) = 0;
    virtual void HidePercussionEditor() = 0;
    // The keyboard focus back to the tablature view.
    virtual void FocusDocumentView() = 0;

    // The name of tuning value `value` on string `stringIndex` (0 the lowest string .. 5 the
    // highest), as the tuning manager's lists give it; "" where a list has no such entry.
    virtual QString TuningName(int stringIndex, int value) = 0;
    // The tuning manager, modal, owned by `owner`.
    virtual void ShowTuningManager(QWidget* owner) = 0;
    // The patch selector, created hidden when it does not exist.
    virtual frmInstrumentSelector& InstrumentSelector() = 0;

    // Lines first.. of the language file, as far as it reaches.
    virtual QStringList LanguageBlock(int first, int count) = 0;
    // genmidi.txt: the name of program n at index n.
    virtual QStringList InstrumentNames() = 0;
    virtual QPixmap Logo() = 0;
};
