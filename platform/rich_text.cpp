#include "platform/rich_text.h"

#include "platform/cp1252.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {
// Qt lays out a line by looking ahead to the next place where it may break, so each line of one
// long word costs the rest of the word: a lesson of 300,000 "=" or of thousands of runs with no
// blank between them would keep the window busy for minutes. A zero-width space after every so
// many characters of one word gives the layout a place to break; no real word is that long.
constexpr int LongestWord = 250;

enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

struct State {
    Dest dest = Dest::Text;
    bool bold = false, italic = false, underline = false;
    int font = -1; // -1: the default font
    int halfPoints = 24;
    int color = 0;
    int uc = 1;
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
};

// Destinations whose text is not part of the document.
const std::set<std::string>& SkippedDestinations() {
    static const std::set<std::string> names = {"stylesheet",
                                                "info",
                                                "header",
                                                "footer",
                                                "headerl",
                                                "headerr",
                                                "headerf",
                                                "footerl",
                                                "footerr",
                                                "footerf",
                                                "footnote",
                                                "listtable",
                                                "listoverridetable",
                                                "revtbl",
                                                "rsidtbl",
                                                "xmlnstbl",
                                                "pgdsctbl",
                                                "filetbl",
                                                "datastore",
                                                "themedata",
                                                "colorschememapping",
                                                "latentstyles",
                                                "fldinst",
                                                "object",
                                                "nonshppict",
                                                "bkmkstart",
                                                "bkmkend",
                                                "generator",
                                                "template",
                                                "userprops",
                                                "private",
                                                "annotation",
                                                "atnid",
                                                "atnauthor"};
    return names;
}

class Reader {
public:
    Reader(QByteArrayView rtf, QTextDocument* doc, QSize box)
        : in_(rtf), doc_(doc), cursor_(doc), box_(box.expandedTo(QSize(1, 1))) {}

    void Run() {
        // Without undo steps and in one edit block: the document's layout runs once at the end.
        const bool undo = doc_->isUndoRedoEnabled();
        doc_->setUndoRedoEnabled(false);
        doc_->clear();
        cursor_ = QTextCursor(doc_);
        cursor_.beginEditBlock();
        Parse();
        cursor_.endEditBlock();
        doc_->setUndoRedoEnabled(undo);
    }

private:
    void Parse() {
        states_.push_back(State{});
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                Flush();
                ++pos_;
                states_.push_back(states_.back());
                ignorable_ = false;
            } else if (c == '}') {
                Flush();
                ++pos_;
                EndGroup();
            } else if (c == '\\') {
                ++pos_;
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                Byte(static_cast<unsigned char>(c));
            }
        }
        Flush();
        // A last paragraph without its \par still takes the format it was written with.
        if (pendingBreaks_ == 0)
            ApplyBlockFormat(lastText_);
    }

    State& S() { return states_.back(); }

    void EndGroup() {
        if (states_.size() <= 1)
            return;
        const State closed = states_.back();
        states_.pop_back();
        if (closed.dest == Dest::Picture && states_.back().dest != Dest::Picture)
            InsertPicture();
        if (closed.dest == Dest::FontTable && !fontName_.isEmpty() &&
            states_.back().dest == Dest::FontTable)
            EndFontEntry();
    }

    void EndFontEntry() {
        QString name = fontName_.trimmed();
        if (name.endsWith(u';'))
            name.chop(1);
        if (!name.isEmpty() && fontNumber_ >= 0)
            fonts_[fontNumber_] = name.trimmed();
        fontName_.clear();
    }

    void Byte(unsigned char b) {
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        switch (S().dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (b == ';') {
                fontName_ += u';';
                EndFontEntry();
            } else {
                fontName_ += Cp1252ToUnicode(b);
            }
            return;
        case Dest::ColorTable:
            if (b == ';') {
                colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colorSet_ = false;
            }
            return;
        case Dest::Picture:
            if (std::isxdigit(b))
                hex_ += char(b);
            return;
        case Dest::Text:
            Text(Cp1252ToUnicode(b));
            return;
        }
    }

    void Text(QChar c) {
        if (c == u' ' || c == u'\t' || c == u'\u2028' || c == u'\u200B') {
            word_ = 0;
        } else if (++word_ > LongestWord && !c.isLowSurrogate() && !c.isMark()) {
            text_ += QChar(u'\u200B');
            word_ = 1;
        }
        text_ += c;
    }

    void Char(char16_t c) {
        if (S().dest == Dest::Text)
            Text(QChar(c));
        else if (S().dest == Dest::FontTable)
            fontName_ += QChar(c);
    }

    void ControlWord() {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            Symbol(c);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
            word += in_[pos_++];
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParam = true;
            if (param < 100000000)
                param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            param = -param;
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        Flush();
        Word(word, hasParam, int(param));
    }

    void Symbol(char c) {
        switch (c) {
        case '\'': {
            if (pos_ + 2 <= in_.size()) {
                bool ok = false;
                const int b = QByteArray(in_.data() + pos_, 2).toInt(&ok, 16);
                pos_ += 2;
                if (ok)
                    Byte(static_cast<unsigned char>(b));
            }
            return;
        }
        case '*':
            ignorable_ = true;
            return;
        case '\\':
        case '{':
        case '}':
            Byte(static_cast<unsigned char>(c));
            return;
        case '~':
            Char(u'\u00A0');
            return;
        case '_':
            Char(u'\u2011');
            return;
        case '\r':
        case '\n':
            Word("par", false, 0);
            return;
        default:
            return; // \- and the rest
        }
    }

    void Word(const std::string& w, bool hasParam, int p) {
        State& s = S();
        const bool firstInGroup = ignorable_;
        ignorable_ = false;
        // Destinations.
        if (w == "fonttbl") {
            s.dest = Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            s.dest = Dest::ColorTable;
            return;
        }
        if (w == "pict") {
            s.dest = Dest::Picture;
            hex_.clear();
            pictKind_.clear();
            pictWidth_ = pictHeight_ = pictGoalW_ = pictGoalH_ = 0;
            return;
        }
        if (w == "shppict")
            return; // the picture inside is the one to show
        if (SkippedDestinations().count(w) || firstInGroup) {
            s.dest = Dest::Skip;
            return;
        }
        if (s.dest == Dest::Skip)
            return;
        if (s.dest == Dest::FontTable) {
            if (w == "f")
                fontNumber_ = p;
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (w == "red" || w == "green" || w == "blue") {
                (w == "red" ? red_ : w == "green" ? green_ : blue_) = std::clamp(p, 0, 255);
                colorSet_ = true;
            }
            return;
        }
        if (s.dest == Dest::Picture) {
            if (w == "pngblip" || w == "jpegblip")
                pictKind_ = w;
            else if (w == "picwgoal")
                pictGoalW_ = p;
            else if (w == "pichgoal")
                pictGoalH_ = p;
            else if (w == "picw")
                pictWidth_ = p;
            else if (w == "pich")
                pictHeight_ = p;
            else if (w == "bin" && p > 0)
                pos_ = std::min<qsizetype>(in_.size(), pos_ + p);
            return;
        }
        const bool on = !hasParam || p != 0;
        if (w == "rtf" || w == "ansi")
            return;
        if (w == "ansicpg")
            return; // Windows-1252 is the one code page we read
        if (w == "deff")
            defaultFont_ = p;
        else if (w == "uc")
            s.uc = std::max(0, p);
        else if (w == "u") {
            Char(char16_t(p < 0 ? p + 65536 : p));
            skipChars_ = s.uc;
        } else if (w == "par" || w == "sect" || w == "page" || w == "row")
            Paragraph();
        else if (w == "line")
            Char(u'\u2028');
        else if (w == "tab" || w == "cell")
            Char(u'\t');
        else if (w == "b")
            s.bold = on;
        else if (w == "i")
            s.italic = on;
        else if (w == "ul")
            s.underline = on;
        else if (w == "ulnone")
            s.underline = false;
        else if (w == "f")
            s.font = p;
        else if (w == "fs")
            s.halfPoints = p > 0 ? p : 24;
        else if (w == "cf")
            s.color = p;
        else if (w == "plain") {
            s.bold = s.italic = s.underline = false;
            s.font = -1;
            s.halfPoints = 24;
            s.color = 0;
        } else if (w == "pard") {
            s.align = Qt::AlignLeft;
            s.left = s.right = s.first = s.before = s.after = 0;
        } else if (w == "ql")
            s.align = Qt::AlignLeft;
        else if (w == "qc")
            s.align = Qt::AlignHCenter;
        else if (w == "qr")
            s.align = Qt::AlignRight;
        else if (w == "qj")
            s.align = Qt::AlignJustify;
        else if (w == "li")
            s.left = p;
        else if (w == "ri")
            s.right = p;
        else if (w == "fi")
            s.first = p;
        else if (w == "sb")
            s.before = p;
        else if (w == "sa")
            s.after = p;
        else if (w == "emdash")
            Char(u'\u2014');
        else if (w == "endash")
            Char(u'\u2013');
        else if (w == "bullet")
            Char(u'\u2022');
        else if (w == "lquote")
            Char(u'\u2018');
        else if (w == "rquote")
            Char(u'\u2019');
        else if (w == "ldblquote")
            Char(u'\u201C');
        else if (w == "rdblquote")
            Char(u'\u201D');
        else if (w == "emspace" || w == "enspace" || w == "qmspace")
            Char(u' ');
    }

    QTextCharFormat CharFormat() const {
        const State& s = states_.back();
        QTextCharFormat f;
        const int font = s.font >= 0 ? s.font : defaultFont_;
        if (fonts_.contains(font))
            f.setFontFamilies(QStringList{fonts_.value(font)});
        // No line taller than the box: 96 pixels to 72 points.
        f.setFontPointSize(
            std::clamp(s.halfPoints / 2.0, 1.0, std::max(1.0, box_.height() * 0.75)));
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        if (s.color > 0 && s.color < int(colors_.size()) && colors_[s.color].isValid())
            f.setForeground(colors_[s.color]);
        return f;
    }

    // Twips to the document's pixels (15 to a pixel), within -limit..limit.
    static double Px(int twips, int limit, bool negative = false) {
        return std::clamp(twips / 15.0, negative ? -double(limit) : 0.0, double(limit));
    }

    void ApplyBlockFormat(const State& s) {
        QTextBlockFormat f;
        f.setAlignment(s.align);
        f.setLeftMargin(Px(s.left, box_.width()));
        f.setRightMargin(Px(s.right, box_.width()));
        f.setTextIndent(Px(s.first, box_.width(), true));
        f.setTopMargin(Px(s.before, box_.height()));
        f.setBottomMargin(Px(s.after, box_.height()));
        cursor_.setBlockFormat(f);
    }

    void StartText() {
        for (; pendingBreaks_ > 0; --pendingBreaks_)
            cursor_.insertBlock();
    }

    // Paragraph breaks wait for the text after them, so that the closing \par of a file adds
    // no empty paragraph.
    void Paragraph() {
        word_ = 0;
        if (pendingBreaks_ == 0)
            ApplyBlockFormat(S());
        ++pendingBreaks_;
    }

    void Flush() {
        if (text_.isEmpty())
            return;
        StartText();
        cursor_.insertText(text_, CharFormat());
        text_.clear();
        lastText_ = S();
    }

    void InsertPicture() {
        if (pictKind_.empty() || hex_.empty())
            return;
        const QByteArray data = QByteArray::fromHex(QByteArray::fromStdString(hex_));
        QImage image;
        if (!image.loadFromData(data, pictKind_ == "pngblip" ? "PNG" : "JPEG"))
            return;
        const QString name = "rtfpicture" + QString::number(++pictures_);
        doc_->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QSizeF size(pictGoalW_ > 0 ? pictGoalW_ / 15.0 : image.width(),
                    pictGoalH_ > 0 ? pictGoalH_ / 15.0 : image.height());
        if (size.width() > box_.width() || size.height() > box_.height())
            size.scale(QSizeF(box_), Qt::KeepAspectRatio);
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(size.width());
        f.setHeight(size.height());
        StartText();
        cursor_.insertImage(f);
        lastText_ = states_.back();
    }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    QTextDocument* doc_;
    QTextCursor cursor_;
    QSize box_;
    std::vector<State> states_;
    State lastText_; // the state of the last text written
    bool ignorable_ = false;
    int skipChars_ = 0;
    QString text_;
    int word_ = 0; // characters since the last place where a line may break
    int pendingBreaks_ = 0;
    QMap<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    std::string hex_, pictKind_;
    int pictWidth_ = 0, pictHeight_ = 0, pictGoalW_ = 0, pictGoalH_ = 0;
    int pictures_ = 0;
};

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

bool ReadRtf(QByteArrayView rtf, QTextDocument* document, QSize box) {
    qsizetype start = 0;
    while (start < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[start])))
        ++start;
    if (!QByteArrayView(rtf).sliced(start).startsWith("{\\rtf"))
        return false;
    Reader(rtf.sliced(start), document, box).Run();
    return true;
}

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
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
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
