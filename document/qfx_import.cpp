#include "document/qfx_import.h"

#include "document/score_model.h"
#include "document/tempo.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <QFile>

#include <cmath>
#include <optional>

namespace Qfx {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A field's number: blanks around it, an optional sign, digits and a fraction.
std::optional<double> Number(QByteArrayView field) {
    const QByteArray t = field.toByteArray().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

class Reader {
public:
    explicit Reader(QByteArray record) : record_(std::move(record)) {}
    bool Take(int width, QByteArrayView* out) {
        if (pos_ + width > record_.size())
            return false;
        *out = QByteArrayView(record_).sliced(pos_, width);
        pos_ += width;
        return true;
    }
    QByteArrayView TakeUpTo(int width) {
        const int n = std::clamp(width, 0, int(record_.size() - pos_));
        QByteArrayView v = QByteArrayView(record_).sliced(pos_, n);
        pos_ += n;
        return v;
    }
    std::optional<double> TakeNumber(int width) {
        QByteArrayView field;
        if (!Take(width, &field))
            return std::nullopt;
        return Number(field);
    }
    int Remaining() const { return int(record_.size()) - pos_; }

private:
    QByteArray record_;
    int pos_ = 0;
};

Outcome Bad(const QString& what) {
    return Outcome::Failure(
        QStringLiteral("This file is not a Quillfret 2.1x tablature: %1.").arg(what));
}

} // namespace

QByteArray Record(const QByteArray& file) {
    int i = 0;
    while (i < file.size() && IsBlank(file[i]))
        ++i;
    if (i < file.size() && file[i] == '"') {
        const int end = file.indexOf('"', i + 1);
        return file.mid(i + 1, end < 0 ? -1 : end - i - 1);
    }
    int end = i;
    while (end < file.size() && file[end] != ',' && file[end] != '\r' && file[end] != '\n')
        ++end;
    return file.mid(i, end - i);
}

Outcome Import(const QByteArray& file, ScoreDocument& doc) {
    doc.ResetToNewDocument();
    Reader in(Record(file));

    QByteArrayView program;
    if (!in.Take(3, &program))
        return Bad(QStringLiteral("the record ends before the instrument"));
    const auto tempo = in.TakeNumber(3);
    if (!tempo)
        return Bad(QStringLiteral("the tempo is not a number"));
    const auto staves = in.TakeNumber(5);
    if (!staves)
        return Bad(QStringLiteral("the staff count is not a number"));
    std::array<int, 6> tuning{};
    for (int s = 5; s >= 0; --s) {
        const auto t = in.TakeNumber(2);
        if (!t)
            return Bad(QStringLiteral("a tuning is not a number"));
        tuning[s] = RoundHalfEvenInt(*t) + 1;
    }
    const double S = std::trunc(*staves);
    if (S < 1 || S > ScoreDocument::MaxStaves)
        return Bad(QStringLiteral("the staff count %1 is outside 1 to %2")
                       .arg(S)
                       .arg(ScoreDocument::MaxStaves));
    const int staffCount = int(S);
    if (in.Remaining() < StaffLength * staffCount)
        return Bad(QStringLiteral("the record is shorter than its %1 staves").arg(staffCount));

    doc.TrackInstruments[0] = DecodeCp1252(program);
    doc.flSpeed = TimingTempo(RoundHalfEvenInt(*tempo));
    for (int s = 0; s < 6; ++s)
        doc.TrackTuning.Set(s, tuning[s]);
    doc.TotalStaves = staffCount;
    doc.ResizeScoreArrays(ScoreDocument::ColumnsPerStaff * staffCount, ScoreDocument::RowsPerTrack);

    for (int st = 0; st < staffCount; ++st) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 32; ++c) {
                QByteArrayView cell;
                in.Take(3, &cell);
                const QByteArrayView content = cell.first(2);
                const int x = 32 * st + c;
                if (content == ">>" || content == "  ")
                    continue;
                if (content == " #") {
                    doc.BarMarks.Set(x + 1, ".");
                    continue;
                }
                const auto fret = Number(content);
                if (!fret)
                    return Bad(QStringLiteral("the cell \"%1\" of staff %2 is not a fret")
                                   .arg(DecodeCp1252(content))
                                   .arg(st + 1));
                doc.NoteGrid.Set(x, r, std::to_string(int(std::trunc(*fret))));
            }
        }
        QByteArrayView skipped;
        in.Take(1, &skipped);
    }

    // The author and title: a short or broken end keeps what was read.
    const auto authorLength = in.TakeNumber(2);
    if (!authorLength)
        return Outcome::Success();
    doc.flAuthor = DecodeCp1252(in.TakeUpTo(RoundHalfEvenInt(*authorLength)));
    const auto titleLength = in.TakeNumber(2);
    if (!titleLength)
        return Outcome::Success();
    doc.flTitle = DecodeCp1252(in.TakeUpTo(RoundHalfEvenInt(*titleLength)));
    return Outcome::Success();
}

Outcome ImportFile(const QString& path, ScoreDocument& doc) {
    QFile file(path);
    if (!OpenRegularFile(file))
        return Outcome::Failure("The file " + path + " could not be opened.");
    return Import(file.readAll(), doc);
}

} // namespace Qfx
