#pragma once
// The look every window of the three programs shares: one text face at the designed 8.25 points,
// and the program's icon. Chosen once at start-up, before the first window is made.
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <vector>

class QAbstractButton;
class QLabel;

// The faces tried in order: the first one installed is used. Debian's DejaVu Sans Condensed
// (fonts-dejavu-extra) comes closest to the widths the windows were laid out for; Liberation Sans
// and Arimo (Arial's widths) are a little wider.
const QStringList& SystemFaces();

// The face that draws the Korean letters, which the faces above lack (fonts-nanum). Where it is
// missing the desktop's own fallback draws them.
const QString& KoreanFace();

// The first installed face of SystemFaces() at 8.25 points (the desktop's sans-serif face when
// none is there), with KoreanFace() behind it for the letters it lacks.
QFont SystemFont();

// The designs' "Courier New" at `points`: Liberation Mono (fonts-liberation) has its widths, so
// that a text laid out for it fits its box; the desktop's fixed-pitch face when it is missing.
QFont CourierNew(qreal points);

// Starts reading the desktop's font configuration on a thread of its own, so that it overlaps the
// program's connecting to the display instead of delaying the first window. Call it first in
// main, before the QApplication is made; UseSystemLook waits for it.
void PrepareSystemLook();

// Makes SystemFont() every window's font, and starts reading the first existing picture of
// `iconFiles` on another thread, for UseSystemIcon.
void UseSystemLook(const std::vector<std::filesystem::path>& iconFiles);

// Makes the picture that UseSystemLook reads every top-level window's icon, once it is read. Run
// it before the first window is shown, so that the window manager finds the icon at once; the
// first window may be built meanwhile.
void UseSystemIcon();

// Widens each caption of `window` (label, check box, option button) whose text is wider than its
// control into the free space beside it, on the side its alignment grows to, never over another
// control or past its container. Windows laid out by hand for one language's captions keep their
// design for the others. UseSystemLook runs it on every window as it is shown.
// A grown control keeps its designed place in the property DesignedGeometry (a QRect).
void FitCaptions(QWidget* window);
inline constexpr const char* DesignedGeometry = "designedGeometry";

// For the rows that we lay out ourselves: a caption and the controls right of it, left to right.
struct CaptionRow {
    QLabel* caption;
    std::vector<QWidget*> controls;
};

// Widens a column of captions to its widest text: every caption gets that width (never less than
// its own), and its row's controls move right by what it grew; the last control of a row keeps
// its right edge and gives up the room. Run once the captions hold their language's texts.
void FitCaptionColumn(const std::vector<CaptionRow>& rows);

// Gives a check box or option button in a layout `caption`, broken at blanks into as many lines as
// the button's width needs, now and whenever the layout gives it another width; the layout gives
// it the height.
void SetWrappedCaption(QAbstractButton* button, const QString& caption);
