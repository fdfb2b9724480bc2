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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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
    std::string field = value < 0 ? "" : " ";
    field += std::to_string(value);
    field += ' ';
    return field;
}

const char* BooleanField(bool value) {
    return value ? "True" : "False";
}

struct EncodedTexts {
    std::string title, author, notes;
    std::vector<std::string> names, volumes, programs;
};

// ---- lines ----

// Masks of the bytes of an 8-byte word equal to CR or to LF: the high bit of each such byte
// (and possibly of bytes above the first one, which the lowest set bit never reaches).
std::uint64_t LineEndBytes(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const std::uint64_t cr = word ^ (ones * '\r'), lf = word ^ (ones * '\n');
    return (((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs;
}

std::uint64_t LoadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Appends lines to a buffer the caller has sized for all of them.
struct LineWriter {
    char* out;

    void Line(std::string_view text) {
        if (!text.empty()) {
            std::memcpy(out, text.data(), text.size());
            // No line end may hide inside a line, or every later line would shift.
            std::replace_if(
                out, out + text.size(), [](char c) { return c == '\r' || c == '\n'; },
                Qf3::LineBreakByte);
        }
        out += text.size();
        *out++ = '\r';
        *out++ = '\n';
    }

    // The bytes the first `rows` cells of a column take as lines.
    static qsizetype ColumnSize(const CellGrid& grid, int column, int rows) {
        const TextCell* cells = grid.ColumnCells(column);
        qsizetype size = 2LL * rows;
        if (!cells || grid.RowCount() < rows) {
            for (int r = 0; r < rows; ++r)
                size += qsizetype(grid.View(column, r).size());
            return size;
        }
        for (int r = 0; r < rows; ++r)
            size += cells[r].IsLong() ? qsizetype(grid.View(column, r).size()) : cells[r].bytes[7];
        return size;
    }

    // The first `rows` cells of a column, one line each.
    void Column(const CellGrid& grid, int column, int rows) {
        const TextCell* cells = grid.ColumnCells(column);
        if (!cells || grid.RowCount() < rows) { // a grid smaller than its sizes: "" outside
            for (int r = 0; r < rows; ++r)
                Line(grid.View(column, r));
            return;
        }
        for (int r = 0; r < rows; ++r) {
            const TextCell& cell = cells[r];
            const int length = cell.bytes[7];
            // Four empty cells in a row (most of a sparse document) are one store of their ends.
            if (length == 0 && r + 4 <= rows &&
                (cells[r + 1].bytes[7] | cells[r + 2].bytes[7] | cells[r + 3].bytes[7]) == 0) {
                std::memcpy(out, "\r\n\r\n\r\n\r\n", 8);
                out += 8;
                r += 3;
                continue;
            }
            const char* text = reinterpret_cast<const char*>(cell.bytes);
            // Byte 7 is the length (at most 7, never a line end) or the long tag; the bytes past
            // the text are zero.
            if (length > TextCell::InlineCapacity || LineEndBytes(LoadWord(text)) != 0) {
                Line(grid.View(column, r));
                continue;
            }
            std::memcpy(out, text, sizeof cell.bytes);
            std::memcpy(out + length, "\r\n", 2);
            out += length + 2;
        }
    }
};

// Lines ending in CR LF, LF or a lone CR; a last line without an end still counts. One scan:
// eight bytes at a time, so that a short line costs one look at one word. The bytes are all in
// memory, or come from a file a piece at a time: an open never holds the whole file beside the
// grids it fills, and the pieces stay in the cache.
class LineReader {
public:
    explicit LineReader(QByteArrayView bytes)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    // The rest of `file`, which must outlive the reader.
    explicit LineReader(QFile& file)
        : file_(&file), buffer_(new char[Piece]), capacity_(Piece), p_(buffer_.get()),
          end_(buffer_.get()) {}

    bool AtEnd() { return p_ >= end_ && !More(1); }

    // "" once every line has been read. The text is valid until the next call.
    std::string_view Next() {
        qsizetype n = 0; // the line's bytes found so far
        for (;;) {
            if (end_ - p_ - n < 8) {
                if (More(n + 8))
                    continue;
                while (p_ + n < end_ && p_[n] != '\r' && p_[n] != '\n')
                    ++n;
                break;
            }
            const std::uint64_t hits = LineEndBytes(LoadWord(p_ + n));
            if (hits) {
                n += std::countr_zero(hits) / 8;
                break;
            }
            n += 8;
        }
        // A CR at the end of what has been read may have its LF still to come.
        if (end_ - p_ - n < 2)
            More(n + 2);
        const std::string_view line(p_, size_t(n));
        Skip(p_ + n);
        return line;
    }

    // The next line as a short cell when it fits one (up to 7 bytes, with 8 bytes to read from
    // its start); false leaves the reader where it was.
    bool NextShort(TextCell* cell) {
        if (end_ - p_ < 9) { // the 9th byte: the LF after a CR that ends a 7-byte line
            More(9);
            if (end_ - p_ < 8)
                return false;
        }
        const std::uint64_t word = LoadWord(p_);
        const std::uint64_t hits = LineEndBytes(word);
        const int length = hits ? std::countr_zero(hits) / 8 : 8;
        if (length > TextCell::InlineCapacity)
            return false;
        const std::uint64_t text = length ? word & (~std::uint64_t(0) >> (64 - 8 * length)) : 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(cell->bytes, &text, sizeof text);
        } else {
            *cell = TextCell{};
            for (int i = 0; i < length; ++i)
                cell->bytes[i] = static_cast<unsigned char>(text >> (8 * i));
        }
        cell->bytes[7] = static_cast<unsigned char>(length);
        Skip(p_ + length);
        return true;
    }

    // Four empty CR LF lines next (most of a sparse document): true, past them.
    bool SkipFourEmpty() {
        if (end_ - p_ < 8 && !More(8))
            return false;
        if (std::memcmp(p_, "\r\n\r\n\r\n\r\n", 8) != 0)
            return false;
        p_ += 8;
        return true;
    }

private:
    static constexpr qsizetype Piece = qsizetype(256) << 10;

    // At least `n` unread bytes, when the input still has them.
    bool More(qsizetype n) { return end_ - p_ >= n || (file_ && Fill(n)); }

    // Moves the unread bytes to the buffer's start and reads after them until `n` are there or
    // the file ends (or fails: the caller asks the file).
    bool Fill(qsizetype n) {
        if (ended_)
            return end_ - p_ >= n;
        const qsizetype unread = end_ - p_;
        if (n > capacity_) { // a line longer than a piece
            const qsizetype grown = std::max(n, 2 * capacity_);
            std::unique_ptr<char[]> bigger(new char[size_t(grown)]);
            std::memcpy(bigger.get(), p_, size_t(unread));
            buffer_ = std::move(bigger);
            capacity_ = grown;
        } else {
            std::memmove(buffer_.get(), p_, size_t(unread));
        }
        p_ = buffer_.get();
        end_ = p_ + unread;
        while (end_ - p_ < n) {
            const qint64 got = file_->read(const_cast<char*>(end_), capacity_ - (end_ - p_));
            if (got <= 0) {
                ended_ = true;
                break;
            }
            end_ += got;
        }
        return end_ - p_ >= n;
    }

    // Past the line end at `q` (CR LF is one end), or to the end.
    void Skip(const char* q) {
        if (q >= end_)
            p_ = end_;
        else if (*q == '\r' && q + 1 < end_ && q[1] == '\n')
            p_ = q + 2;
        else
            p_ = q + 1;
    }

    QFile* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    qsizetype capacity_ = 0;
    bool ended_ = false;
    const char* p_;
    const char* end_;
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

Outcome WriteQf3(const ScoreDocument& doc, const std::function<bool(QByteArrayView)>& put) {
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
    const int tracks = doc.TotalTracks;
    const int columns = doc.TotalStaves * ScoreDocument::ColumnsPerStaff;
    const int rows = tracks * ScoreDocument::RowsPerTrack;

    // One buffer, handed on whenever the next lines might not fit: it stays in the cache, and
    // each piece can go to the disk while the next is made.
    constexpr qsizetype Piece = qsizetype(1) << 20;
    std::vector<char> buffer(static_cast<std::size_t>(Piece));
    LineWriter out{buffer.data()};
    bool refused = false;
    const auto handOn = [&] {
        const qsizetype used = out.out - buffer.data();
        if (used > 0 && !refused)
            refused = !put(QByteArrayView(buffer.data(), used));
        out.out = buffer.data();
    };
    // `need` bounds the bytes the next lines take, with the 8 that a short cell's store may
    // reach past its line.
    const auto room = [&](qsizetype need) {
        if (out.out - buffer.data() + need <= qsizetype(buffer.size()))
            return;
        handOn();
        if (need > qsizetype(buffer.size()))
            buffer.resize(std::size_t(need));
        out.out = buffer.data();
    };
    const auto line = [&](std::string_view text) {
        room(qsizetype(text.size()) + 2);
        out.Line(text);
    };
    line(texts.title);
    line(texts.author);
    line(std::to_string(doc.flreverb));
    line(IntegerField(doc.flSpeed));
    line(texts.notes);
    line(BooleanField(doc.flBoost));
    line(IntegerField(tracks));
    line(IntegerField(doc.CurrentTrack));
    line(IntegerField(doc.CurrentStaff));
    line(IntegerField(doc.TotalStaves));
    for (int t = 0; t < tracks; ++t) {
        line(texts.names[size_t(t)]);
        line(texts.volumes[size_t(t)]);
        line(BooleanField(doc.TrackIsInstrument.Get(t)));
        line(texts.programs[size_t(t)]);
    }
    for (int r = 0; r < rows; ++r)
        line(IntegerField(doc.TrackTuning.Get(r)));
    for (const CellGrid* grid : {&doc.NoteGrid, &doc.TechniqueGrid}) {
        // Short cells take at most 7 bytes and CR LF; only long ones need their column measured.
        const bool allShort = grid->LongCellCount() == 0;
        for (int c = 0; c < columns && !refused; ++c) {
            room((allShort ? qsizetype(rows) * (TextCell::InlineCapacity + 2)
                           : LineWriter::ColumnSize(*grid, c, rows)) +
                 8);
            out.Column(*grid, c, rows);
        }
    }
    for (int c = 0; c < columns; ++c)
        line(doc.BarMarks.View(c));
    handOn();
    return refused ? Outcome::Failure("The document could not be written.") : Outcome::Success();
}

Outcome WriteQf3(const ScoreDocument& doc, QByteArray* bytes) {
    bytes->clear();
    return WriteQf3(doc, [&](QByteArrayView piece) {
        bytes->append(piece);
        return true;
    });
}

Outcome SaveQf3File(const fs::path& path, const ScoreDocument& doc) {
    AtomicFile file(path);
    if (Outcome opened = file.Open(); !opened)
        return opened;
    bool refused = false;
    const Outcome made = WriteQf3(doc, [&](QByteArrayView piece) {
        refused = !file.Write(piece);
        return !refused;
    });
    // A piece the disk refused: the file's own reason is the one to show.
    if (!made && !refused)
        return made;
    return file.Commit();
}

namespace {

// The whole reading, from bytes in memory or from a file of `size` bytes.
Outcome Parse(LineReader& in, qint64 size, Qf3Content* content) {
    *content = Qf3Content();
    // A file without the ten lines of the head is no document at all, whatever they hold.
    std::string head[10];
    for (std::string& line : head) {
        if (in.AtEnd())
            return Outcome::Failure("The file is too short to be a tablature document.");
        line = in.Next();
    }
    const Outcome endsEarly = Outcome::Failure("The file ends before the document does.");
    long long number = 10;
    auto next = [&] {
        ++number;
        return in.Next();
    };
    // A line the file does not have is never read as a bad one.
    auto bad = [&](const char* what) { return in.AtEnd() ? endsEarly : BadLine(number, what); };

    Qf3Content c;
    c.flTitle = DecodeField(head[0]);
    c.flAuthor = DecodeField(head[1]);
    if (!ReadInteger(head[2], &c.flreverb))
        return BadLine(3, "a number");
    if (!ReadInteger(head[3], &c.flSpeed))
        return BadLine(4, "a number");
    c.flNotes = DecodeField(head[4]);
    if (!ReadBoolean(head[5], &c.flBoost))
        return BadLine(6, "True or False");
    if (!ReadInteger(head[6], &c.TotalTracks))
        return BadLine(7, "a number");
    int unusedTrack = 0, unusedStaff = 0;
    if (!ReadInteger(head[7], &unusedTrack))
        return BadLine(8, "a number");
    if (!ReadInteger(head[8], &unusedStaff))
        return BadLine(9, "a number");
    if (!ReadInteger(head[9], &c.TotalStaves))
        return BadLine(10, "a number");

    const int tracks = c.TotalTracks;
    const int staves = c.TotalStaves;
    if (tracks < 1 || tracks > ScoreDocument::MaxTracks)
        return Outcome::Failure(QString("The file names %1 tracks.").arg(tracks));
    if (staves < 1 || staves > ScoreDocument::MaxStaves)
        return Outcome::Failure(QString("The file names %1 staves.").arg(staves));
    // Nothing is allocated for the grids unless the file can hold them: every line but the
    // last takes at least its line end.
    if (size + 1 < Qf3::LineCount(tracks, staves))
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
                // The grid starts empty: empty lines leave their cells as they are.
                if (r + 4 <= rows && in.SkipFourEmpty()) {
                    r += 3;
                    continue;
                }
                if (in.AtEnd())
                    return endsEarly;
                TextCell cell;
                if (in.NextShort(&cell))
                    grid->PutShort(col, r, cell);
                else
                    grid->Set(col, r, in.Next());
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

} // namespace

Outcome ParseQf3(QByteArrayView bytes, Qf3Content* content) {
    LineReader in(bytes);
    return Parse(in, bytes.size(), content);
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
    LineReader in(file);
    const Outcome parsed = Parse(in, file.size(), content);
    // A read that failed part-way is the reason, whatever the lines before it made.
    if (file.error() != QFileDevice::NoError) {
        *content = Qf3Content();
        return Outcome::Failure(
            QString("Could not read \"%1\": %2.").arg(name, file.errorString()));
    }
    return parsed;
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
