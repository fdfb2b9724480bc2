#include "document/qf3_format.h"

#include "document/score_model.h"
#include "platform/atomic_write.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

long long Qf3::LineCount(long long tracks, long long staves) {
    return 10 + 10 * tracks + 384 * staves * tracks + 32 * staves;
}

namespace {

constexpr int MinInteger = -32768;
constexpr int MaxInteger = 32767;

// ---- writing ----

// A text field as file bytes: each line break (CR LF, CR or LF) becomes the one byte 0x0B.
std::string EncodeField(const QString& text, QString* unencodable) {
    QString flat = text;
    if (flat.contains(u'\r') || flat.contains(u'\n')) {
        flat.replace(QStringLiteral("\r\n"), QChar(Qf3::LineBreakByte));
        flat.replace(u'\r', QChar(Qf3::LineBreakByte));
        flat.replace(u'\n', QChar(Qf3::LineBreakByte));
    }
    return EncodeCp1252String(flat, unencodable);
}

// Integers are written as the old Print # wrote them: a blank (or the minus sign), the digits,
// a blank.
std::string IntegerField(int value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

const char* BooleanField(bool value) {
    return value ? "True" : "False";
}

struct EncodedTexts {
    std::string title, author, notes;
    std::vector<std::string> names, volumes, programs;
};

// One pass over the document's lines, handed to a sink: first to measure, then to copy, so the
// largest document is written into one buffer of the exact size.
template <typename Sink>
void EmitLines(const ScoreDocument& doc, const EncodedTexts& texts, Sink& sink) {
    const int tracks = doc.TotalTracks;
    const int columns = doc.TotalStaves * ScoreDocument::ColumnsPerStaff;
    const int rows = tracks * ScoreDocument::RowsPerTrack;
    sink(texts.title);
    sink(texts.author);
    sink(std::to_string(doc.flreverb));
    sink(IntegerField(doc.flSpeed));
    sink(texts.notes);
    sink(BooleanField(doc.flBoost));
    sink(IntegerField(tracks));
    sink(IntegerField(doc.CurrentTrack));
    sink(IntegerField(doc.CurrentStaff));
    sink(IntegerField(doc.TotalStaves));
    for (int t = 0; t < tracks; ++t) {
        sink(texts.names[size_t(t)]);
        sink(texts.volumes[size_t(t)]);
        sink(BooleanField(doc.TrackIsInstrument.Get(t)));
        sink(texts.programs[size_t(t)]);
    }
    for (int r = 0; r < rows; ++r)
        sink(IntegerField(doc.TrackTuning.Get(r)));
    for (const CellGrid* grid : {&doc.NoteGrid, &doc.TechniqueGrid})
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                sink(grid->View(c, r));
    for (int c = 0; c < columns; ++c)
        sink(doc.BarMarks.View(c));
}

struct MeasureSink {
    qsizetype size = 0;
    void operator()(std::string_view line) { size += qsizetype(line.size()) + 2; }
};

struct CopySink {
    char* out;
    void operator()(std::string_view line) {
        for (char c : line)
            // No line end may hide inside a line, or every later line would shift.
            *out++ = (c == '\r' || c == '\n') ? Qf3::LineBreakByte : c;
        *out++ = '\r';
        *out++ = '\n';
    }
};

// ---- reading ----

// Lines ending in CR LF, LF or a lone CR; a last line without an end still counts. One pass:
// memchr finds each LF once, and a CR is looked for only inside the line before it.
class LineReader {
public:
    explicit LineReader(QByteArrayView bytes)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()), lf_(FindLf(p_)) {}

    bool AtEnd() const { return p_ >= end_; }

    // "" once every line has been read.
    std::string_view Next() {
        if (p_ >= end_)
            return {};
        if (lf_ < p_)
            lf_ = FindLf(p_);
        const char* cr = FindCr(p_, lf_);
        const char* lineEnd = cr ? cr : lf_;
        const std::string_view line(p_, size_t(lineEnd - p_));
        if (cr && cr + 1 != lf_) // a lone CR
            p_ = cr + 1;
        else
            p_ = lf_ < end_ ? lf_ + 1 : end_;
        return line;
    }

private:
    // The first CR of [from, to); the lines of a document are mostly too short for a call.
    static const char* FindCr(const char* from, const char* to) {
        if (to - from > 16)
            return static_cast<const char*>(std::memchr(from, '\r', size_t(to - from)));
        for (; from < to; ++from)
            if (*from == '\r')
                return from;
        return nullptr;
    }
    const char* FindLf(const char* from) const {
        if (from >= end_) // also an empty file, whose data may be no pointer at all
            return end_;
        const void* lf = std::memchr(from, '\n', size_t(end_ - from));
        return lf ? static_cast<const char*>(lf) : end_;
    }
    const char* p_;
    const char* end_;
    const char* lf_; // the next LF at or after p_, or end_
};

QString DecodeField(std::string_view bytes) {
    QString text = DecodeCp1252(bytes);
    if (text.contains(QChar(Qf3::LineBreakByte)))
        text.replace(QChar(Qf3::LineBreakByte), QStringLiteral("\r\n"));
    return text;
}

Outcome BadLine(long long number, const char* what) {
    return Outcome::Failure(QString("Line %1 is not %2.").arg(number).arg(what));
}

// The document's numbers are 16-bit integers; blanks around the digits are allowed.
bool ReadInteger(std::string_view line, int* value) {
    bool ok = false;
    const int v = ParseVbInt(line, &ok);
    if (!ok || v < MinInteger || v > MaxInteger)
        return false;
    *value = v;
    return true;
}

// "True" and "False" in any case, or a number (0 is False, any other True).
bool ReadBoolean(std::string_view line, bool* value) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    auto same = [&](std::string_view word) {
        return line.size() == word.size() &&
               std::equal(line.begin(), line.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b;
               });
    };
    if (same("true")) {
        *value = true;
        return true;
    }
    if (same("false")) {
        *value = false;
        return true;
    }
    bool ok = false;
    const int number = ParseVbInt(line, &ok);
    if (!ok)
        return false;
    *value = number != 0;
    return true;
}

} // namespace

Outcome WriteQf3(const ScoreDocument& doc, QByteArray* bytes) {
    bytes->clear();
    if (doc.TotalTracks < 1 || doc.TotalStaves < 1)
        return Outcome::Failure("The document has no track or no staff to save.");
    QString unencodable;
    EncodedTexts texts;
    texts.title = EncodeField(doc.flTitle, &unencodable);
    texts.author = EncodeField(doc.flAuthor, &unencodable);
    texts.notes = EncodeField(doc.flNotes, &unencodable);
    for (int t = 0; t < doc.TotalTracks; ++t) {
        texts.names.push_back(EncodeField(doc.TrackNames.value(t), &unencodable));
        texts.volumes.push_back(EncodeField(doc.TrackVolumes.value(t), &unencodable));
        texts.programs.push_back(EncodeField(doc.TrackInstruments.value(t), &unencodable));
    }
    if (!unencodable.isEmpty())
        return Outcome::Failure(
            QString("The document holds characters that cannot be stored in the file: %1")
                .arg(unencodable));
    MeasureSink measure;
    EmitLines(doc, texts, measure);
    bytes->resize(measure.size);
    CopySink copy{bytes->data()};
    EmitLines(doc, texts, copy);
    return Outcome::Success();
}

Outcome SaveQf3File(const fs::path& path, const ScoreDocument& doc) {
    QByteArray bytes;
    Outcome outcome = WriteQf3(doc, &bytes);
    if (!outcome)
        return outcome;
    return AtomicWrite(path, bytes);
}

Outcome ParseQf3(QByteArrayView bytes, Qf3Content* content) {
    *content = Qf3Content();
    {
        LineReader header(bytes);
        for (int i = 0; i < 10; ++i, header.Next())
            if (header.AtEnd())
                return Outcome::Failure("The file is too short to be a tablature document.");
    }
    const Outcome endsEarly = Outcome::Failure("The file ends before the document does.");
    LineReader in(bytes);
    long long number = 0;
    auto next = [&] {
        ++number;
        return in.Next();
    };
    // A line the file does not have is never read as a bad one.
    auto bad = [&](const char* what) { return in.AtEnd() ? endsEarly : BadLine(number, what); };

    Qf3Content c;
    c.flTitle = DecodeField(next());
    c.flAuthor = DecodeField(next());
    if (!ReadInteger(next(), &c.flreverb))
        return BadLine(number, "a number");
    if (!ReadInteger(next(), &c.flSpeed))
        return BadLine(number, "a number");
    c.flNotes = DecodeField(next());
    if (!ReadBoolean(next(), &c.flBoost))
        return BadLine(number, "True or False");
    int unusedTrack = 0, unusedStaff = 0;
    if (!ReadInteger(next(), &c.TotalTracks))
        return BadLine(number, "a number");
    if (!ReadInteger(next(), &unusedTrack) || !ReadInteger(next(), &unusedStaff))
        return BadLine(number, "a number");
    if (!ReadInteger(next(), &c.TotalStaves))
        return BadLine(number, "a number");

    const int tracks = c.TotalTracks;
    const int staves = c.TotalStaves;
    if (tracks < 1 || tracks > ScoreDocument::MaxTracks)
        return Outcome::Failure(QString("The file names %1 tracks.").arg(tracks));
    if (staves < 1 || staves > ScoreDocument::MaxStaves)
        return Outcome::Failure(QString("The file names %1 staves.").arg(staves));
    // Nothing is allocated for the grids unless the file can hold them: every line but the
    // last takes at least its line end.
    if (bytes.size() + 1 < Qf3::LineCount(tracks, staves))
        return endsEarly;

    c.TrackIsInstrument.assign(size_t(tracks), false);
    for (int t = 0; t < tracks; ++t) {
        c.TrackNames.append(DecodeField(next()));
        c.TrackVolumes.append(DecodeField(next()));
        bool kind = false;
        if (!ReadBoolean(next(), &kind))
            return bad("True or False");
        c.TrackIsInstrument[size_t(t)] = kind;
        c.TrackInstruments.append(DecodeField(next()));
    }
    const int rows = tracks * ScoreDocument::RowsPerTrack;
    const int columns = staves * ScoreDocument::ColumnsPerStaff;
    c.TrackTuning.assign(size_t(rows), 0);
    for (int r = 0; r < rows; ++r)
        if (!ReadInteger(next(), &c.TrackTuning[size_t(r)]))
            return bad("a number");

    c.NoteGrid.Reshape(columns + 1, rows + 1, 0, 0);
    c.TechniqueGrid.Reshape(columns + 1, rows + 1, 0, 0);
    for (CellGrid* grid : {&c.NoteGrid, &c.TechniqueGrid})
        for (int col = 0; col < columns; ++col)
            for (int r = 0; r < rows; ++r) {
                if (in.AtEnd())
                    return endsEarly;
                const std::string_view cell = in.Next();
                if (!cell.empty())
                    grid->Set(col, r, cell);
            }
    c.BarMarks.Reshape(columns + 1, 0);
    for (int col = 0; col < columns; ++col) {
        if (in.AtEnd())
            return endsEarly;
        const std::string_view mark = in.Next();
        if (!mark.empty())
            c.BarMarks.Set(col, mark);
    }
    *content = std::move(c);
    return Outcome::Success();
}

Outcome ReadQf3File(const fs::path& path, Qf3Content* content) {
    *content = Qf3Content();
    const QString name = QString::fromStdString(path.string());
    std::error_code ec;
    // A folder, a device or a pipe is no document (and a pipe would never end).
    if (!fs::is_regular_file(path, ec))
        return Outcome::Failure(QString("\"%1\" is not a file that can be read.").arg(name));
    QFile file(name);
    if (const Outcome opened = OpenRegularFile(file); !opened)
        return Outcome::Failure(QString("Could not open \"%1\": %2.").arg(name, opened.error));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Outcome::Failure(
            QString("Could not read \"%1\": %2.").arg(name, file.errorString()));
    file.close();
    return ParseQf3(bytes, content);
}

void ApplyQf3(Qf3Content&& content, ScoreDocument& doc) {
    const int tracks = content.TotalTracks;
    const int staves = content.TotalStaves;
    const int rows = tracks * ScoreDocument::RowsPerTrack;
    const int columns = staves * ScoreDocument::ColumnsPerStaff;

    doc.flTitle = std::move(content.flTitle);
    doc.flAuthor = std::move(content.flAuthor);
    doc.flreverb = content.flreverb;
    doc.flSpeed = content.flSpeed;
    doc.flNotes = std::move(content.flNotes);
    doc.flBoost = content.flBoost;
    doc.TotalTracks = tracks;
    doc.CurrentTrack = 1;
    doc.CurrentStaff = 1;
    doc.TotalStaves = staves;

    ScoreDocument::ClearList(doc.TrackNames);
    ScoreDocument::ClearList(doc.TrackVolumes);
    ScoreDocument::ClearList(doc.TrackInstruments);
    doc.TrackNames = std::move(content.TrackNames);
    doc.TrackVolumes = std::move(content.TrackVolumes);
    doc.TrackInstruments = std::move(content.TrackInstruments);
    doc.TrackIsInstrument.Redim(tracks + 1);
    for (int t = 0; t < tracks; ++t)
        doc.TrackIsInstrument.Set(t, content.TrackIsInstrument[size_t(t)]);

    // The parsed grids already have the document's shape: with the sizes set to match, the
    // resize keeps them as they are (no second allocation of the largest arrays) and only
    // brings the clip and the tunings to the new size.
    doc.NoteGrid = std::move(content.NoteGrid);
    doc.TechniqueGrid = std::move(content.TechniqueGrid);
    doc.BarMarks = std::move(content.BarMarks);
    doc.FileDataXSize = columns;
    doc.FileDataYSize = rows;
    doc.TrackTuning.Redim(rows + 1);
    doc.ResizeScoreArrays(columns, rows);
    for (int r = 0; r < rows; ++r)
        doc.TrackTuning.Set(r, content.TrackTuning[size_t(r)]);
}
