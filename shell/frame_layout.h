#pragma once
// The geometry part of the main window's resize: where the view, the notation strip, the scroll
// bar, the fretboard, the status line and the track chooser go for a client size. Coordinates
// are those of the form's client area, which includes the docked toolbar (22 high) at the top
// and the status bar (17 high, or what its face needs) at the bottom.
inline constexpr int kToolbarHeight = 22;
inline constexpr int kStatusBarHeight = 17;

struct Box {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

struct FrameGeometry {
    Box picDocument{0, 224, 737, 153};
    Box picStandardNotation{-8, 24, 745, 168};
    Box VScroll1{728, 144, 17, 353};
    Box picFretboard{744, 24, 89, 465};
    Box lbldebug{0, 0, 713, 17}; // inside picDocument
    Box picTrackChooser{0, 288, 177, 209};
    bool StripVisible = false;
    bool FretboardVisible = false;
    bool TrackChooserVisible = false;
    int StatusBarHeight = kStatusBarHeight;
    friend bool operator==(const FrameGeometry&, const FrameGeometry&) = default;
};

// Steps 1 to 8 of Form_Resize on the geometry: widths follow only above a client width of 783
// (narrower, the view and the status line keep the last wider layout); the view's height
// follows only once the view shows a staff (visibleStaffs >= 1).
void LayoutFrame(FrameGeometry& g, int scaleWidth, int scaleHeight, int visibleStaffs);

// The View ▸ Music Notation geometry: the view starts below the strip (204) or below the toolbar
// with a small margin (38); the scroll bar follows it.
void PlaceViewForStrip(FrameGeometry& g, bool stripVisible);

// Form_Resize's step 10: while the cursor stands below the view, it moves up by whole staves of
// 100 pixels, as long as its top is greater than visibleStaffs * 100, taking the current staff
// along.
void KeepCursorInView(int& cursorTop, int& currentStaff, int stringNumber, int viewHeight,
                      int visibleStaffs);
