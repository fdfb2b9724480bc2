#pragma once
// The scale manager's two displays of a scale in a key: yellow dots on a 19-fret board (frets
// 0 to 18, six strings) and the note strip of 30 fret numbers, five per string. Strings are
// counted as in the pattern: 0 low E (DotL, nt_l) up to 5 high E (DotE, nt_e). Places are in
// twips, as the window lays them out.
#include "tools/scales/scale_files.h"

#include <QString>
#include <QStringList>

#include <array>

inline constexpr int BoardFrets = 19;
inline constexpr int DotSize = 140;

// The keys of the key list, in its order, and their offsets from E; -1 for an unknown key.
const QStringList& ScaleKeys();
int KeyOffset(const QString& key);

class ScaleBoard {
public:
    // Hides every dot and empties every label.
    void ClearScaleBoard();
    // Lights the pattern shifted by the key. When any of the thirty texts is not a number the
    // board stays cleared and false comes back.
    bool ShowScalePattern(int keyOffset, const PatternDigits& digits);

    bool DotVisible(int s, int fret) const { return dots_[s][fret]; }
    // The dot's left edge in the current view, and its top.
    int DotLeft(int fret) const;
    static int DotTop(int s);

    QString Label(int s, int slot) const { return labels_[s][slot]; }
    static int LabelLeft(int s, int slot);
    static int LabelTop(int s);

    // The view button: its caption is "LH" in the right-handed view and "RH" in the left.
    bool LeftHanded() const { return leftHanded_; }
    QString ViewCaption() const { return leftHanded_ ? "RH" : "LH"; }
    void Command3_Click() { leftHanded_ = !leftHanded_; }

    // The label under the mouse is red, every other black; none after ResetNoteLabels.
    void ResetNoteLabels() { hovered_ = -1; }
    void HoverLabel(int s, int slot);
    bool LabelRed(int s, int slot) const { return hovered_ == s * ScaleSlots + slot; }

private:
    std::array<std::array<bool, BoardFrets>, ScaleStrings> dots_{};
    std::array<std::array<QString, ScaleSlots>, ScaleStrings> labels_;
    bool leftHanded_ = false;
    int hovered_ = -1;
};
