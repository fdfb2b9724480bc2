/*
 * Turns the current track of a score into fixed-width text tablature, and prints that text or
 * encodes it for a file. ExportBlocks makes a header block, then one block per half staff of 16
 * columns, building each column six characters wide from Cell and RepeatMarker. PrintText takes
 * the blocks unjoined because it picks page breaks at their bounds, while Joined, BoxText and
 * FileBytes flatten them step by step into lines, one string and CP1252 bytes. No state is kept
 * between calls.
 */
#include "document/ascii_export.h"

#include "document/score_model.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "platform/shell_open.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace AsciiExport {

namespace {

// Fills up to two characters with dashes: "" gives "--", "5" gives "-5" and "12" stays. Longer
// text is not cut, so it would widen its cell and shift the rest of the line.
QString Padded(std::string_view text) {
    const QString t = DecodeCp1252(QByteArrayView(text.data(), qsizetype(text.size())));
    if (t.isEmpty())
        return QStringLiteral("--");
    if (t.size() == 1)
        return QLatin1Char('-') + t;
    return t;
}

QString Technique(std::string_view t) {
    // Bends and pre-bends take two characters, so that no line shifts.
    static const struct {
        const char* code;
        const char16_t* text;
    } bends[] = {
        {"b0.5", u"b\u00BD"},      {"b1.0", u"b1"}, {"b1.5", u"B\u00BD"},      {"b2.0", u"B2"},
        {"b2.5", u"\u00DF\u00BD"}, {"b3.0", u"B3"}, {"p0.5", u"p\u00BD"},      {"p1.0", u"p1"},
        {"p1.5", u"P\u00BD"},      {"p2.0", u"P2"}, {"p2.5", u"\u00FE\u00BD"}, {"p3.0", u"P3"},
    };
    for (const auto& b : bends)
        if (t == b.code)
            return QString::fromUtf16(b.text);
    return Padded(t);
}

} // namespace

// One bar character, two for the note, two for the technique and a closing dash make six: a bar
// with note "5" and no technique gives "|-5---".
QString Cell(std::string_view bar, std::string_view note, std::string_view technique) {
    return (bar.empty() ? QStringLiteral("-") : QStringLiteral("|")) + Padded(note) +
           Technique(technique) + QLatin1Char('-');
}

// Must stay as wide as Cell, with the mark's last character at the right edge. "r3" becomes "
// x4", since the number printed is one more than the one stored; counts outside 1 to 15 give
// blanks.
QString RepeatMarker(std::string_view mark) {
    if (mark == "r")
        return QStringLiteral("     |");
    if (mark.size() >= 2 && mark[0] == 'r' && mark[1] >= '0' && mark[1] <= '9') {
        bool ok = false;
        const int n = ParseVbInt(mark.substr(1), &ok);
        if (ok && n >= 1 && n <= 15)
            return QStringLiteral("x%1").arg(n + 1).rightJustified(6, QLatin1Char(' '));
    }
    return QString(6, QLatin1Char(' '));
}

Blocks ExportBlocks(const ScoreDocument& doc, const HeaderTexts& header) {
    Blocks out;
    // CurrentTrack counts from 1; the track lists are indexed from 0, while RowOf takes the number
    // as it is.
    const int t = doc.CurrentTrack - 1;
    out << QStringList{doc.flTitle + " by " + doc.flAuthor + " - Created with Quillfret 3 (" +
                           QLatin1String(WebSite) + ")",
                       header.date,
                       " ",
                       "Tempo: " + QString::number(doc.flBoost ? 2 * doc.flSpeed : doc.flSpeed),
                       "Track: " + doc.TrackNames.value(t),
                       "Tuning: " + header.tuning,
                       doc.TrackIsInstrument.Get(t) ? "Instrument: " + header.instrument
                                                    : QStringLiteral("Percussion.")};
    // Each staff gives two blocks of 16 columns, so h = 3 covers columns 48 to 63.
    for (int h = 0; h < 2 * doc.TotalStaves; ++h) {
        const int first = h * 16;
        QStringList block;
        for (int s = 0; s < 6; ++s) {
            const int row = ScoreDocument::RowOf(doc.CurrentTrack, s);
            QString line;
            line.reserve(96);
            for (int c = first; c < first + 16; ++c)
                line += Cell(doc.BarMarks.View(c), doc.NoteGrid.View(c, row),
                             doc.TechniqueGrid.View(c, row));
            block << line;
        }
        QString repeats;
        repeats.reserve(96);
        for (int c = first; c < first + 16; ++c)
            repeats += RepeatMarker(doc.BarMarks.View(c));
        // Dropping five characters puts the sixth of each marker, its last, above or below nothing
        // but the bar character of its own column: column 1's marker ends at index 11, which
        // becomes 6, where that column's cell starts.
        block << repeats.mid(5);
        block << " ";
        out << block;
    }
    return out;
}

QStringList Joined(const Blocks& blocks) {
    QStringList out;
    for (const QStringList& b : blocks)
        out << b;
    return out;
}

QStringList Lines(const ScoreDocument& doc, const HeaderTexts& header) {
    return Joined(ExportBlocks(doc, header));
}

QString BoxText(const QStringList& lines) {
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral(" \n");
    return text;
}

QByteArray FileBytes(const QString& text) {
    QString crlf = text;
    // Existing CR LF pairs are reduced first, or the next replacement would turn them into CR CR
    // LF.
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return EncodeCp1252(QString(crlf + QStringLiteral("\r\n")));
}

Outcome PrintText(QPrinter& printer, const Blocks& blocks) {
    QFont font(QStringLiteral("Courier New"), 8);
    // QFontInfo describes the font actually matched, so this catches a system without the
    // requested one; columns line up only in a fixed pitch.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty())
            return Outcome::Failure(QStringLiteral("The text could not be printed: %1 could not "
                                                   "be written.")
                                        .arg(printer.outputFileName()));
        return Outcome::Failure(QStringLiteral("The text could not be printed: the printer did "
                                               "not start."));
    }
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int lineHeight = std::max(metrics.lineSpacing(), 1);
    // 17 and 14 twips from the printable area's left and top edges.
    const int left = printer.resolution() * 17 / 1440;
    const int top = printer.resolution() * 14 / 1440;
    // At least one line per page, so that the row == perPage test below still lets each new page
    // take a line.
    const int perPage = std::max((page.height() - top) / lineHeight, 1);
    int row = 0; // lines already on this page
    const auto newPage = [&] {
        row = 0;
        return printer.newPage();
    };
    const QString refused = QStringLiteral("The text could not be printed: a new page was "
                                           "refused.");
    for (const QStringList& block : blocks) {
        // Blanks that end a block need no room: the page end separates it from the next.
        qsizetype body = block.size();
        while (body > 0 && block[body - 1].trimmed().isEmpty())
            --body;
        // With 60 lines per page and row at 54, a body of 6 fits but one of 7 starts a new page.
        // At row 0 no page is added, so a block taller than a page begins here and is split in the
        // loop below.
        if (row > 0 && row + body > perPage && !newPage()) {
            painter.end();
            return Outcome::Failure(refused);
        }
        for (qsizetype i = 0; i < block.size(); ++i) {
            if (row == perPage) {
                // Only trailing blanks are left, so they are dropped; row stays at perPage and the
                // next block with a body opens the new page.
                if (i >= body)
                    break;
                if (!newPage()) {
                    painter.end();
                    return Outcome::Failure(refused);
                }
            }
            QString line = block[i];
            line.remove(QLatin1Char('\r'));
            // drawText takes the baseline, hence the ascent added to the top of the row.
            painter.drawText(left, top + row * lineHeight + metrics.ascent(), line);
            ++row;
        }
    }
    if (!painter.end())
        return Outcome::Failure(QStringLiteral("The text could not be printed."));
    return Outcome::Success();
}

} // namespace AsciiExport
