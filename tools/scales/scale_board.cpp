#include "tools/scales/scale_board.h"

#include "platform/numbers.h"

namespace {
constexpr int kRightHandedLeft[BoardFrets] = {-60,  300,  660,  990,  1320, 1650, 1980,
                                              2340, 2670, 3030, 3360, 3720, 4080, 4410,
                                              4740, 5070, 5400, 5760, 6120};
// Tops of the dots, low E first (the high E string is at the top of the board).
constexpr int kDotTop[ScaleStrings] = {450, 360, 270, 180, 90, 0};
constexpr int kLabelTop[ScaleStrings] = {960, 825, 675, 525, 360, 225};
constexpr int kLabelLeft[ScaleStrings][ScaleSlots] = {
    {240, 450, 690, 930, 1140},     {1320, 1560, 1800, 2040, 2280}, {2520, 2760, 3000, 3240, 3480},
    {3720, 3960, 4200, 4440, 4680}, {4920, 5160, 5400, 5640, 5880}, {6120, 6360, 6600, 6840, 7080},
};
// Semitones from E.
const char* const kKeyNames[12] = {"E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};
} // namespace

const QStringList& ScaleKeys() {
    static const QStringList keys{"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};
    return keys;
}

int KeyOffset(const QString& key) {
    for (int offset = 0; offset < 12; ++offset)
        if (key == QLatin1String(kKeyNames[offset]))
            return offset;
    return -1;
}

void ScaleBoard::ClearScaleBoard() {
    for (auto& string : dots_)
        string.fill(false);
    for (auto& string : labels_)
        string.fill(QString());
}

bool ScaleBoard::ShowScalePattern(int keyOffset, const PatternDigits& digits) {
    ClearScaleBoard();
    std::array<int, PatternLength> numbers;
    for (int p = 0; p < PatternLength; ++p) {
        bool ok = false;
        numbers[p] = ParseVbInt(QStringView(digits[p]), &ok);
        if (!ok)
            return false;
    }
    for (int p = 0; p < PatternLength; ++p) {
        const int d = numbers[p];
        // Only a digit 0..5 is a note: a fret of at most 16, so frets 17 and 18 never light.
        if (d < 0 || d > 5)
            continue;
        const int s = p / ScaleSlots;
        const int fret = d + keyOffset;
        if (fret < 0 || fret >= BoardFrets)
            continue;
        dots_[s][fret] = true;
        labels_[s][p % ScaleSlots] = QString::number(fret);
    }
    return true;
}

int ScaleBoard::DotLeft(int fret) const {
    if (fret < 0 || fret >= BoardFrets)
        return 0;
    // Mirrored, fret f takes the place of fret 17 - f; fret 18 stays where it is.
    if (leftHanded_ && fret < BoardFrets - 1)
        return kRightHandedLeft[BoardFrets - 2 - fret];
    return kRightHandedLeft[fret];
}

int ScaleBoard::DotTop(int s) {
    return kDotTop[s];
}
int ScaleBoard::LabelLeft(int s, int slot) {
    return kLabelLeft[s][slot];
}
int ScaleBoard::LabelTop(int s) {
    return kLabelTop[s];
}

void ScaleBoard::HoverLabel(int s, int slot) {
    ResetNoteLabels();
    if (s >= 0 && s < ScaleStrings && slot >= 0 && slot < ScaleSlots)
        hovered_ = s * ScaleSlots + slot;
}
