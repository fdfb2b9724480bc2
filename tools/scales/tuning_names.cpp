#include "tools/scales/tuning_names.h"

namespace {
const std::array<TuningPreset, TuningPresetCount> kPresets{{
    {"Standard Tuning (Concert)", {12, 12, 12, 12, 12, 12}},
    {"Dropped D (DADGBE)", {10, 12, 12, 12, 12, 12}},
    {"Open A (EAEAC#E)", {12, 12, 14, 14, 14, 12}},
    {"Open C (CGCGCE)", {8, 10, 10, 12, 13, 12}},
    {"Open C Minor (CGCGCEb)", {8, 10, 10, 12, 13, 11}},
    {"Open D (DADF#AD)", {10, 12, 12, 11, 10, 10}},
    {"Open D Minor (DADFAD)", {10, 12, 12, 10, 10, 10}},
    {"Open Dsus4 (DADGAD)", {10, 12, 12, 12, 10, 10}},
    {"Open E (EBEG#BE)", {12, 14, 14, 13, 12, 12}},
    {"Open E Minor (EBEGBE)", {12, 14, 14, 12, 12, 12}},
    {"Open Esus11 (EAEGBE)", {12, 12, 14, 12, 12, 12}},
    {"Open F (CFCFAC)", {8, 8, 10, 10, 10, 8}},
    {"Open F (FACFCF)", {13, 12, 10, 10, 13, 13}},
    {"Open G (DGDGBD)", {10, 10, 12, 12, 12, 10}},
    {"Open G (GBDGBD)", {15, 14, 12, 12, 12, 10}},
    {"Alternate I (EGDEAE)", {12, 10, 12, 9, 10, 12}},
    {"Alternate II (CGDAEG)", {8, 10, 12, 14, 5, 15}},
    {"Alternate III (CGDGBE)", {8, 10, 12, 12, 12, 12}},
    {"Nashville (EADGBE)", {24, 24, 24, 24, 12, 12}},
    {"Down a step (EbAbDbGbBbEb)", {11, 11, 11, 11, 11, 11}},
    {"6 String Bass (BEADGC)", {7, 7, 7, 7, 8, 8}},
}};
} // namespace

QStringList TuningNoteNames(int stringIndex) {
    QStringList names;
    for (int value = 1; value <= TuningEntries; ++value)
        names.append(StandardTuningName(stringIndex, value));
    return names;
}

int EntryNamed(int stringIndex, const QString& text) {
    for (int entry = 0; entry < TuningEntries; ++entry)
        if (text == StandardTuningName(stringIndex, entry + 1))
            return entry;
    return -1;
}

TuningValues ValuesFromTexts(const std::array<QString, TuningStrings>& texts) {
    TuningValues values;
    for (int s = 0; s < TuningStrings; ++s) {
        const int entry = EntryNamed(s, texts[s]);
        values[s] = entry >= 0 ? entry + 1 : StandardValue;
    }
    return values;
}

const std::array<TuningPreset, TuningPresetCount>& TuningPresets() {
    return kPresets;
}

const TuningPreset* FindTuningPreset(const QString& text) {
    for (const auto& preset : kPresets)
        if (text == QLatin1String(preset.name))
            return &preset;
    return nullptr;
}
