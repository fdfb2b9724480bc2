#pragma once
// The edit cursor's movement by one column or one string: carries over staff ends, appends an
// empty staff past the end, scrolls the view one staff when the cursor leaves it, then places
// the guide lines and redraws the fretboard. The window passes its controls and steps in
// CursorControls; the nested scroll handler and redraws run through them.
#include <QRect>

#include <functional>
#include <optional>
#include <string_view>

class ScoreDocument;
class LineControl;

struct CursorControls {
    QRect* nCursor = nullptr;
    // Read at each use: the redraws may change them.
    const int* HorizontalSpacing = nullptr;
    const int* VisibleStaffs = nullptr;
    std::function<void()> refreshdrawing;
    // The staff scroll bar's Value; setting it runs its Change handler (nested).
    std::function<int()> ScrollValue;
    std::function<void(int)> SetScrollValue;
    // The view's click placement (button 23, shift 0) at a point of picDocument.
    std::function<void(int x, int y)> PlaceAt;
    LineControl* vLine1 = nullptr;
    LineControl* NoteLine = nullptr;
    std::function<void()> DrawFretBoard;
};

// `direction` is compared exactly: "right", "left", "up", "down"; anything else only places the
// guide lines and redraws the fretboard.
void MoveCursor(ScoreDocument& doc, std::string_view direction, const CursorControls& c);

// The scroll bar's change rule: the cursor's staff follows the view when it was the one just
// below it. `value` is the new scroll value (the new TopStaff is value - 1).
void FollowScroll(ScoreDocument& doc, int value, int visibleStaffs);

// The cell of the view under a press, when the press lands on one.
struct ViewCell {
    int column;   // 0..31
    int staffRow; // row of the view from 0
    int string;   // 0..5
};

// The string of a press `offset` pixels below the top of a staff (nearest tenth, at most 5).
int StringOfOffset(double offset);

// The cell under (x, y) with column width `spacing`, `visible` staff rows and the document's
// TopStaff and TotalStaves; none beside the cells.
std::optional<ViewCell> ViewCellAt(double x, double y, int spacing, int visible, int topStaff,
                                   int totalStaves);

// The view's click placement at (x, y) of picDocument: when the point lies on a cell of a
// visible staff, sets the cursor fields and moves `cursor` onto the cell and returns true;
// otherwise nothing changes.
bool PlaceCursorAt(ScoreDocument& doc, QRect& cursor, int x, int y, int horizontalSpacing,
                   int visibleStaffs);
