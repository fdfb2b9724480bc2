/*
 * Adapts the main window to the interface that note entry calls back through. Its overrides reach
 * the window's members through one reference and keep no state of their own, so the window must
 * outlive the adapter and positions are read afresh on each call.
 */
#pragma once
// The main window as note entry sees it: the view's parts, the popups and the redraw.
#include "editor/note_entry.h"
#include "shell/frm_main.h"

class frmMain::NoteEntryWindow : public NoteEntryView {
public:
    explicit NoteEntryWindow(frmMain& window) : w(window) {}

    void MoveCursor(const QString& direction) override;
    void refreshdrawing() override;
    void SetDebugLabel() override;
    void RefreshDocument() override;
    QRect CursorBox() const override;
    QRect DocumentBox() const override;
    int HorizontalSpacing() const override;
    PictureBox* DocumentPicture() override;
    const PictureBox* SourcePicture() const override;
    void OpenRepeatPopup(QPoint place) override;
    void OpenBendPopup(QPoint place) override;
    void CloseBendPopup() override;
    void PlaceBendCursor(QPoint topLeft) override;
    void FocusDocument() override;

private:
    frmMain& w;
};
