#pragma once
// Rich Text Format, our own small reader and writer for the rich-text boxes (Qt reads and
// writes none). The reader takes what the lessons and plain word-processor files hold: groups,
// fonts (\fonttbl, \f, \fs), \b \i \ul, colours (\colortbl, \cf), paragraphs (\par, \pard,
// \ql \qc \qr \qj, \li \ri \fi \sb \sa), \line, \tab, table cells and rows as text, \'hh in the
// document's code page (1252), \u with \uc skipping, and PNG or JPEG pictures; ignorable
// {\*...} groups and other destinations are skipped, unknown words are ignored.
#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

class QTextDocument;

// The lesson window's text box as designed, in pixels.
inline constexpr QSize RtfDefaultBox{630, 385};

// Replaces the document's content with the RTF's; false (the document untouched) when the
// bytes are no RTF. Font sizes, indents, spacing and picture sizes are kept to what a text box
// of `box` pixels can show: a file asking for more would take the layout for ever. The
// document is changed in one edit, so that it is laid out once, not once for every run.
bool ReadRtf(QByteArrayView rtf, QTextDocument* document, QSize box = RtfDefaultBox);
// The document as RTF, with its fonts, sizes, bold, italic, underline, colours, alignment and
// indents; pictures are left out.
QByteArray WriteRtf(const QTextDocument& document);
