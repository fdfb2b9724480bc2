#include "shell/frame_layout.h"

void LayoutFrame(FrameGeometry& g, int scaleWidth, int scaleHeight, int visibleStaffs) {
    if (scaleWidth > 783) {
        g.picDocument.Width =
            scaleWidth - g.VScroll1.Width - (g.FretboardVisible ? g.picFretboard.Width : 0);
        g.lbldebug.Left = g.picDocument.Width - g.lbldebug.Width - 10;
    }
    if (visibleStaffs >= 1)
        g.picDocument.Height = scaleHeight - g.picDocument.Top - g.StatusBarHeight;
    g.picStandardNotation.Width = g.picDocument.Width + g.VScroll1.Width + 10;
    g.VScroll1.Height = g.picDocument.Height;
    g.VScroll1.Left = g.picDocument.Left + g.picDocument.Width;
    if (g.FretboardVisible) {
        if (g.StripVisible) {
            g.picFretboard.Height = g.picStandardNotation.Height + g.picDocument.Height + 14;
            g.picFretboard.Top = g.picStandardNotation.Top;
        } else {
            g.picFretboard.Height = g.picDocument.Height;
            g.picFretboard.Top = g.picDocument.Top;
        }
    }
    g.picFretboard.Left = g.picDocument.Width + 16;
    if (g.TrackChooserVisible)
        g.picTrackChooser.Top = scaleHeight - g.picTrackChooser.Height - 16;
}

void PlaceViewForStrip(FrameGeometry& g, bool stripVisible) {
    g.StripVisible = stripVisible;
    g.picDocument.Top = stripVisible ? 204 : 38;
    g.VScroll1.Top = g.picDocument.Top;
}

void KeepCursorInView(int& cursorTop, int& currentStaff, int stringNumber, int viewHeight,
                      int visibleStaffs) {
    if (cursorTop + 15 + (6 - stringNumber) * 10 <= viewHeight || visibleStaffs < 1)
        return;
    while (cursorTop > visibleStaffs * 100) {
        cursorTop -= 100;
        currentStaff -= 1;
    }
}
