#include "view/cursor.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "view/overlays.h"

#include <algorithm>
#include <cmath>

namespace {

void Run(const std::function<void()>& f) {
    if (f)
        f();
}

} // namespace

void FollowScroll(ScoreDocument& doc, int value, int visibleStaffs) {
    const int rel = doc.CurrentStaff - doc.TopStaff;
    doc.TopStaff = value - 1;
    doc.CurrentStaff = doc.TopStaff + rel;
    if (rel == visibleStaffs + 1)
        doc.CurrentStaff -= visibleStaffs;
}

void MoveCursor(ScoreDocument& doc, std::string_view direction, const CursorControls& c) {
    QRect& cur = *c.nCursor;
    const int hs = c.HorizontalSpacing ? *c.HorizontalSpacing : 0;
    const auto visible = [&] { return c.VisibleStaffs ? *c.VisibleStaffs : 1; };
    const auto scrollBy = [&](int delta) {
        if (c.ScrollValue && c.SetScrollValue)
            c.SetScrollValue(c.ScrollValue() + delta);
    };

    if (direction == "right") {
        if (doc.CurrentNoteNumber < 31) {
            cur.moveLeft(cur.left() + hs);
            ++doc.CurrentNoteNumber;
        } else {
            // At the largest size a further staff would overflow the 16-bit sizes: stay put.
            const bool room = doc.CurrentStaff < doc.TotalStaves || doc.AppendStaff();
            if (room) {
                doc.CurrentNoteNumber = 0;
                cur.moveTop(cur.top() + 100);
                ++doc.CurrentStaff;
                Run(c.refreshdrawing);
                const int v = visible();
                if (doc.CurrentStaff == doc.TopStaff + v + 1) {
                    scrollBy(1);
                    cur.moveTop(cur.top() - 100);
                    doc.CurrentStaff += v - 1;
                    if (c.PlaceAt)
                        c.PlaceAt(cur.left(), cur.top());
                }
            }
        }
    } else if (direction == "left") {
        if (doc.CurrentNoteNumber > 0) {
            cur.moveLeft(cur.left() - hs);
            --doc.CurrentNoteNumber;
        } else {
            if (doc.CurrentStaff > 1) {
                doc.CurrentNoteNumber = 31;
                cur.moveTop(cur.top() - 100);
                --doc.CurrentStaff;
                if (doc.CurrentStaff == doc.TopStaff) {
                    scrollBy(-1);
                    cur.moveTop(cur.top() + 100);
                    ++doc.CurrentStaff;
                }
            }
            Run(c.refreshdrawing);
        }
    } else if (direction == "up") {
        if (doc.StringNumber > 0) {
            --doc.StringNumber;
            cur.moveTop(cur.top() - 10);
        }
    } else if (direction == "down") {
        if (doc.StringNumber < 5) {
            ++doc.StringNumber;
            cur.moveTop(cur.top() + 10);
        }
    }

    if (c.vLine1) {
        c.vLine1->SetEnds(cur.left() + 6, 0, cur.left() + 6, cur.top());
        if (c.NoteLine)
            c.NoteLine->SetEnds(c.vLine1->X1() + 8, c.NoteLine->Y1(), c.vLine1->X2() + 8,
                                c.NoteLine->Y2());
    }
    Run(c.DrawFretBoard);
}

int StringOfOffset(double offset) {
    const int d = RoundHalfEvenInt(offset);
    return std::min(RoundHalfEvenInt(d / 10.0), 5);
}

std::optional<ViewCell> ViewCellAt(double x, double y, int spacing, int visible, int topStaff,
                                   int totalStaves) {
    if (x < 22 || y < 25 || spacing <= 0)
        return std::nullopt;
    const int column = int(std::floor((x - 22) / spacing));
    const int row = int(std::floor((y - 25) / 100));
    if (column < 0 || column > 31 || row + 1 > visible || topStaff + row + 1 > totalStaves)
        return std::nullopt;
    return ViewCell{column, row, StringOfOffset(y - 100.0 * row - 25)};
}

bool PlaceCursorAt(ScoreDocument& doc, QRect& cursor, int x, int y, int hs, int visibleStaffs) {
    const auto cell = ViewCellAt(x, y, hs, visibleStaffs, doc.TopStaff, doc.TotalStaves);
    if (!cell)
        return false;
    doc.CurrentNoteNumber = cell->column;
    doc.StringNumber = cell->string;
    doc.CurrentStaff = doc.TopStaff + cell->staffRow + 1;
    cursor.moveTo(hs * cell->column + 22, 100 * cell->staffRow + 10 * cell->string + 25);
    return true;
}
