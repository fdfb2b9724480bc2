#pragma once
// What the tool and property windows may call of the main window. frmMain implements it; the
// windows reach it through Main(), never through copies of its state.
#include <QString>

class ScoreDocument;
class MidiOutput;
class QWidget;

class MainHost {
public:
    virtual ~MainHost() = default;

    virtual ScoreDocument& Doc() = 0;
    virtual MidiOutput& Midi() = 0;
    // The main window as the owner of modal tool windows.
    virtual QWidget* Window() = 0;

    virtual void refreshdrawing() = 0;
    virtual void SetDebugLabel() = 0;
    virtual void GetCurrentXPosition() = 0;
    virtual void MakeNewDocument() = 0;
    // The editor's key handler: a Windows virtual-key code and a shift set (1 Shift, 2 Ctrl,
    // 4 Alt).
    virtual void picDocument_KeyDown(int keyCode, int shift) = 0;
    // Note entry's store of one typed value at the cursor (48 + fret for a fret), drawn,
    // previewed and completed by the editing mode as a typed key is.
    virtual void DrawAndStoreNote(int keyCode) = 0;
    // Stores a tuning (lowest string first, values 1..25) into the current track and shows it
    // in the track properties window when that exists. No redraw.
    virtual void assignTuning(int LowE, int A, int D, int G, int b, int E) {
        (void)LowE, (void)A, (void)D, (void)G, (void)b, (void)E;
    }
};

// The one main window of the run; null before it exists.
MainHost* Main();
void SetMain(MainHost* host);
