// The Edit, Staff and Track commands of the main window over the document's edit operations,
// the track switch, and the main window's side of the track properties window and the patch
// selector.
#include "shell/frm_main.h"

#include "document/clip.h"
#include "document/frm_instrument_selector.h"
#include "document/frm_track_properties.h"
#include "document/score_edits.h"
#include "document/track_labels.h"
#include "document/tracks.h"
#include "language/language_file.h"
#include "language/own_messages.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "shell/texts/instrument_names.h"
#include "tools/scales/frm_tuning_manager.h"

#include <QFrame>
#include <QLabel>

namespace {
// The property windows' way into the main window.
class MainPropertyHost : public PropertyWindowHost {
public:
    explicit MainPropertyHost(frmMain& main) : main_(main) {}

    ScoreDocument& Document() override { return main_.doc; }
    void ProgramChange(int channel, int program) override {
        main_.Midi().ProgramChange(channel, main_.Midi().BankSelectValue, program);
    }
    void NoteOn(int channel, int note) override {
        main_.Midi().NoteOn(channel, note, main_.Midi().NoteVelocity);
    }
    void AllNotesOff() override { main_.Midi().AllNotesOff(); }
    void refreshdrawing() override { main_.refreshdrawing(); }
    void SelectTrack(int index) override {
        if (index == main_.TrackNamesListIndex)
            main_.TrackNames_Click();
        else
            main_.SetTrackNamesListIndex(index);
    }
    void HidePercussionEditor() override {
        if (QWidget* percussion = main_.LoadedWindow("frmPercussion"))
            percussion->hide();
    }
    void FocusDocumentView() override {
        if (main_.picDocument)
            main_.picDocument->setFocus();
    }
    // The tuning manager's string lists are the table of names; reading them makes the
    // window hidden when it is not there.
    QString TuningName(int stringIndex, int value) override {
        return TuningNameTable(main_).List(stringIndex).value(value - 1);
    }
    void ShowTuningManager(QWidget* owner) override { ::ShowTuningManager(main_, owner); }
    frmInstrumentSelector& InstrumentSelector() override {
        auto* selector =
            qobject_cast<frmInstrumentSelector*>(main_.LoadedWindow("frmInstrumentSelector"));
        if (!selector) {
            selector = new frmInstrumentSelector(*this, &main_);
            main_.RegisterWindow("frmInstrumentSelector", selector);
        }
        return *selector;
    }
    QStringList LanguageBlock(int first, int count) override {
        return ::LanguageBlock(first, count);
    }
    QStringList InstrumentNames() override { return ::InstrumentNames(); }
    QPixmap Logo() override { return main_.Logo(); }

private:
    frmMain& main_;
};
} // namespace

PropertyWindowHost& frmMain::PropertyHost() {
    if (!propertyHost_)
        propertyHost_ = std::make_unique<MainPropertyHost>(*this);
    return *propertyHost_;
}

// ---- Edit: the clip

void frmMain::mnuCopyStaff_Click() {
    CopyCurrentStaff(doc);
}

void frmMain::mnuCopyNextBeat_Click(int Index) {
    CopyNextBeats(doc, Index + 1);
}

void frmMain::mnuEditPaste_Click(int Index) {
    PasteProcedure(doc, Index == 0);
    refreshdrawing();
    SetDebugLabel();
}

// ---- Staff

void frmMain::mnuEditnewBarAtEndofDocument_Click() {
    NewStaffAtEnd(doc);
    refreshdrawing();
}

void frmMain::mnuEditNewBarAfterCurrentBar_Click() {
    NewStaffAfterCurrent(doc);
    refreshdrawing();
    SetDebugLabel();
}

void frmMain::mnuEditNewBarBeforeCurrent_Click() {
    NewStaffBeforeCurrent(doc);
    refreshdrawing();
    SetDebugLabel();
}

namespace {
void ClearAndRedraw(frmMain& main, StaffClear what) {
    ClearCurrentStaff(main.doc, what);
    main.refreshdrawing();
    main.SetDebugLabel();
}
} // namespace

void frmMain::ClearStaffallall_Click() {
    ClearAndRedraw(*this, StaffClear::ClearStaffallall);
}
void frmMain::clearstaffallnorepeats_Click() {
    ClearAndRedraw(*this, StaffClear::clearstaffallnorepeats);
}
void frmMain::clearstaffallnotes_Click() {
    ClearAndRedraw(*this, StaffClear::clearstaffallnotes);
}
void frmMain::clearstaffalltech_Click() {
    ClearAndRedraw(*this, StaffClear::clearstaffalltech);
}
void frmMain::clearstaffcurrentall_Click() {
    ClearAndRedraw(*this, StaffClear::clearstaffcurrentall);
}
void frmMain::clearstaffcurrentnorepeats_Click() {
    ClearAndRedraw(*this, StaffClear::clearstaffcurrentnorepeats);
}
void frmMain::clearstaffcurrentnotes_Click() {
    ClearAndRedraw(*this, StaffClear::clearstaffcurrentnotes);
}
void frmMain::clearstaffcurrenttech_Click() {
    ClearAndRedraw(*this, StaffClear::clearstaffcurrenttech);
}

void frmMain::mnuDeleteBar_Click() {
    if (doc.TotalStaves == 1) {
        if (MsgBox(strClearOnlyStaffQuestion, vbYesNo | vbInformation,
                   QString::fromLatin1(ProgramTitle)) == vbYes)
            ClearStaffallall_Click();
        return;
    }
    // The editor's left arrow walks the cursor back and scrolls the view with it.
    DeleteCurrentStaff(doc, [this] { picDocument_KeyDown(37, 0); });
    refreshdrawing();
    SetDebugLabel();
}

// ---- Note: columns

void frmMain::mnuEditInsertNoteOnAllTracks_Click() {
    if (!InsertColumn(doc, true)) {
        MsgBox(OwnMessageText(OwnMessage::InsertRefused), vbExclamation);
        return;
    }
    // The Remove Bar key: the cursor column's mark has gone already; the key redraws, and its
    // redraw is the command's.
    picDocument_KeyDown(85, 0);
    SetDebugLabel();
}

void frmMain::mnuEditInsertNoteOnCurrentTrack_Click() {
    if (!InsertColumn(doc, false)) {
        MsgBox(OwnMessageText(OwnMessage::InsertRefused), vbExclamation);
        return;
    }
    SetDebugLabel();
    refreshdrawing();
}

void frmMain::mnuEditRemoveNoteonAllTracks_Click() {
    RemoveColumn(doc, true);
    refreshdrawing();
    SetDebugLabel();
}

void frmMain::mnuEditRemoveNoteonCurrentTrack_Click() {
    RemoveColumn(doc, false);
    refreshdrawing();
    SetDebugLabel();
}

bool frmMain::InsertGapAfterCursor() {
    return ::InsertGapAfterCursor(doc);
}

void frmMain::RemoveGapAfterCursor() {
    ::RemoveGapAfterCursor(doc);
}

// ---- Track

void frmMain::TrackNames_Click() {
    PropertyHost().HidePercussionEditor();
    doc.holdTrackInstrument = true;
    const int index = TrackNamesListIndex;
    if (StatusBar1Panel[0])
        StatusBar1Panel[0]->setText(doc.TrackNames.value(index) + " " + doc.strClickToChange);
    const std::optional<int> program = ProgramNumber(doc.TrackInstruments.value(index));
    if (program) {
        // Selecting the program in the patch selector sends it; the hold keeps it from writing.
        // The selector is unloaded after it, so its next opening is filled afresh and never
        // shows another track's or another document's selection.
        frmInstrumentSelector& selector = PropertyHost().InstrumentSelector();
        VbList& list = selector.lst_Instrument;
        if (list.ListIndex() == *program)
            selector.lst_Instrument_Click();
        else
            list.SetListIndex(*program);
        // A program beyond the names list cannot be selected; it is still sent, once.
        if (list.ListIndex() != *program)
            midi_->ProgramChange(InstrumentChannel, midi_->BankSelectValue, *program);
        selector.close();
        delete &selector;
    }
    if (index >= 0 && index < doc.TotalTracks)
        doc.CurrentTrack = index + 1;
    doc.holdTrackInstrument = false;
    if (picTrackChooser)
        picTrackChooser->hide();
    refreshdrawing();
}

void frmMain::SetTrackNamesListIndex(int index) {
    // A selection beyond the list (left from a longer document) is no selection.
    if (TrackNamesListIndex >= doc.TrackNames.size())
        TrackNamesListIndex = -1;
    if (index == TrackNamesListIndex)
        return;
    TrackNamesListIndex = index;
    if (index >= 0)
        TrackNames_Click();
}

void frmMain::AddTrack_Click() {
    // Asked first: the model is complete before anything selects or draws the new track.
    const bool percussion = MsgBox(strPercussionQuestion, vbYesNo | vbQuestion,
                                   QString::fromLatin1(ProgramTitle)) == vbYes;
    const int track = ::AddTrack(doc, percussion);
    if (track == 0)
        return;
    SetTrackNamesListIndex(track - 1);
    refreshdrawing();
    SetDebugLabel();
}

void frmMain::mnuAddTrack_Click() {
    AddTrack_Click();
    mnuTrackProps_Click();
}

void frmMain::mnuKillTrack_Click() {
    const QString title = QString::fromLatin1(ProgramTitle);
    if (doc.TotalTracks == 1) {
        MsgBox(strCannotDeleteOnlyTrack, vbOKOnly | vbInformation, title);
        return;
    }
    const QString name = doc.TrackNames.value(doc.CurrentTrack - 1);
    if (MsgBox(strDeleteTrackQuestion + " '" + name + "' ?", vbYesNo | vbQuestion, title) != vbYes)
        return;
    if (!DeleteTrack(doc, doc.CurrentTrack))
        return;
    // The selected item went with its track; selecting item 0 runs the switch, and so does the
    // direct call after it.
    TrackNamesListIndex = -1;
    SetTrackNamesListIndex(0);
    TrackNames_Click();
    refreshdrawing();
    SetDebugLabel();
}

void frmMain::mnuTrackProps_Click() {
    auto* window = qobject_cast<frmTrackProperties*>(LoadedWindow("frmTrackProperties"));
    if (window && window->IsClosed()) {
        delete window;
        window = nullptr;
    }
    if (!window) {
        window = new frmTrackProperties(PropertyHost(), this);
        RegisterWindow("frmTrackProperties", window);
    }
    window->Fill();
    window->exec();
    // Done destroys the window; a later opening or tuning must not find it half gone.
    if (window->IsClosed())
        delete window;
}

void frmMain::assignTuning(int& LowE, int& A, int& D, int& G, int& b, int& E) {
    const std::array<int, 6> values{LowE, A, D, G, b, E};
    AssignTrackTuning(doc, values);
    // Every opening refills the window, so only an existing one needs the new label.
    auto* window = qobject_cast<frmTrackProperties*>(LoadedWindow("frmTrackProperties"));
    if (window && !window->IsClosed())
        window->SetTuningLabel(values);
}
