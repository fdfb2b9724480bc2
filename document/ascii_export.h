#pragma once
// The current track as plain-text tablature: a short header, then for every half staff of 16
// columns six string lines and a repeat line. The lines are built in memory; writing them out is
// the caller's.
#include "platform/outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class ScoreDocument;

namespace AsciiExport {

// What the header shows that the document does not hold itself.
struct HeaderTexts {
    QString date;       // the short date
    QString tuning;     // the six note names, low string first
    QString instrument; // the instrument's name (six-string tracks only)
};

// The text in its blocks: the header, then each half staff (six string lines, the repeat line and
// the blank after it). Printing keeps a block on one page.
using Blocks = QList<QStringList>;
Blocks ExportBlocks(const ScoreDocument& doc, const HeaderTexts& header);
// The same lines one after another, as the text file holds them.
QStringList Lines(const ScoreDocument& doc, const HeaderTexts& header);
QStringList Joined(const Blocks& blocks);

// One cell of a string line and one repeat marker (six characters each).
QString Cell(std::string_view bar, std::string_view note, std::string_view technique);
QString RepeatMarker(std::string_view mark);

// The text the export window shows: every line followed by " " and a line end.
QString BoxText(const QStringList& lines);
// A saved text: Windows-1252, CR LF line ends, and one more CR LF at the end.
QByteArray FileBytes(const QString& text);

// Prints the lines in "Courier New" 8 pt, or the system's fixed-pitch face where that face is
// absent (proportional glyphs would break the columns). A block that does not fit on the rest of
// a page starts the next one; only a block taller than a page is split.
Outcome PrintText(QPrinter& printer, const Blocks& blocks);

} // namespace AsciiExport
