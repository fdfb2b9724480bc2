#include "platform/rich_text.h"

#include "platform/cp1252.h"

#include <QColor>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {
// Qt lays out a line by looking ahead to the next place where it may break, so each line of one
// long word costs the rest of the word: a lesson of 300,000 "=" or of thousands of runs with no
// blank between them would keep the window busy for minutes. A zero-width space after every so
// many characters of one word gives the layout a place to break; no real word is that long.
constexpr int LongestWord = 250;

// A text box lays its text out as one page INT_MAX / 256 pixels tall; a line that would end past
// it waits for a next page that never comes, and the layout runs for ever, however the text is
// split into paragraphs (in Qt 6.4 lines down to 8,373,858 pixels lay out in a fraction of a
// second, one line more never ends). The reader keeps its bound on the text's height to half of
// that page.
constexpr double HeightBudget = INT_MAX / 256 / 2.0;

// A text box lays out a screen at once and the rest a piece at a time while the window goes on
// answering, but each block whole: one paragraph of 2 MB would stop the window for more than a
// second when it opens and half a second at every step of a resize. A longer paragraph is laid
// out as blocks of about this many characters.
constexpr int LongestBlock = 16384;

// Unicode's stream-safe text format: at most 30 combining marks after a letter. Qt shapes a letter
// and its marks as one piece, and one letter with 100,000 marks takes seconds.
constexpr int MostMarks = 30;

// What a tab takes at most: the way to the next stop, one stop apart (QTextOption's default).
constexpr double TabWidth = 80;

// How a block that the reader made begins, when not as a paragraph of its own.
constexpr int StartProperty = QTextFormat::UserProperty + 0x51f0;

bool IsBreak(char32_t c) {
    return c == u' ' || c == u'\t' || c == u'\u2028' || c == u'\u200B';
}

enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

// What a run of text looks like.
struct CharStyle {
    int font = -1; // -1: the default font
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int color = 0;
    auto operator<=>(const CharStyle&) const = default;
};

// What a paragraph looks like.
struct ParagraphStyle {
    int align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
    auto operator<=>(const ParagraphStyle&) const = default;
};

struct State {
    Dest dest = Dest::Text;
    CharStyle chars;
    ParagraphStyle paragraph;
    int uc = 1;
};

// The document as read, before it goes into the QTextDocument: paragraphs of blocks of runs.
struct Piece {
    QString text;
    int style = -1;   // index into the styles; -1: the document's default
    int picture = -1; // index into the pictures, for a picture
};
struct Block {
    int paragraph = 0;
    int style = -1; // the character format of the break before the block: an empty line's height
    BlockStart start = BlockStart::Paragraph;
    std::vector<Piece> runs;
};
struct Picture {
    QImage image;
    QSizeF size;
};

// The widths and heights of one face, each character's advance measured once.
class FaceMetrics {
public:
    explicit FaceMetrics(const QFont& font) : metrics_(font), latin_(256, -1) {}
    double Ascent() const { return metrics_.ascent(); }
    double Descent() const { return metrics_.descent(); }
    double Leading() const { return std::max(0.0, metrics_.leading()); }
    double Advance(char32_t c) {
        if (c < 256) {
            float& a = latin_[c];
            if (a < 0)
                a = float(metrics_.horizontalAdvance(QChar(c)));
            return a;
        }
        auto it = other_.find(c);
        if (it == other_.end())
            it = other_.insert(c, metrics_.horizontalAdvance(QString::fromUcs4(&c, 1)));
        return *it;
    }

private:
    QFontMetricsF metrics_;
    std::vector<float> latin_;
    QHash<char32_t, double> other_;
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
        : in_(rtf), doc_(doc), box_(box.expandedTo(QSize(1, 1))) {}

    // False, the document untouched, when no type is small enough for the text to lay out.
    bool Run() {
        Parse();
        const double scale = Scale();
        if (scale <= 0)
            return false;
        Insert(scale);
        return true;
    }

private:
    void Parse() {
        states_.push_back(State{});
        paragraphs_.push_back(ParagraphStyle{});
        blocks_.push_back(Block{});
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
        EndHalf();
        Flush();
        // A last paragraph without its \par still takes the format it was written with.
        if (pendingBreaks_ == 0)
            paragraphs_.back() = lastText_.paragraph;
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

    // Half a character, where nothing can complete it, is kept as it came.
    void EndHalf() {
        if (!high_.isNull())
            Letter(std::exchange(high_, QChar()).unicode());
    }

    // The halves of a character beyond the first 65,536 arrive one at a time.
    void Text(QChar c) {
        if (!high_.isNull()) {
            const QChar high = std::exchange(high_, QChar());
            if (c.isLowSurrogate()) {
                Letter(QChar::surrogateToUcs4(high, c));
                return;
            }
            Letter(high.unicode()); // half a character, kept as it came
        }
        if (c.isHighSurrogate())
            high_ = c;
        else
            Letter(c.unicode());
    }

    void Letter(char32_t c) {
        const bool mark = QChar::isMark(c);
        if (!mark)
            marks_ = 0;
        else if (++marks_ > MostMarks)
            return;
        const int units = QChar::requiresSurrogates(c) ? 2 : 1;
        if (c == u'\u2028' && blockChars_ >= LongestBlock) {
            // The line ends here either way: the next block takes the break's place.
            word_ = 0;
            afterBreak_ = false;
            SplitBlock(BlockStart::LineBreak);
            return;
        }
        if (IsBreak(c)) {
            word_ = 0;
        } else if (!mark) {
            if (word_ + units > LongestWord) {
                Append(u'\u200B');
                word_ = 0;
                afterBreak_ = true;
            }
            if (blockChars_ >= LongestBlock && afterBreak_)
                SplitBlock(BlockStart::Continuation);
        }
        word_ += IsBreak(c) ? 0 : units;
        afterBreak_ = c != u'\u2028' && IsBreak(c);
        Append(c);
    }

    void Append(char32_t c) {
        if (QChar::requiresSurrogates(c)) {
            text_ += QChar(QChar::highSurrogate(c));
            text_ += QChar(QChar::lowSurrogate(c));
            blockChars_ += 2;
        } else {
            text_ += QChar(char16_t(c));
            ++blockChars_;
        }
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
        CharStyle& cs = s.chars;
        ParagraphStyle& ps = s.paragraph;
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
            cs.bold = on;
        else if (w == "i")
            cs.italic = on;
        else if (w == "ul")
            cs.underline = on;
        else if (w == "ulnone")
            cs.underline = false;
        else if (w == "f")
            cs.font = p;
        else if (w == "fs")
            cs.halfPoints = p > 0 ? p : 24;
        else if (w == "cf")
            cs.color = p;
        else if (w == "plain") {
            cs = CharStyle{};
        } else if (w == "pard") {
            ps = ParagraphStyle{};
        } else if (w == "ql")
            ps.align = Qt::AlignLeft;
        else if (w == "qc")
            ps.align = Qt::AlignHCenter;
        else if (w == "qr")
            ps.align = Qt::AlignRight;
        else if (w == "qj")
            ps.align = Qt::AlignJustify;
        else if (w == "li")
            ps.left = p;
        else if (w == "ri")
            ps.right = p;
        else if (w == "fi")
            ps.first = p;
        else if (w == "sb")
            ps.before = p;
        else if (w == "sa")
            ps.after = p;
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

    int StyleOf(const CharStyle& style) {
        const auto [it, added] = styleIndex_.try_emplace(style, int(styles_.size()));
        if (added)
            styles_.push_back(style);
        return it->second;
    }

    // The format of a style, its type `scale` times the size asked for. Without kerning and
    // ligatures, text of a script that needs no shaping (Latin, digits, signs) is laid out
    // without the shaper, in half the time.
    QTextCharFormat CharFormat(int style, double scale) const {
        QTextCharFormat f;
        if (style < 0)
            return f;
        const CharStyle& s = styles_[style];
        const int font = s.font >= 0 ? s.font : defaultFont_;
        if (fonts_.contains(font))
            f.setFontFamilies(QStringList{fonts_.value(font)});
        // No line taller than the box: 96 pixels to 72 points.
        const double points =
            std::clamp(s.halfPoints / 2.0, 1.0, std::max(1.0, box_.height() * 0.75));
        f.setFontPointSize(std::max(1.0, points * scale));
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontKerning(false);
        f.setFontStyleStrategy(QFont::PreferNoShaping);
        if (s.color > 0 && s.color < int(colors_.size()) && colors_[s.color].isValid())
            f.setForeground(colors_[s.color]);
        return f;
    }

    // Twips to the document's pixels (15 to a pixel), within -limit..limit.
    static double Px(int twips, int limit, bool negative = false) {
        return std::clamp(twips / 15.0, negative ? -double(limit) : 0.0, double(limit));
    }

    // A paragraph laid out as several blocks keeps its indent and space before on its first
    // block and its space after on its last.
    struct Margins {
        double left, right, indent, top, bottom;
    };
    Margins MarginsOf(const ParagraphStyle& s, bool first, bool last, double scale) const {
        return {Px(s.left, box_.width()), Px(s.right, box_.width()),
                first ? Px(s.first, box_.width(), true) : 0,
                first ? Px(s.before, box_.height()) * scale : 0,
                last ? Px(s.after, box_.height()) * scale : 0};
    }
    QTextBlockFormat BlockFormat(const ParagraphStyle& s, BlockStart start, bool last,
                                 double scale) const {
        const bool first = start == BlockStart::Paragraph;
        const Margins m = MarginsOf(s, first, last, scale);
        QTextBlockFormat f;
        f.setAlignment(Qt::Alignment(s.align));
        f.setLeftMargin(m.left);
        f.setRightMargin(m.right);
        if (first) {
            f.setTextIndent(m.indent);
            f.setTopMargin(m.top);
        } else {
            f.setProperty(StartProperty, int(start));
        }
        if (last)
            f.setBottomMargin(m.bottom);
        return f;
    }

    void StartText() {
        for (; pendingBreaks_ > 0; --pendingBreaks_) {
            // An empty paragraph takes the format of the one before, as a break typed there.
            paragraphs_.push_back(paragraphs_.back());
            blocks_.push_back(
                Block{int(paragraphs_.size()) - 1, lastStyle_, BlockStart::Paragraph, {}});
        }
    }

    // Paragraph breaks wait for the text after them, so that the closing \par of a file adds
    // no empty paragraph.
    void Paragraph() {
        EndHalf();
        Flush(); // the text before a backslash and line end is in the paragraph it ends
        word_ = 0;
        marks_ = 0;
        blockChars_ = 0;
        afterBreak_ = false;
        if (pendingBreaks_ == 0)
            paragraphs_.back() = S().paragraph;
        ++pendingBreaks_;
    }

    // Ends the block at a place where a line may break; the paragraph goes on in the next.
    void SplitBlock(BlockStart start) {
        Flush();
        blocks_.push_back(Block{blocks_.back().paragraph, lastStyle_, start, {}});
        blockChars_ = 0;
    }

    void Flush() {
        if (text_.isEmpty())
            return;
        StartText();
        lastStyle_ = StyleOf(S().chars);
        blocks_.back().runs.push_back(Piece{std::exchange(text_, QString()), lastStyle_});
        lastText_ = S();
    }

    void InsertPicture() {
        if (pictKind_.empty() || hex_.empty())
            return;
        const QByteArray data = QByteArray::fromHex(QByteArray::fromStdString(hex_));
        QImage image;
        if (!image.loadFromData(data, pictKind_ == "pngblip" ? "PNG" : "JPEG"))
            return;
        QSizeF size(pictGoalW_ > 0 ? pictGoalW_ / 15.0 : image.width(),
                    pictGoalH_ > 0 ? pictGoalH_ / 15.0 : image.height());
        if (size.width() > box_.width() || size.height() > box_.height())
            size.scale(QSizeF(box_), Qt::KeepAspectRatio);
        pictures_.push_back(Picture{std::move(image), size});
        EndHalf();
        Flush();
        StartText();
        blocks_.back().runs.push_back(Piece{QString(), -1, int(pictures_.size()) - 1});
        ++blockChars_;
        lastText_ = states_.back();
    }

    // The largest type scale, up to 1, at which the text laid out RtfNarrowestWidth pixels wide
    // stays within the height budget; 0 when even the smallest type passes it.
    double Scale() {
        if (Height(0) > HeightBudget)
            return 0;
        double scale = 1;
        for (int tries = 0; tries < 40; ++tries) {
            const double height = Height(scale);
            if (height <= HeightBudget)
                return scale;
            scale *= std::clamp(0.9 * std::sqrt(HeightBudget / height), 0.1, 0.95);
        }
        return SmallestScale;
    }
    // Every face at one point, pictures a pixel, no space between paragraphs: what Height(0)
    // measures.
    static constexpr double SmallestScale = 1e-9;

    QSizeF PictureSize(const Picture& picture, double scale) const {
        return (picture.size * scale).expandedTo(QSizeF(1, 1));
    }

    FaceMetrics& Metrics(int style, double scale) {
        FaceMetrics*& face = styleFaces_[style + 1];
        if (!face) {
            const QTextCharFormat format = CharFormat(style, scale);
            const QFont font = format.font().resolve(doc_->defaultFont());
            face = &faces_.try_emplace(font.key(), font).first->second;
        }
        return *face;
    }

    // A bound on the height of the text laid out at the narrowest width, its type `scale` times
    // the size asked for. Of two lines one after the other, the first ended where the next word
    // (or, in a word longer than a line, the next letter) did not fit: together they hold more
    // than a line's width less the widest letter. So a block of text W wide in all takes at most
    // 2 W / (line - widest letter) + 1 lines, and no more than it has characters; each forced
    // line break and picture adds its lines. No line is taller than the tallest face of its
    // block and its tallest picture together.
    double Height(double scale) {
        faces_.clear();
        styleFaces_.assign(styles_.size() + 1, nullptr);
        const double margin = doc_->documentMargin();
        double height = 2 * margin;
        for (size_t i = 0; i < blocks_.size(); ++i) {
            const Block& block = blocks_[i];
            const bool first = block.start == BlockStart::Paragraph;
            const bool last =
                i + 1 == blocks_.size() || blocks_[i + 1].start == BlockStart::Paragraph;
            const Margins m = MarginsOf(paragraphs_[block.paragraph], first, last, scale);
            const double line =
                RtfNarrowestWidth - 2 * margin - m.left - m.right - std::abs(m.indent);
            const FaceMetrics& start = Metrics(block.style, scale);
            double ascent = start.Ascent(), descent = start.Descent(), leading = start.Leading();
            double width = 0, widest = 0, pictureHeight = 0;
            qsizetype chars = 0, forced = 0;
            for (const Piece& run : block.runs) {
                if (run.picture >= 0) {
                    ++chars;
                    forced += 2;
                    pictureHeight = std::max(pictureHeight,
                                             PictureSize(pictures_[run.picture], scale).height());
                    continue;
                }
                FaceMetrics& face = Metrics(run.style, scale);
                ascent = std::max(ascent, face.Ascent());
                descent = std::max(descent, face.Descent());
                leading = std::max(leading, face.Leading());
                chars += run.text.size();
                for (qsizetype k = 0; k < run.text.size(); ++k) {
                    const QChar c = run.text[k];
                    double advance = 0;
                    if (c == u'\u2028')
                        ++forced;
                    else if (c == u'\t')
                        advance = TabWidth;
                    else if (c.isHighSurrogate() && k + 1 < run.text.size())
                        advance = face.Advance(QChar::surrogateToUcs4(c, run.text[k + 1]));
                    else if (!c.isLowSurrogate())
                        advance = face.Advance(c.unicode());
                    width += advance;
                    widest = std::max(widest, advance);
                }
            }
            const double wrapped =
                line > widest ? std::min(double(chars), std::ceil(2 * width / (line - widest)))
                              : double(chars);
            const double lines = 1 + double(forced) + wrapped;
            // A picture stands on the line's base, its height all above it.
            const double lineHeight = std::ceil(ascent + descent + leading + pictureHeight) + 1;
            height += lines * lineHeight + m.top + m.bottom;
        }
        return height;
    }

    void Insert(double scale) {
        // Without undo steps and in one edit block: the document's layout runs once at the end.
        // Cleared in the same block, the document is laid out afresh, a screen at once and the
        // rest a piece at a time while the window goes on answering.
        const bool undo = doc_->isUndoRedoEnabled();
        doc_->setUndoRedoEnabled(false);
        QTextCursor cursor(doc_);
        cursor.beginEditBlock();
        doc_->clear();
        // Each format made once: a lesson may have a hundred thousand paragraphs.
        std::vector<std::optional<QTextCharFormat>> charFormats(styles_.size() + 1);
        auto charFormat = [&](int style) -> const QTextCharFormat& {
            std::optional<QTextCharFormat>& f = charFormats[style + 1];
            if (!f)
                f = CharFormat(style, scale);
            return *f;
        };
        std::map<std::tuple<ParagraphStyle, BlockStart, bool>, QTextBlockFormat> blockFormats;
        for (size_t i = 0; i < blocks_.size(); ++i) {
            const Block& block = blocks_[i];
            const bool last =
                i + 1 == blocks_.size() || blocks_[i + 1].start == BlockStart::Paragraph;
            const ParagraphStyle& paragraph = paragraphs_[block.paragraph];
            auto [format, added] = blockFormats.try_emplace({paragraph, block.start, last});
            if (added)
                format->second = BlockFormat(paragraph, block.start, last, scale);
            if (i == 0)
                cursor.setBlockFormat(format->second);
            else
                cursor.insertBlock(format->second, charFormat(block.style));
            for (const Piece& run : block.runs) {
                if (run.picture < 0) {
                    cursor.insertText(run.text, charFormat(run.style));
                    continue;
                }
                const Picture& picture = pictures_[run.picture];
                const QString name = "rtfpicture" + QString::number(run.picture + 1);
                doc_->addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
                QTextImageFormat f;
                f.setName(name);
                const QSizeF size = PictureSize(picture, scale);
                f.setWidth(size.width());
                f.setHeight(size.height());
                cursor.insertImage(f);
            }
        }
        cursor.endEditBlock();
        doc_->setUndoRedoEnabled(undo);
    }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    QTextDocument* doc_;
    QSize box_;
    std::vector<State> states_;
    State lastText_; // the state of the last text written
    bool ignorable_ = false;
    int skipChars_ = 0;
    QString text_;
    QChar high_;               // the first half of a character whose second is to come
    int word_ = 0;             // characters since the last place where a line may break
    int marks_ = 0;            // combining marks since the last letter
    qsizetype blockChars_ = 0; // characters in the block so far
    bool afterBreak_ = false;  // the last character is a place where a line may break
    int pendingBreaks_ = 0;
    std::vector<ParagraphStyle> paragraphs_;
    std::vector<Block> blocks_;
    std::vector<CharStyle> styles_;
    std::map<CharStyle, int> styleIndex_;
    int lastStyle_ = -1;
    std::vector<Picture> pictures_;
    // The faces of one scale, and each style's face.
    std::map<QString, FaceMetrics> faces_;
    std::vector<FaceMetrics*> styleFaces_;
    QMap<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    std::string hex_, pictKind_;
    int pictWidth_ = 0, pictHeight_ = 0, pictGoalW_ = 0, pictGoalH_ = 0;
};

// Lays a box's text out at the box's width, never narrower than RtfNarrowestWidth.
class WidthFloor : public QObject {
public:
    explicit WidthFloor(QTextEdit* box) : QObject(box), box_(box) {
        setObjectName(Name);
        box->viewport()->installEventFilter(this);
        Apply();
    }
    static constexpr const char* Name = "rtfWidthFloor";

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            Apply();
        return false;
    }

private:
    void Apply() {
        const bool narrow = box_->viewport()->width() < RtfNarrowestWidth;
        if (narrow && box_->lineWrapMode() != QTextEdit::FixedPixelWidth) {
            box_->setLineWrapColumnOrWidth(RtfNarrowestWidth);
            box_->setLineWrapMode(QTextEdit::FixedPixelWidth);
        } else if (!narrow && box_->lineWrapMode() == QTextEdit::FixedPixelWidth) {
            box_->setLineWrapMode(QTextEdit::WidgetWidth);
        }
    }
    QTextEdit* box_;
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
    return Reader(rtf.sliced(start), document, box).Run();
}

bool ShowRtf(QTextEdit& box, QByteArrayView rtf) {
    if (!box.findChild<QObject*>(WidthFloor::Name, Qt::FindDirectChildrenOnly))
        new WidthFloor(&box);
    // Read into a document of its own and then given to the box, the text is laid out a screen
    // at once and the rest a piece at a time, and the caret starts afresh at the start; read
    // into the box's own, the caret would be carried to the end, and putting it back at the
    // start would have the box lay the whole text out at once.
    QTextDocument* old = box.document();
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(old->defaultFont());
    doc->setDocumentMargin(old->documentMargin());
    doc->setPageSize(old->pageSize()); // else its first layout would be on a page of no width
    if (!ReadRtf(rtf, doc.get(), box.viewport()->size().expandedTo(RtfDefaultBox)))
        return false;
    // The box deletes the document it made itself; one of ours goes here.
    const bool ours = old->parent() == &box;
    doc->setParent(&box);
    box.setDocument(doc.release());
    if (ours)
        delete old;
    return true;
}

BlockStart StartOf(const QTextBlock& block) {
    return BlockStart(block.blockFormat().intProperty(StartProperty));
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
