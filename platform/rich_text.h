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

class QTextBlock;
class QTextDocument;
class QTextEdit;

// The lesson window's text box as designed, in pixels.
inline constexpr QSize RtfDefaultBox{630, 385};

// The narrowest width, in pixels, at which a box shown by ShowRtf lays its text out: in a
// narrower box the text keeps this width and the box scrolls sideways.
inline constexpr int RtfNarrowestWidth = 200;

// Replaces the document's content with the RTF's; false (the document untouched) when the
// bytes are no RTF, or hold more lines than a text box can lay out even in the smallest type.
// Font sizes, indents, spacing and picture sizes are kept to what a text box of `box` pixels
// can show, and the whole text, laid out RtfNarrowestWidth pixels wide or wider, to a height Qt's
// layout finishes: a file asking for more would take the layout for ever, so such a lesson is
// shown in smaller type. A paragraph of many thousand characters becomes several blocks, split
// where a line may break or at a forced line break, each marked as continuing the one before. The
// document is changed in one edit, so that it is laid out once, not once for every run.
bool ReadRtf(QByteArrayView rtf, QTextDocument* document, QSize box = RtfDefaultBox);
// Shows the RTF in the box, read at the box's size into a document that takes the place of the
// box's, the caret at the start; from then on the box lays its text out never narrower than
// RtfNarrowestWidth. False, the box as it was, when ReadRtf refuses the bytes.
bool ShowRtf(QTextEdit& box, QByteArrayView rtf);
// How a block begins: as a paragraph, or carrying on the paragraph of the block before it
// (ReadRtf splits long paragraphs), where a line may break or in the place of a forced line
// break.
enum class BlockStart { Paragraph, Continuation, LineBreak };
BlockStart StartOf(const QTextBlock& block);
// The document as RTF, with its fonts, sizes, bold, italic, underline, colours, alignment and
// indents; pictures are left out.
QByteArray WriteRtf(const QTextDocument& document);
