/*
 * Turns a tablature cell into a height on the notation strip. GetTopToPut finds the cell and its
 * tuning, HeadFor computes the pitch and its place, and StrictNumber decides which texts count as
 * a fret.
 */
#include "view/note_heads.h"

#include "document/score_model.h"
#include "platform/picture_box.h"
#include "view/sprite_sheet.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr int StringBase[6] = {51, 46, 42, 37, 32, 27};
// Natural steps within an octave, by semitone; a sharp shares the step of the natural below it.
constexpr int NaturalStep[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};

// A strict number: optional blanks around, an optional sign, then a decimal number and nothing
// else.
std::optional<double> StrictNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The sign is already taken, and from_chars would accept a second minus, so "--3" has to be
    // refused here.
    if (s.empty() || s.front() == '-' || s.front() == '+')
        return std::nullopt;
    double v = 0;
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // Leftover text fails, so "1e2" is no number in fixed format; isfinite turns away "inf" and
    // "nan", which from_chars parses.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

} // namespace

NoteHead HeadFor(std::string_view cell, int stringIndex, int tuning) {
    NoteHead head;
    if (cell == "x" || cell == ">" || stringIndex < 0 || stringIndex > 5)
        return head;
    const auto fret = StrictNumber(cell);
    if (!fret)
        return head;
    const double p = *fret + tuning + StringBase[stringIndex];
    // Tested before the cast and the table lookup, which need a whole number in range. "2.5"
    // parses but stops here.
    if (p < 0 || p > 110 || p != std::floor(p))
        return head;
    const int pitch = static_cast<int>(p);
    // Fret 3 on string 0 with tuning 0 is pitch 54: octave 4, semitone 6, step 3, so top = 200 - 3
    // * 31 = 107, with a sharp. Pitches 0 to 110 give tops from 200 down to 8, so a real head is
    // above zero.
    head.top = 200 - 3 * (7 * (pitch / 12) + NaturalStep[pitch % 12]);
    const int cls = pitch % 12;
    head.sharp = cls == 1 || cls == 3 || cls == 6 || cls == 8 || cls == 10;
    return head;
}

int GetTopToPut(const ScoreDocument& doc, int note, int stringIndex, int horizontalSpacing,
                PictureBox& strip, const PictureBox& sheet) {
    const int column = (doc.CurrentStaff - 1) * 32 + note;
    const int row = (doc.CurrentTrack - 1) * 6 + stringIndex;
    const int tuning = doc.TrackTuning.Get(row);
    const NoteHead head = HeadFor(doc.NoteGrid.View(column, row), stringIndex, tuning);
    // A cell without a head never has sharp set, so nothing is drawn at None.
    if (head.sharp)
        strip.BitBlt(horizontalSpacing * note + 28, head.top - 3, Sprite::Sharp.w, Sprite::Sharp.h,
                     sheet, Sprite::Sharp.x, Sprite::Sharp.y, SRCAND);
    return head.top;
}
