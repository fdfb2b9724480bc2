#pragma once
// Rich Text Format for the rich-text boxes (Qt reads and writes none): our own reader
// (rtf_reader.h), the lessons it puts into a box (lesson_layout.h), and a small writer.
#include "platform/lesson_layout.h"

#include <QByteArray>

class QTextDocument;

// The document as RTF, with its fonts, sizes, bold, italic, underline, colours, alignment and
// indents; pictures are left out.
QByteArray WriteRtf(const QTextDocument& document);
