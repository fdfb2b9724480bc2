/*
 * Turns mouse positions into popup places and fretboard cells, and writes a fretboard press into
 * the score at the cursor column.
 */
#include "editor/mouse_input.h"

#include "platform/numbers.h"

#include <QSize>

#include <algorithm>
#include <cmath>

QPoint PopupPlace(QPoint at, QSize size, QSize area) {
    QPoint place = at;
    if (at.x() + size.width() > area.width())
        place.setX(at.x() - size.width() - 10);
    if (at.y() + size.height() > area.height())
        place.setY(at.y() - size.height() - 10);
    return place;
}

std::optional<FretPress> FretboardPressAt(double x, double y, int height) {
    // The fret spacing in pixels: height 320 gives 10. A press at y 50 then yields 23 / 10,
    // rounded to 2, plus 1, so fret 3.
    const int a = RoundHalfEvenInt((height - 30) / 29.0);
    if (a <= 0)
        return std::nullopt;
    if (!(x > 15 && x < 75 && y > 10 && y < 29.0 * a + 15))
        return std::nullopt;
    const int fret = std::clamp(RoundHalfEvenInt(std::floor(y - 27) / a) + 1, 0, 29);
    // Strings count from the right: x 30 gives string 4.
    const int string = 5 - RoundHalfEvenInt(std::floor(x - 20) / 10);
    return FretPress{std::clamp(string, 0, 5), fret};
}

bool ApplyFretboardPress(ScoreDocument& doc, int button, const FretPress& press) {
    if (!doc.TrackIsInstrument.Get(doc.CurrentTrack - 1) || (button != 1 && button != 2))
        return false;
    doc.GetCurrentXPosition();
    const int row = ScoreDocument::RowOf(doc.CurrentTrack, press.string);
    doc.NoteGrid.Set(doc.FileXPosition, row,
                     button == 1 ? std::to_string(press.fret) : std::string());
    return true;
}
