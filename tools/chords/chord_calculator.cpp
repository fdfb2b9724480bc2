#include "tools/chords/chord_calculator.h"

const std::array<const char*, 12> KeyNames = {"A",  "A#", "B", "C",  "C#", "D",
                                              "D#", "E",  "F", "F#", "G",  "G#"};

const std::array<const char*, 3> CalculatorStyleTexts = {"Favor Open String Chords",
                                                         "Favor Barre Chords", "Show All Notes"};

int NoteIndexOf(const QString& key) {
    for (int i = 0; i < 12; ++i) {
        if (key == QLatin1String(KeyNames[i]))
            return i;
    }
    return 0;
}

CalculatorStyle StyleFromText(const QString& text) {
    if (text == QLatin1String(CalculatorStyleTexts[1]))
        return CalculatorStyle::FavorBarre;
    if (text == QLatin1String(CalculatorStyleTexts[2]))
        return CalculatorStyle::ShowAll;
    return CalculatorStyle::FavorOpen;
}

unsigned StaffImagesOf(int note) {
    // Note index order A, A#, B, C, C#, D, D#, E, F, F#, G, G#.
    static constexpr int heads[12] = {mnA, mnA, mnB, mnC, mnC, mnD, mnD, mnE, mnF, mnF, mnG, mnG};
    static constexpr int sharps[12] = {-1, mnAs, -1, -1, mnCs, -1, mnDs, -1, -1, mnFs, -1, mnGs};
    const int n = ((note % 12) + 12) % 12;
    unsigned bits = 1u << heads[n];
    if (sharps[n] >= 0)
        bits |= 1u << sharps[n];
    return bits;
}

void ChordDisplay::ClearDiagram() {
    for (auto& string : dots)
        for (auto& dot : string)
            dot = DiagramDot{};
    notes.fill(false);
    redNote = -1;
}

IntervalMask ParseIntervalMask(const QByteArray& line) {
    IntervalMask mask{};
    for (int i = 0; i < IntervalCount && i < line.size(); ++i) {
        const char c = line[i];
        mask[i] = (c >= '0' && c <= '9') ? c - '0' : 0;
    }
    return mask;
}

namespace {
int NoteAt(int string, int fret) {
    return (OpenNoteIndex[string] + fret) % 12;
}
} // namespace

ChordDisplay CalculateChord(int rootNote, const IntervalMask& mask, CalculatorStyle style) {
    ChordDisplay d;
    const int r = ((rootNote % 12) + 12) % 12;
    for (int i = 0; i < IntervalCount; ++i)
        d.intervals[i] = mask[i] == 1;
    d.ClearDiagram();

    // The root goes red on the lowest string that holds it within the first five frets.
    for (int s = 0, found = 0; s < StringCount && !found; ++s) {
        for (int f = 0; f < CalculatorFrets; ++f) {
            if (NoteAt(s, f) == r) {
                d.dots[s][f] = {true, true};
                found = 1;
                break;
            }
        }
    }

    d.notes[r] = true;
    d.redNote = r;
    for (int i = 0; i < IntervalCount; ++i) {
        if (mask[i] == 1)
            d.notes[(r + i) % 12] = true;
    }

    d.staffImages = 0;
    for (int note = 0; note < 12; ++note) {
        if (!d.notes[note])
            continue;
        for (int s = 0; s < StringCount; ++s)
            for (int f = 0; f < CalculatorFrets; ++f)
                if (NoteAt(s, f) == note)
                    d.dots[s][f].visible = true;
        d.staffImages |= StaffImagesOf(note);
    }

    for (int s = 0; s < StringCount; ++s) {
        int chosen = -1;
        for (int f = 0; f < CalculatorFrets; ++f) {
            if (!d.dots[s][f].visible)
                continue;
            if (chosen < 0 || style == CalculatorStyle::FavorBarre)
                chosen = f;
        }
        if (chosen < 0)
            chosen = 0;
        if (style != CalculatorStyle::ShowAll) {
            // Thinning shows one dot per string, the open dot where nothing was lit; the root's
            // red survives only if its dot is the chosen one.
            for (int f = 0; f < CalculatorFrets; ++f)
                d.dots[s][f].visible = false;
            d.dots[s][chosen].visible = true;
        }
        d.labels[s] = QString::number(chosen);
    }
    return d;
}

QString ChordTitle(const QString& key, const QString& typeName, CalculatorStyle style) {
    static const char* suffix[] = {"(Open)", "(Barre)", "(All Notes)"};
    return key + " " + typeName + " " + suffix[static_cast<int>(style)];
}
