#include "tools/practice/drum_pattern_file.h"

#include "platform/atomic_write.h"
#include "platform/numbers.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/practice_text.h"

#include <optional>

namespace {
// No value of the format needs more; a longer line is one that cannot be applied.
constexpr qsizetype LongestLine = 255;

std::optional<bool> ReadBoolean(const QByteArray& line) {
    const QString text = QString::fromLatin1(line).trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = ReadDecimal(QStringView(text)))
        return *number != 0.0;
    return std::nullopt;
}

bool ApplyLines(const std::vector<QByteArray>& lines, DrumSequencer& machine) {
    auto usable = [&](size_t i) { return i < lines.size() && lines[i].size() <= LongestLine; };
    auto whole = [&](size_t i, int first, int last) {
        return usable(i) ? ReadWholeNumber(QString::fromLatin1(lines[i]), first, last)
                         : std::nullopt;
    };
    size_t n = 0;
    for (int r = 0; r < DrumRows; ++r, ++n) {
        const auto index = whole(n, -1, 45);
        if (!index)
            return false;
        machine.SetDrumIndex(r, *index);
    }
    for (int r = 0; r < DrumRows; ++r, ++n) {
        const auto volume = whole(n, DrumVolumeMin, DrumVolumeMax);
        if (!volume)
            return false;
        machine.SetVolume(r, *volume);
    }
    const auto speed = whole(n++, DrumSpeedMin, DrumSpeedMax);
    if (!speed)
        return false;
    machine.SetSpeed(*speed);
    for (int r = 0; r < DrumRows; ++r)
        for (int s = 0; s < DrumSteps; ++s, ++n) {
            const auto on = usable(n) ? ReadBoolean(lines[n]) : std::nullopt;
            if (!on)
                return false;
            machine.SetCell(s, r, *on);
        }
    return true;
}

PatternRead ApplyAndShow(const std::vector<QByteArray>& lines, DrumSequencer& machine) {
    const bool complete = ApplyLines(lines, machine);
    machine.ShowPattern();
    return complete ? PatternRead::Complete : PatternRead::Partial;
}
} // namespace

QByteArray DrumPatternBytes(DrumSequencer& machine) {
    machine.ReselectTypedOverDrums();
    QByteArray bytes;
    bytes.reserve(180000);
    auto line = [&](const QByteArray& text) {
        bytes += text;
        bytes += "\r\n";
    };
    for (int r = 0; r < DrumRows; ++r)
        line(QByteArray::number(machine.DrumIndex(r)));
    for (int r = 0; r < DrumRows; ++r)
        line(QByteArray::number(machine.Volume(r)));
    line(QByteArray::number(machine.Speed()));
    for (int r = 0; r < DrumRows; ++r)
        for (int s = 0; s < DrumSteps; ++s)
            line(machine.Cell(s, r) ? "True" : "False");
    return bytes;
}

Outcome SaveDrumPattern(const std::filesystem::path& path, DrumSequencer& machine) {
    return AtomicWrite(path, DrumPatternBytes(machine));
}

PatternRead ApplyDrumPattern(QByteArrayView bytes, DrumSequencer& machine) {
    return ApplyAndShow(SplitAnyLineEnds(bytes, DrumPatternFileLines, LongestLine), machine);
}

PatternRead OpenDrumPattern(const std::filesystem::path& path, DrumSequencer& machine) {
    const auto lines = ReadFirstLines(path, DrumPatternFileLines, LongestLine);
    return lines ? ApplyAndShow(*lines, machine) : PatternRead::NotOpened;
}
