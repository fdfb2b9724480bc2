// The main window's full redraw: its controls handed to the tablature view.
#include "platform/picture_box.h"
#include "shell/frm_main.h"
#include "view/tablature_view.h"

void frmMain::refreshdrawing() {
    if (!picSource)
        CreateSpriteSheet();
    ViewSurfaces s;
    s.picDocument = picDocument;
    s.picStandardNotation = picStandardNotation;
    s.picSource = picSource;
    s.VScroll1 = VScroll1;
    s.SetCursorLeft = [this](int left) { nCursor.moveLeft(left); };
    s.SetCaption = [this](const QString& caption) { setWindowTitle(caption); };
    s.HorizontalSpacing = &HorizontalSpacing;
    s.VisibleStaffs = &VisibleStaffs;
    // The fretboard, the notation and the cursor's guide lines come with their own parts.
    s.UpdateTechniqueButtons = [this] { UpdateTechniqueButtons(); };
    s.SetDebugLabel = [this] { SetDebugLabel(); };
    TablatureView view;
    view.refreshdrawing(doc, s);
}
