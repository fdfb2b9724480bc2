// The main window's note-entry handlers: each forwards to the editor's NoteEntry under its own
// name; the window supplies the view, the popups and the redraw.
#include "shell/frm_main_keys.h"

#include "editor/bend_popup.h"
#include "platform/picture_box.h"

// Needs the built frame, because picDocument is used unchecked. The adapter comes first, as
// NoteEntry is constructed from a dereference of it.
void frmMain::CreateNoteEntry() {
    noteEntryWindow_ = std::make_unique<NoteEntryWindow>(*this);
    noteEntry_ = std::make_unique<NoteEntry>(doc, *midi_, *noteEntryWindow_);
    // The check marks show the modes; a checkable item toggles itself before its handler runs,
    // so the handler sets every mark anew.
    noteEntry_->ModesChanged = [this] {
        const std::pair<const char*, bool> marks[] = {
            {"mnuCCP", noteEntry_->PowerChord()},
            {"mnuStandard", noteEntry_->Standard()},
            {"mnuIntelligent", noteEntry_->Intelligent()}};
        for (const auto& [name, checked] : marks)
            if (QAction* item = Menus.Item(QString::fromLatin1(name)))
                item->setChecked(checked);
    };

    picBend = new BendPopup(this);
    // The builders of the chooser and the popups fill the other three entries. LoadLanguage writes
    // to all four and to picBend, so it must run after this.
    lblToolTip2[1] = picBend->Title;
    picBend->KeyDown = [this](int keyCode, int shift) { picBend_KeyDown(keyCode, shift); };
    picDocument->KeyDown = [this](int keyCode, int shift) { picDocument_KeyDown(keyCode, shift); };
    // Tab is a key of the view (no command), not a move of the focus.
    picDocument->SetTakesTab(true);
    // The view takes the keys from the start.
    picDocument->setFocus();
}

// Menu commands, toolbar buttons, the note selector and the close buttons send key codes here too,
// so they take the same path as a key pressed in the view.
void frmMain::picDocument_KeyDown(int keyCode, int shift) {
    noteEntry_->picDocument_KeyDown(keyCode, shift);
}
void frmMain::DrawAndStoreNote(int keyCode) {
    noteEntry_->DrawAndStoreNote(keyCode);
}
void frmMain::StoreTechnique(int keyCode) {
    noteEntry_->StoreTechnique(keyCode);
}
void frmMain::CreateAndStorePChord() {
    noteEntry_->CreateAndStorePChord();
}
void frmMain::tmrsndStopper_Timer() {
    noteEntry_->tmrsndStopper_Timer();
}
void frmMain::picBend_KeyDown(int keyCode, int shift) {
    noteEntry_->picBend_KeyDown(keyCode, shift);
}

void frmMain::mnuCCP_Click() {
    noteEntry_->mnuCCP_Click();
}
void frmMain::mnuStandard_Click() {
    noteEntry_->mnuStandard_Click();
}
void frmMain::mnuIntelligent_Click() {
    noteEntry_->mnuIntelligent_Click();
}

// The shift argument alone separates this from the technique command: 46 with 0 here, 46 with 1
// there. The two repeat commands split 32 the same way.
void frmMain::mnuNoteDeleteNote_Click() {
    picDocument_KeyDown(46, 0);
}
void frmMain::mnuNoteDeleteTechnique_Click() {
    picDocument_KeyDown(46, 1);
}
void frmMain::mnuInsertSeparator_Click() {
    picDocument_KeyDown(13, 0);
}
void frmMain::mnuInsertOpenRepeat_Click() {
    picDocument_KeyDown(32, 0);
}
void frmMain::mnuInsertClosedRepeat_Click() {
    picDocument_KeyDown(32, 1);
}
void frmMain::mnuNoteRemoveBar_Click() {
    picDocument_KeyDown(85, 0);
}

void frmMain::NoteEntryWindow::MoveCursor(const QString& direction) {
    w.MoveCursor(direction);
}
void frmMain::NoteEntryWindow::refreshdrawing() {
    w.refreshdrawing();
}
void frmMain::NoteEntryWindow::SetDebugLabel() {
    w.SetDebugLabel();
}

void frmMain::NoteEntryWindow::RefreshDocument() {
    if (w.picDocument)
        w.picDocument->Refresh();
}

QRect frmMain::NoteEntryWindow::CursorBox() const {
    return w.nCursor;
}

// In the window's coordinates, not those of the view's parent: a view at (10, 20) in a client area
// that starts 40 pixels down gives (10, 60).
QRect frmMain::NoteEntryWindow::DocumentBox() const {
    if (!w.picDocument)
        return {};
    return {w.picDocument->mapTo(&w, QPoint(0, 0)), w.picDocument->size()};
}

int frmMain::NoteEntryWindow::HorizontalSpacing() const {
    return w.HorizontalSpacing;
}
PictureBox* frmMain::NoteEntryWindow::DocumentPicture() {
    return w.picDocument;
}
const PictureBox* frmMain::NoteEntryWindow::SourcePicture() const {
    return w.picSource;
}

// Has no closing counterpart here: RepeatScroller_KeyDown hides the popup, enables the view again
// and stores the count through DrawAndStoreNote.
void frmMain::NoteEntryWindow::OpenRepeatPopup(QPoint place) {
    w.ShowRepeatPopup(place);
}

void frmMain::NoteEntryWindow::OpenBendPopup(QPoint place) {
    w.picBend->move(place);
    w.picBend->show();
    w.picBend->raise();
    if (w.picDocument)
        w.picDocument->setEnabled(false);
    // Comes last because Qt moves the focus on when the widget holding it is disabled, which would
    // undo an earlier call.
    w.picBend->setFocus();
}

// Leaves the focus to FocusDocument, which has to come after this: Qt gives no focus to a disabled
// widget.
void frmMain::NoteEntryWindow::CloseBendPopup() {
    if (w.picDocument)
        w.picDocument->setEnabled(true);
    w.picBend->hide();
}

void frmMain::NoteEntryWindow::PlaceBendCursor(QPoint topLeft) {
    w.picBend->PlaceCursor(topLeft);
}

void frmMain::NoteEntryWindow::FocusDocument() {
    if (!w.picDocument)
        return;
    w.picDocument->setFocus();
    w.picDocument->Refresh();
}
