#include "view/cursor.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "view/overlays.h"

#include <algorithm>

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

bool PlaceCursorAt(ScoreDocument& doc, QRect& cursor, int x, int y, int hs, int visibleStaffs) {
    if (x < 22 || y < 25 || hs <= 0)
        return false;
    const int c = (x - 22) / hs;
    const int r = (y - 25) / 100;
    if (c < 0 || c > 31 || r + 1 > visibleStaffs || doc.TopStaff + r + 1 > doc.TotalStaves)
        return false;
    doc.CurrentNoteNumber = c;
    doc.StringNumber = std::min(5, RoundHalfEvenInt(RoundHalfEvenInt(y - (100 * r + 25)) / 10.0));
    doc.CurrentStaff = doc.TopStaff + r + 1;
    cursor.moveTo(hs * c + 22, 100 * r + 10 * doc.StringNumber + 25);
    return true;
}
