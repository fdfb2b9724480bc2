#pragma once
// What the tool and property windows may call of the main window. frmMain implements it; the
// windows reach it through Main(), never through copies of its state.
#include <QPixmap>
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
    // The percussion editor's store: drum `key` at the cursor, sounded on the drum channel, then
    // a redraw. Only a percussion track takes drums; elsewhere nothing happens and the result is
    // false.
    virtual bool DrawAndStorePercussionNote(int key);

    // Gives the current track a tuning: six values 1..25 (13 = standard pitch), low string
    // first; the low string goes to row CurrentTrack * 6 - 1, the high E to CurrentTrack * 6 - 6.
    // No range check, no redraw. This stores the values; the main window also writes the names
    // into the track properties label.
    virtual void assignTuning(int& LowE, int& A, int& D, int& G, int& b, int& E);

    // The main window's logo picture (its hidden imglogo), which every tool window copies into its
    // header when it loads; none from a host without one.
    virtual QPixmap Logo() const;

    // The windows that are loaded, by name: a window that outlives its showing (the tuning
    // window as the note-name table) is found here again. A host without a registry finds none.
    virtual void RegisterWindow(const char* name, QWidget* window);
    virtual QWidget* LoadedWindow(const char* name) const;
};

// The one main window of the run; null before it exists.
MainHost* Main();
// The main window's logo for a tool window's header; none without a main window.
QPixmap MainLogo();
void SetMain(MainHost* host);
