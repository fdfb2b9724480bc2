#pragma once
// The main window: the hub of the program. It owns the one document and the MIDI output, and
// implements what the other windows may call of it (MainHost).
#include "document/property_host.h"
#include "document/score_model.h"
#include "editor/main_host.h"
#include "shell/frame_layout.h"
#include "shell/main_language.h"
#include "shell/main_menu.h"
#include "shell/main_toolbar.h"
#include "shell/options.h"
#include "shell/status_line.h"
#include "sound/ctl_hi_pre_timer.h"
#include "sound/midi_output.h"
#include "sound/playback.h"
#include "view/fretboard.h"
#include "view/notation.h"
#include "view/tablature_view.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <functional>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BendPopup;
class LineControl;
class ShapeControl;
class NoteEntry;
class PictureBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QResizeEvent;
class QTimer;
class VbList;
class VbScrollBar;
class frmOptions;

// What File > Save came to: shut-down and the other save questions go on only after a save.
enum class SaveResult { Saved, Cancelled, Failed };

class frmMain : public QMainWindow, public MainHost, public MainWindowTexts {
    Q_OBJECT
public:
    // The MIDI devices come from the machine unless a test passes its own.
    explicit frmMain(std::unique_ptr<MidiDeviceProvider> devices = MakeSystemMidiProvider(),
                     QWidget* parent = nullptr);
    ~frmMain() override;

    // The document (fields, cursor, grids and track lists).
    ScoreDocument doc;

    // MainHost
    ScoreDocument& Doc() override { return doc; }
    MidiOutput& Midi() override { return *midi_; }
    QWidget* Window() override { return this; }
    void refreshdrawing() override;
    void SetDebugLabel() override;
    void GetCurrentXPosition() override;
    void MakeNewDocument() override;
    void picDocument_KeyDown(int keyCode, int shift) override;
    void DrawAndStoreNote(int keyCode) override;

    // ---- Note entry (frm_main_keys.cpp): the handlers forward to the editor's NoteEntry, and so
    // do the editing-mode items and the Note menu's key commands declared further down.
    void StoreTechnique(int keyCode);
    void CreateAndStorePChord();
    void tmrsndStopper_Timer();
    void picBend_KeyDown(int keyCode, int shift);
    NoteEntry& Editor() { return *noteEntry_; }
    BendPopup* picBend = nullptr;
    // The sprite sheet that typed entries are drawn from (made in frm_main_seams.cpp).
    PictureBox* picSource = nullptr;
    // picRepeat, the closed-repeat popup, shown at `place` in the window (frm_main_noteui.cpp).
    void ShowRepeatPopup(QPoint place);

    // Start-up: brings the program up; `commandLine` is the text after the program's name.
    void Form_Load(const QString& commandLine);
    // Shut-down; returns false when the user cancelled it and the program goes on.
    bool Form_Unload();
    void mnuExit_Click();

    void OpenCommandLineFile(QString path);
    static QString LongFileName(const QString& path);

    // The file commands. The save question goes on (true) after No, or after Yes once the
    // document was saved; Cancel, or a save that was cancelled or failed, ends the command.
    bool SaveQuestion();
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    SaveResult mnuFileSave_Click();
    SaveResult mnuSaveAs_Click();
    // Reads the document named by DocumentFileName (after the open dialog when showOpen); true
    // when the whole file was read. A file that cannot be read is reported and the document
    // stays as it was.
    bool OpenDocNoConfirm(bool showOpen);
    void mnuFileProperties_Click();
    void mnuHelpContents_Click();
    void mnuAbout_Click();
    void mnuViewNotation_Click();

    // Playback (frm_main_playback.cpp; the play and stop commands are with the other
    // commands below): the handlers forward to the player.
    void StopTimer();
    void StartPlaybackTimer(int ms);
    void HiTime1_Timer();
    ctlHiPreTimer* Hitime1 = nullptr;

    // Windows of the program that are loaded, by name; shut-down unloads them in a fixed order.
    void RegisterWindow(const char* name, QWidget* window) override;
    QWidget* LoadedWindow(const char* name) const override;
    QPixmap Logo() const override;
    QLabel* imglogo = nullptr; // hidden: the tool windows' header logo

    // ---- The frame: menus, toolbar, status bar and the layout of the controls
    // (frm_main_frame.cpp). Coordinates of the layout are form-client pixels that include the
    // toolbar; the controls sit in one client widget below it.
    PictureBox* picDocument = nullptr;         // the tablature view
    PictureBox* picStandardNotation = nullptr; // the notation strip, hidden at first
    PictureBox* picFretboard = nullptr;        // the virtual fretboard, hidden at first
    VbScrollBar* VScroll1 = nullptr;           // staves of the view, Min 1
    QLabel* lbldebug = nullptr;                // the status line, inside picDocument
    QLabel* lblSound = nullptr; // why nothing is heard, on the status line's left; else hidden
    QFrame* picTrackChooser = nullptr; // the track chooser panel, hidden at first
    QLabel* StatusBar1Panel[4] = {};   // track name, options picture, date, time
    QRect nCursor{48, 25, 13, 10};     // the edit cursor in picDocument
    int HorizontalSpacing = 0;         // set by the redraw
    int VisibleStaffs = 0;             // set by the redraw
    MainMenu Menus;
    MainToolbar Toolbar;
    FrameGeometry Layout;

    void LoadLanguage();
    // Shows the sound's state beside the status line, in the room its text leaves.
    void ShowSoundState();
    void Form_Resize();
    void ToggleMenus(bool tEnabled);
    void UpdateTechniqueButtons();
    void mnuVirtualFretboard_Click();
    void mnuViewRefresh_Click();
    void mnuNewVersionCheck_Click();
    void mnuTechSupport_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void StatusBar1_PanelClick(int panel);
    void mnuChoose_Click();
    // The editing modes (frm_main_keys.cpp).
    void mnuCCP_Click();
    void mnuStandard_Click();
    void mnuIntelligent_Click();
    // The form's inner size (VB ScaleWidth / ScaleHeight), toolbar and status bar included.
    int ScaleWidth() const;
    int ScaleHeight() const;
    // Runs the handler of a menu item by its control name; false for an unknown name.
    bool RunMenuCommand(const QString& name);

    // ---- The commands of the menus and the toolbar. Their bodies are with their subsystem:
    // export, print and import in frm_main_export.cpp; clip, staff, column and track edits in
    // frm_main_edit.cpp; the Note menu's key commands in frm_main_keys.cpp; the tool windows in
    // frm_main_chords.cpp, frm_main_scales.cpp, frm_main_practice.cpp and frm_main_options.cpp;
    // play and stop in frm_main_playback.cpp.
    void mnuFilePrint_Click();
    void mnuExportText_Click();
    void mnuExportMidiFile_Click();
    void mnuImportQF211_Click();
    void mnuCopyStaff_Click();
    void mnuCopyNextBeat_Click(int Index);
    void mnuEditPaste_Click(int Index);
    void mnuEditNewBarBeforeCurrent_Click();
    void mnuEditNewBarAfterCurrentBar_Click();
    void mnuEditnewBarAtEndofDocument_Click();
    void ClearStaffallall_Click();
    void clearstaffallnorepeats_Click();
    void clearstaffallnotes_Click();
    void clearstaffalltech_Click();
    void clearstaffcurrentall_Click();
    void clearstaffcurrentnorepeats_Click();
    void clearstaffcurrentnotes_Click();
    void clearstaffcurrenttech_Click();
    void mnuDeleteBar_Click();
    void mnuEditInsertNoteOnAllTracks_Click();
    void mnuEditInsertNoteOnCurrentTrack_Click();
    void mnuEditRemoveNoteonAllTracks_Click();
    void mnuEditRemoveNoteonCurrentTrack_Click();
    void mnuNoteDeleteNote_Click();
    void mnuNoteDeleteTechnique_Click();
    void mnuInsertSeparator_Click();
    void mnuInsertOpenRepeat_Click();
    void mnuInsertClosedRepeat_Click();
    void mnuNoteRemoveBar_Click();
    void mnuAddTrack_Click();
    void mnuKillTrack_Click();
    void mnuTrackProps_Click();
    void mnuChordManager_Click();
    void mnuScaleManager_Click();
    void mnuBandManager_Click();
    void mnuTuningManager_Click();
    void mnuToolsWebsiteManager_Click();
    void mnuToolsGuitarLessons_Click();
    void mnuToolsMetronome_Click();
    void mnuToolsDrumMachine_Click();
    void mnuToolsOptions_Click();
    void mnuSoundPlayAll_Click();
    void mnuPlayFromHere_Click();
    void mnuPlaybackStop_Click();
    // The options window, modal, on the given tab (status panel 2 opens tab 1).
    void ShowOptionsWindow(int tab);
    void SetNoteLength(int columns);
    // ---- The track chooser, staff scrolling and note lengths (frm_main_noteui.cpp); the track
    // switch itself is with the track edits below.
    void Command1_Click();
    void VScroll1_Change();
    VbList* TrackNames = nullptr; // the chooser's list, refilled from the document when shown
    // ---- The note selector, the repeat-count popup and mouse presses (frm_main_noteui.cpp).
    QFrame* picNoteSelector = nullptr;        // child of picDocument
    QFrame* shpNoteSelector = nullptr;        // the highlight
    PictureBox* noteSelectorCells_ = nullptr; // the selector's printed numbers
    QFrame* picRepeat = nullptr; // child of the window, so it stays enabled with the view
    VbScrollBar* RepeatScroller = nullptr;
    QLabel* lblRepeatTimes = nullptr;
    // The popups' titles lblToolTip2(0..3), repeat count, bend, note selector and track chooser,
    // and the repeat count's hint Label1; the bend's hint is picBend->Label2.
    QLabel* lblToolTip2[4] = {};
    QLabel* Label1 = nullptr;
    void picNoteSelector_MouseMove(double x, double y);
    void picNoteSelector_Click();
    void Image1_Click();
    void RepeatScroller_KeyDown(int keyCode, int shift);
    // The view's click placement; button 23 (from MoveCursor) only places the cursor.
    void picDocument_MouseDown(int button, int shift, int x, int y);
    void picFretboard_MouseDown(int button, int shift, int x, int y);
    void picDocument_DblClick();
    void picFretboard_DblClick();
    void MoveCursor(const QString& direction);
    // The cursor's guide lines, the fretboard and the notation strip (frm_main_view.cpp).
    void DrawFretBoard();
    void DrawStandardNotation();
    void EnsureCursorControls();
    // Shows nCursor: the rectangle is the cursor's state, the shape its picture in picDocument.
    void PlaceCursorShape();
    ShapeControl* nCursorShape = nullptr;
    LineControl* vLine1 = nullptr;   // in picDocument, the guide for NoteLine
    LineControl* NoteLine = nullptr; // in picStandardNotation, the cursor's column
    // Whether playback runs (the playback timer is enabled).
    bool PlaybackRunning() const;

    // ---- Column, staff, clip and track edits, the track properties window and the patch
    // selector (frm_main_edit.cpp).
    QLabel* AddTrack = nullptr; // the add-track image, under the view
    void AddTrack_Click();
    // One column after the cursor on the current track, for the note-length command; no redraw.
    bool InsertGapAfterCursor();
    void RemoveGapAfterCursor();
    void assignTuning(int& LowE, int& A, int& D, int& G, int& b, int& E) override;
    // The track switch (TrackNames_Click) and the track list's selection it reads.
    void TrackNames_Click();
    int TrackNamesListIndex = 0;
    // Sets the track list's selection; a change runs TrackNames_Click.
    void SetTrackNamesListIndex(int index);
    // What the property windows call of the main window.
    PropertyWindowHost& PropertyHost();

    // The document file dialog's current file name: shared by open, save and the command line.
    QString DocumentFileName;
    // The MIDI export's file dialog name, kept from one choice to the next.
    QString MidiDialogFileName;

    // The options window and the sound output (frm_main_options.cpp).
    ViewLook look;
    // Runs of the device list's click in this program run; never reset.
    int DeviceClickCount = 0;
    // The options window as loaded; reaching for it loads it hidden (its load opens the saved
    // device). Closing the window that ShowOptionsWindow shows unloads it.
    frmOptions& OptionsWindow();
    // What a click on the device list does with the device at `place` of the list, whose id is
    // `datum`: opens it, selects the first track's instrument on it and saves the place.
    void OpenListedDevice(int place, int datum);
    // A sound device that failed: the report, the save question, then the end with status 1.
    void MidiFatalError();
    // How the program ends at once; tests replace it.
    std::function<void(int status)> EndProgram;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateSpriteSheet();
    void CreateNoteEntry();
    void BuildFrame();
    void BuildTrackChooser();
    void BuildPopups();
    void FillTrackNames();
    void WireMenus();
    void ApplyLayout();
    void RefreshClock();
    QWidget* client_ = nullptr;
    PictureBox* formSurface_ = nullptr; // client_ as a picture: the window's own drawing
    RulerDrawn ruler_;                  // the beat ruler formSurface_ shows
    TablatureView tabView_;             // keeps the staves it drew, for the next redraw
    StripDrawn strip_;                  // what the notation strip shows
    RhythmDrawn rhythm_;                // the rhythm drawn over the view
    // The last drawing of the hidden fretboard, put off until it is shown: then it holds what it
    // would have held.
    struct FretboardOwed {
        FretboardDots dots;
        FretboardLook look;
    };
    std::optional<FretboardOwed> fretboardOwed_;
    void DrawOwedFretBoard();
    std::optional<std::pair<StatusLineWords, StatusLineState>> statusShown_; // by SetDebugLabel
    NotationSurfaces Notation();
    QTimer* clock_ = nullptr;
    QDate clockDate_; // the date the status bar shows
    void OpenDeviceAtStartUp();
    void MakeOwedOptionsWindow();
    void UnloadAllWindows();
    void ShowStartWindow();
    void CreatePlayback();
    bool ReadDocumentFile();
    // MakeNewDocument without its redraw, for a command that draws another document next.
    void StartNewDocument();

    // Where the document itself was last saved, apart from the dialog's name: a file chosen in
    // Open that then fails to open must never become the target of the next silent Save.
    QString savedPath_;

    std::unique_ptr<MidiOutput> midi_;
    std::unique_ptr<HiPreTimerClock> hitimeClock_;
    std::unique_ptr<Playback> player_;
    class NoteEntryWindow;
    std::unique_ptr<NoteEntryWindow> noteEntryWindow_;
    std::unique_ptr<NoteEntry> noteEntry_;
    struct LoadedEntry {
        const char* name;
        QPointer<QWidget> window;
    };
    std::vector<LoadedEntry> loaded_;
    bool unloading_ = false;
    // The start-up opened the saved device; the options window it would have loaded is made
    // once the window has been painted first, or when reached for before (OptionsWindow).
    bool optionsOwed_ = false;
    // From Form_Load until the window first shows, the redraw works out every value it hands on
    // but draws no pixels: the window's size is not yet the one it shows at. The pictures are
    // then drawn once, by the first redraw after the show or at the window's first expose.
    bool pixelsHeld_ = false;
    bool redrawOwed_ = false;
    std::unique_ptr<PropertyWindowHost> propertyHost_;
};
