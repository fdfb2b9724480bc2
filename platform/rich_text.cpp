#include "platform/rich_text.h"

#include "platform/cp1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <vector>

namespace {
void AppendEscaped(QByteArray& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == u'\u2028' || c == u'\n') {
            out += "\\line ";
        } else if (c == u'\u00A0') {
            out += "\\~";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (c == u'\uFFFC') {
            // a picture: not written
        } else {
            const int byte = UnicodeToCp1252(c);
            if (byte >= 0x80) {
                out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(int(c) > 32767 ? int(c) - 65536 : int(c)) + "?";
            }
        }
    }
}
} // namespace

QByteArray WriteRtf(const QTextDocument& document) {
    QStringList fonts{document.defaultFont().family()};
    std::vector<QColor> colors;
    auto fontIndex = [&](const QTextCharFormat& f) {
        const QString family = f.fontFamilies().toStringList().value(0, fonts[0]);
        qsizetype i = fonts.indexOf(family);
        if (i < 0) {
            fonts << family;
            i = fonts.size() - 1;
        }
        return int(i);
    };
    auto colorIndex = [&](const QTextCharFormat& f) {
        if (f.foreground().style() == Qt::NoBrush)
            return 0;
        const QColor c = f.foreground().color();
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i].rgb() == c.rgb())
                return int(i) + 1;
        colors.push_back(c);
        return int(colors.size());
    };

    QByteArray body;
    auto twips = [](double px) { return QByteArray::number(qRound(px * 15)); };
    auto runs = [&](const QTextBlock& block) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const double size = f.fontPointSize() > 0 ? f.fontPointSize() : 12;
            body += "{\\plain\\f" + QByteArray::number(fontIndex(f)) + "\\fs" +
                    QByteArray::number(qRound(size * 2));
            if (f.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (f.fontItalic())
                body += "\\i";
            if (f.fontUnderline())
                body += "\\ul";
            if (const int color = colorIndex(f))
                body += "\\cf" + QByteArray::number(color);
            body += ' ';
            AppendEscaped(body, fragment.text());
            body += '}';
        }
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A paragraph laid out as several blocks is written as one, with the space after that
        // its last block keeps.
        QTextBlockFormat bf = block.blockFormat();
        std::vector<QTextBlock> blocks{block};
        while (block.next().isValid() && StartOf(block.next()) != BlockStart::Paragraph) {
            block = block.next();
            blocks.push_back(block);
        }
        bf.setBottomMargin(block.blockFormat().bottomMargin());
        body += "\\pard";
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        body += align & Qt::AlignHCenter   ? "\\qc"
                : align & Qt::AlignRight   ? "\\qr"
                : align & Qt::AlignJustify ? "\\qj"
                                           : "\\ql";
        if (bf.leftMargin() != 0)
            body += "\\li" + twips(bf.leftMargin());
        if (bf.rightMargin() != 0)
            body += "\\ri" + twips(bf.rightMargin());
        if (bf.textIndent() != 0)
            body += "\\fi" + twips(bf.textIndent());
        if (bf.topMargin() != 0)
            body += "\\sb" + twips(bf.topMargin());
        if (bf.bottomMargin() != 0)
            body += "\\sa" + twips(bf.bottomMargin());
        body += ' ';
        for (const QTextBlock& part : blocks) {
            if (StartOf(part) == BlockStart::LineBreak)
                body += "\\line ";
            runs(part);
        }
        body += "\\par\r\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        AppendEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ";";
    out += "}\r\n" + body + "}\r\n";
    return out;
}
