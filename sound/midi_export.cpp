#include "sound/midi_export.h"

#include "document/score_model.h"
#include "document/tempo.h"
#include "platform/numbers.h"
#include "sound/midi_file.h"
#include "sound/repeat_passes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace MidiExport {

namespace {

constexpr std::array<int, 6> StringBase = {51, 46, 42, 37, 32, 27};
constexpr int PercussionBase = -13;

bool ClosedRepeat(std::string_view mark, int* count) {
    if (mark.size() < 2 || mark.size() > 3 || mark[0] != 'r')
        return false;
    bool ok = false;
    const int n = ParseVbInt(mark.substr(1), &ok);
    if (!ok || n < 1 || n > 15 || mark[1] < '0' || mark[1] > '9')
        return false;
    *count = n;
    return true;
}

bool ActsOnRepeat(std::string_view mark) {
    return !mark.empty() && mark != "r" && mark != ".";
}

// The columns that one queue entry writes, in order, repeats included; every entry walks the
// same. It ends at the spare column, or once it has walked more columns than the longest file
// the export writes.
class ColumnWalk {
public:
    explicit ColumnWalk(const ScoreDocument& doc)
        : doc_(doc), columns_(doc.FileDataXSize), passes_(doc.BarMarks, columns_),
          longest_(LongestWalk(doc)) {}

    // The next column to write; false at the end.
    bool Next(int* column) {
        if (walked_ > 0)
            Advance();
        if (j_ == columns_ || !passes_.Played(doc_.BarMarks, columns_) || walked_ >= longest_) {
            cut_ = j_ != columns_ && walked_ >= longest_;
            return false;
        }
        if (doc_.BarMarks.View(j_) == "r")
            lastOpen_ = j_;
        ++walked_;
        *column = j_;
        return true;
    }
    // Whether the walk ended because the file would be longer than any song.
    bool Cut() const { return cut_; }
    std::uint64_t Walked() const { return walked_; }

private:
    // 24 hours of music at the document's tempo (a column with a jump mark, which takes no
    // time, counts as a column, so that the file's size is bounded too), or the document played
    // once when that is longer: only repeats can ask for more.
    static std::uint64_t LongestWalk(const ScoreDocument& doc) {
        const std::uint64_t day = std::uint64_t(TimingTempo(doc.flSpeed)) * 60 * 24;
        return std::max<std::uint64_t>(day, std::uint64_t(std::max(doc.FileDataXSize, 0)) + 1);
    }

    // The current column advances, and the mark of the new one may send the music back.
    void Advance() {
        ++j_;
        const std::string_view mark = doc_.BarMarks.View(j_);
        int closed = 0;
        if (ClosedRepeat(mark, &closed) && !repeating_ && count_ == 0 &&
            passes_.MayStart(j_, lastOpen_)) {
            passes_.Started(j_, lastOpen_);
            count_ = closed;
            repeating_ = true;
        }
        if (ActsOnRepeat(mark) && repeating_ && count_ > 0) {
            --count_;
            j_ = lastOpen_;
        } else if (ActsOnRepeat(mark) && repeating_ && count_ == 0) {
            repeating_ = false;
        }
    }

    const ScoreDocument& doc_;
    const int columns_;
    RepeatPasses passes_;
    const std::uint64_t longest_;
    int j_ = 0, lastOpen_ = 0, count_ = 0;
    bool repeating_ = false, cut_ = false;
    std::uint64_t walked_ = 0;
};

// The document walked to its end once, writing nothing: how long each entry is, and whether the
// walk was cut.
ColumnWalk WholeWalk(const ScoreDocument& doc) {
    ColumnWalk walk(doc);
    for (int j = 0; walk.Next(&j);)
        ;
    return walk;
}

void Event(MIDIFile& f, int status, int data1, int data2, int delta) {
    f.SetProperty(MIDIFile::PropStatus, status);
    f.SetProperty(MIDIFile::PropData1, data1);
    f.SetProperty(MIDIFile::PropData2, data2);
    f.SetProperty(MIDIFile::PropDelta, delta);
    f.RunAction(MIDIFile::ActAppendEvent);
}

} // namespace

AddResult AddToQueue(QStringList& queue, int selected, int trackCount) {
    if (queue.size() >= MaxQueue)
        return AddResult::Full;
    if (trackCount <= 0)
        return AddResult::NoTrack;
    if (selected < 0 || selected >= trackCount)
        selected = 0;
    for (const QString& entry : queue) {
        bool ok = false;
        if (ParseVbInt(QStringView(entry), &ok) == selected && ok)
            return AddResult::Duplicate;
    }
    queue.append(QString::number(selected));
    return AddResult::Added;
}

void RemoveFromQueue(QStringList& queue, int selected) {
    if (queue.isEmpty())
        return;
    queue.removeAt(selected >= 0 && selected < queue.size() ? selected : 0);
}

int ChannelOf(int position, bool instrument) {
    if (!instrument)
        return 9;
    return position <= 8 ? position : position + 1;
}

void AddTracks(MIDIFile& file, const ScoreDocument& doc, const QStringList& queue, bool reverb,
               const std::function<void(float)>& progress) {
    const int D = RoundHalfEvenInt(60000.0 / TimingTempo(doc.flSpeed));
    const int columns = doc.FileDataXSize;
    const int rows = doc.TotalTracks * ScoreDocument::RowsPerTrack;
    // A column holding a jump mark on any row takes no time.
    std::vector<bool> jump(std::size_t(columns) + 1, false);
    for (int j = 0; j <= columns; ++j)
        for (int r = 0; r < rows && !jump[j]; ++r)
            jump[j] = doc.NoteGrid.View(j, r) == ">";
    // The bar also moves within an entry, when the entries are long enough to be waited for.
    const std::uint64_t perEntry = progress ? WholeWalk(doc).Walked() : 0;
    const std::uint64_t progressStep = std::max<std::uint64_t>(perEntry / 50, 1 << 16);

    const int n = int(queue.size());
    for (int p = 0; p < n; ++p) {
        const float start = 100.0f / float(n - p);
        const float next = p + 1 < n ? 100.0f / float(n - p - 1) : 100.0f;
        if (progress)
            progress(start);
        file.RunAction(MIDIFile::ActBeginTrack);
        file.SetProperty(MIDIFile::PropTrackNumber, p + 1);
        bool ok = false;
        const int t = ParseVbInt(QStringView(queue[p]), &ok);
        if (!ok || t < 0 || t >= doc.TotalTracks)
            continue;
        const bool instrument = doc.TrackIsInstrument.Get(t);
        const int channel = ChannelOf(p, instrument);
        if (instrument) {
            bool programOk = false;
            const int program = ParseVbInt(QStringView(doc.TrackInstruments.value(t)), &programOk);
            if (programOk)
                Event(file, 0xC0 + channel, program, 0, 0);
        }
        bool volumeOk = false;
        const int volume = ParseVbInt(QStringView(doc.TrackVolumes.value(t)), &volumeOk);

        std::array<int, 6> lastKey{};
        ColumnWalk walk(doc);
        for (int j = 0; walk.Next(&j);) {
            if (progress && next > start && walk.Walked() % progressStep == 0)
                progress(start + (next - start) * float(walk.Walked()) / float(perEntry));
            for (int s = 5; s >= 0; --s) {
                const int r = t * ScoreDocument::RowsPerTrack + s;
                const std::string_view cell = doc.NoteGrid.View(j, r);
                const int delta = (s == 5 && !jump[j]) ? D : 0;
                const int base = instrument ? StringBase[s] : PercussionBase;
                const long long open = (long long)doc.TrackTuning.Get(r) + base;
                bool fretOk = false;
                const long long key = ParseVbInt(cell, &fretOk) + open;
                // A key no note has counts as a cell that holds no number.
                fretOk = fretOk && ScoreDocument::IsMidiKey(key);
                int data1 = 0, data2 = 0;
                if (fretOk && volumeOk) {
                    data1 = int(key);
                    data2 = doc.TechniqueGrid.View(j, r) == "g" ? RoundHalfEvenInt(volume / 2.0)
                                                                : volume;
                }
                if (reverb) {
                    // The previous key stops before the new one sounds: the other order would
                    // cut off a key repeated on the same string.
                    Event(file, 0x80 + channel, lastKey[s], 0, delta);
                    Event(file, 0x90 + channel, data1, data2, 0);
                    if (cell == "x" && ScoreDocument::IsMidiKey(open))
                        lastKey[s] = int(open);
                    else if (fretOk)
                        lastKey[s] = int(key);
                } else {
                    Event(file, 0x90 + channel, data1, data2, delta);
                }
            }
        }
    }
}

Outcome Export(const ScoreDocument& doc, const QStringList& queue, bool reverb, const QString& path,
               const std::function<void(float)>& progress) {
    // Refused before anything is written: the file would fill the disk, and the export the time
    // the user waits for it.
    if (WholeWalk(doc).Cut())
        return Outcome::Failure(TooLongText);
    MIDIFile file;
    file.SetProperty(MIDIFile::PropFileName, path);
    file.RunAction(MIDIFile::ActNewFile);
    file.RunAction(MIDIFile::ActCloseTrack);
    file.SetProperty(MIDIFile::PropTempo, 60000.0 / TimingTempo(doc.flSpeed));
    file.RunAction(MIDIFile::ActBeginTrack);
    AddTracks(file, doc, queue, reverb, progress);
    file.RunAction(MIDIFile::ActCloseTrack);
    file.RunAction(MIDIFile::ActWrite);
    return file.Result();
}

} // namespace MidiExport
