#include "document/track_labels.h"

#include "document/score_model.h"

namespace {
const char* const kNotes[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
} // namespace

QString StandardTuningName(int stringIndex, int value) {
    if (stringIndex < 0 || stringIndex > 5 || value < 1 || value > 25)
        return {};
    const int offset = value - 13;
    const QString name = kNotes[(StandardOpenPitch[stringIndex] + offset) % 12];
    if (offset < 0)
        return "-" + name;
    if (offset > 0)
        return "+" + name;
    return name;
}

QString TuningText(const std::array<int, 6>& lowFirst, const TuningNameFn& name) {
    QStringList parts;
    for (int s = 0; s < 6; ++s) {
        QString text = name ? name(s, lowFirst[s]) : QString();
        parts << (text.isEmpty() ? QStringLiteral("?") : text);
    }
    return parts.join(' ');
}

QString TrackTuningText(const ScoreDocument& doc, int track, const TuningNameFn& name) {
    std::array<int, 6> values{};
    for (int s = 0; s < 6; ++s)
        values[s] = doc.TrackTuning.Get(track * 6 - 1 - s);
    return TuningText(values, name);
}

void AssignTrackTuning(ScoreDocument& doc, const std::array<int, 6>& lowFirst) {
    for (int s = 0; s < 6; ++s)
        doc.TrackTuning.Set(doc.CurrentTrack * 6 - 1 - s, lowFirst[s]);
}

std::optional<int> ProgramNumber(const QString& item) {
    bool ok = false;
    const int n = item.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 127)
        return std::nullopt;
    return n;
}

QString PatchName(const QStringList& names, const QString& item) {
    bool ok = false;
    const int n = item.trimmed().toInt(&ok);
    if (ok && n >= 0 && n < names.size())
        return names[n];
    return item;
}
