#pragma once
// Where a tablature cell's note head goes on the notation strip: the pitch from fret, string and
// tuning, three pixels per natural step, and whether it takes a sharp sign.
#include <string_view>

class PictureBox;
class ScoreDocument;

struct NoteHead {
    static constexpr int None = -1000;
    int top = None; // y of the head's centre line in the strip, or None
    bool sharp = false;
};

// The head of `cell` on string `stringIndex` (0 = highest) of a string with tuning value
// `tuning`. Dead notes, jump marks, non-numbers and pitches off the ladder (not a whole number
// 0..110) have none.
NoteHead HeadFor(std::string_view cell, int stringIndex, int tuning);

// The head of column `note` (0..31 of the current staff), string `stringIndex` of the current
// track; draws the sharp sign, ANDed from `sheet`, onto `strip` when the pitch is a sharp.
int GetTopToPut(const ScoreDocument& doc, int note, int stringIndex, int horizontalSpacing,
                PictureBox& strip, const PictureBox& sheet);
