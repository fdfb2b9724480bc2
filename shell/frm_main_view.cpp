// The main window's full redraw, cursor movement, fretboard and notation: its controls handed to
// the view.
#include "platform/picture_box.h"
#include "platform/plain_text.h"
#include "platform/vb_scroll.h"
#include "shell/frame_layout.h"
#include "shell/frm_main.h"
#include "view/cursor.h"
#include "view/fretboard.h"
#include "view/notation.h"
#include "view/overlays.h"
#include "view/tablature_view.h"

void frmMain::EnsureCursorControls() {
    if (picDocument && !nCursorShape) {
        nCursorShape = new ShapeControl(picDocument);
        nCursorShape->show();
    }
    if (picDocument && !vLine1)
        vLine1 = new LineControl(picDocument);
    if (picStandardNotation && !NoteLine) {
        NoteLine = new LineControl(picStandardNotation);
        NoteLine->SetEnds(0, 0, 0, 200);
        NoteLine->show();
    }
    // The options window changes the look at any time; the controls take it at each redraw (an
    // unchanged value repaints nothing).
    if (nCursorShape) {
        nCursorShape->SetBorderColor(look.cursorColor);
        nCursorShape->SetBorderWidth(look.borderWidth);
    }
    if (vLine1) {
        vLine1->SetBorderColor(look.cursorColor);
        vLine1->SetBorderWidth(look.borderWidth);
    }
    if (NoteLine) {
        NoteLine->SetBorderColor(look.noteLineColor);
        NoteLine->SetBorderWidth(look.borderWidth);
    }
    if (vLine1 && picStandardNotation)
        vLine1->setVisible(!picStandardNotation->isVisibleTo(this));
}

void frmMain::PlaceCursorShape() {
    if (nCursorShape && nCursorShape->geometry() != nCursor)
        nCursorShape->setGeometry(nCursor);
}

void frmMain::refreshdrawing() {
    if (!picSource)
        CreateSpriteSheet();
    EnsureCursorControls();
    // Held, the view only works out its values: without the sheet and the strip it draws no
    // staff, and the notation and the fretboard are left out.
    const bool draw = !pixelsHeld_;
    if (draw)
        redrawOwed_ = false;
    ViewSurfaces s;
    s.picDocument = picDocument;
    s.picStandardNotation = draw ? picStandardNotation : nullptr;
    s.picSource = draw ? picSource : nullptr;
    s.PicturesHeld = !draw;
    s.VScroll1 = VScroll1;
    s.SetCursorLeft = [this](int left) { nCursor.moveLeft(left); };
    s.SetCaption = [this](const QString& caption) { SetPlainCaption(this, caption); };
    s.HorizontalSpacing = &HorizontalSpacing;
    s.VisibleStaffs = &VisibleStaffs;
    // The fretboard is drawn by the cursor move that ends the redraw, once, for the final state.
    if (draw) {
        s.DrawStandardNotation = [this] { DrawStandardNotation(); };
        s.StripKept = [this] { return ::StripKept(doc, Notation()); };
    }
    s.MoveCursorNowhere = [this] { MoveCursor(QStringLiteral("nowhere")); };
    s.UpdateTechniqueButtons = [this] { UpdateTechniqueButtons(); };
    s.SetDebugLabel = [this] { SetDebugLabel(); };
    if (draw)
        HandBackChangedRhythm(doc, Notation());
    tabView_.refreshdrawing(doc, s);
    PlaceCursorShape();
}

void frmMain::MoveCursor(const QString& direction) {
    EnsureCursorControls();
    CursorControls c;
    c.nCursor = &nCursor;
    c.HorizontalSpacing = &HorizontalSpacing;
    c.VisibleStaffs = &VisibleStaffs;
    c.refreshdrawing = [this] { refreshdrawing(); };
    if (VScroll1) {
        c.ScrollValue = [this] { return VScroll1->Value(); };
        c.SetScrollValue = [this](int v) { VScroll1->SetValue(v); };
    }
    c.PlaceAt = [this](int x, int y) { picDocument_MouseDown(23, 0, x, y); };
    c.vLine1 = vLine1;
    c.NoteLine = NoteLine;
    c.DrawFretBoard = [this] { DrawFretBoard(); };
    const QByteArray d = direction.toLatin1();
    ::MoveCursor(doc, std::string_view(d.constData(), std::size_t(d.size())), c);
    PlaceCursorShape();
}

void frmMain::DrawFretBoard() {
    if (!picFretboard || pixelsHeld_)
        return;
    FretboardLook l;
    l.formScaleHeight = ScaleHeight();
    l.inlayColor = 0x8000000F; // the window's own background
    l.cursorColor = look.cursorColor;
    if (picFretboard->isVisibleTo(this)) {
        fretboardOwed_.reset();
        ::DrawFretBoard(*picFretboard, doc, l);
    } else if (l.formScaleHeight >= 480) { // lower, it keeps its last picture
        fretboardOwed_ = FretboardOwed{FretboardDotsOf(doc), l};
    }
}

void frmMain::DrawOwedFretBoard() {
    if (fretboardOwed_ && picFretboard)
        ::DrawFretBoard(*picFretboard, fretboardOwed_->dots, fretboardOwed_->look);
    fretboardOwed_.reset();
}

NotationSurfaces frmMain::Notation() {
    NotationSurfaces s;
    // The client surface starts below the toolbar row.
    s.form = formSurface_;
    s.ruler = &ruler_;
    s.formTop = kToolbarHeight;
    s.picStandardNotation = picStandardNotation;
    s.stripVisible = picStandardNotation && picStandardNotation->isVisibleTo(this);
    s.picDocument = picDocument;
    s.picSource = picSource;
    s.HorizontalSpacing = HorizontalSpacing;
    s.strip = &strip_;
    s.rhythm = &rhythm_;
    s.redrawn = &tabView_.RedrawnArea();
    return s;
}

void frmMain::DrawStandardNotation() {
    ::DrawStandardNotation(doc, Notation());
}
