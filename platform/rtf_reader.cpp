#include "platform/rtf_reader.h"

#include "platform/cp1252.h"

#include <QChar>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace {
// Qt lays out a line by looking ahead to the next place where it may break, so each line of one
// long word costs the rest of the word: a lesson of 300,000 "=" or of thousands of runs with no
// blank between them would keep the window busy for minutes. A zero-width space after every so
// many characters of one word gives the layout a place to break; no real word is that long.
constexpr int LongestWord = 250;

// A text box lays out a screen at once and the rest a piece at a time while the window goes on
// answering, but each block whole: one paragraph of 2 MB would stop the window for more than a
// second when it opens and half a second at every step of a resize. A longer paragraph is laid
// out as blocks of about this many characters.
constexpr int LongestBlock = 16384;

// Unicode's stream-safe text format: at most 30 combining marks after a letter. Qt shapes a letter
// and its marks as one piece, and one letter with 100,000 marks takes seconds.
constexpr int MostMarks = 30;

bool IsBreak(char32_t c) {
    return c == u' ' || c == u'\t' || c == u'\u2028' || c == u'\u200B';
}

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
} // namespace

bool IsRtf(QByteArrayView bytes) {
    qsizetype start = 0;
    while (start < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[start])))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf");
}

RtfReader::RtfReader(QByteArrayView rtf, QSize box) : in_(rtf), box_(box.expandedTo(QSize(1, 1))) {
    states_.push_back(State{});
    c_.paragraphs.push_back(RtfParagraphStyle{});
    c_.blocks.push_back(RtfBlock{});
}

bool RtfReader::ReadOn(qsizetype bytes) {
    const qsizetype stop = pos_ + std::max<qsizetype>(1, bytes);
    while (pos_ < in_.size() && pos_ < stop) {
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
    if (pos_ >= in_.size() && !done_)
        Finish();
    return done_;
}

void RtfReader::Finish() {
    EndHalf();
    Flush();
    // A last paragraph without its \par still takes the format it was written with.
    if (pendingBreaks_ == 0)
        c_.paragraphs.back() = lastText_.paragraph;
    done_ = true;
}

size_t RtfReader::Settled() const {
    // After a \par the paragraph's format is known; the text after it starts a paragraph.
    return done_ || pendingBreaks_ > 0 ? c_.blocks.size() : paragraphStart_;
}

size_t RtfReader::Complete() const {
    return done_ || pendingBreaks_ > 0 ? c_.blocks.size() : c_.blocks.size() - 1;
}

void RtfReader::EndGroup() {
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

void RtfReader::EndFontEntry() {
    QString name = fontName_.trimmed();
    if (name.endsWith(u';'))
        name.chop(1);
    if (!name.isEmpty() && fontNumber_ >= 0) {
        c_.fonts[fontNumber_] = name.trimmed();
        c_.fontNames.push_back(c_.fonts[fontNumber_]);
    }
    fontName_.clear();
}

void RtfReader::Byte(unsigned char b) {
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
            c_.colors.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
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
void RtfReader::EndHalf() {
    if (!high_.isNull())
        Letter(std::exchange(high_, QChar()).unicode());
}

// The halves of a character beyond the first 65,536 arrive one at a time.
void RtfReader::Text(QChar c) {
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

void RtfReader::Letter(char32_t c) {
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

void RtfReader::Append(char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        text_ += QChar(QChar::highSurrogate(c));
        text_ += QChar(QChar::lowSurrogate(c));
        blockChars_ += 2;
    } else {
        text_ += QChar(char16_t(c));
        ++blockChars_;
    }
}

void RtfReader::Char(char16_t c) {
    if (S().dest == Dest::Text)
        Text(QChar(c));
    else if (S().dest == Dest::FontTable)
        fontName_ += QChar(c);
}

void RtfReader::ControlWord() {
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

void RtfReader::Symbol(char c) {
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

void RtfReader::Word(const std::string& w, bool hasParam, int p) {
    State& s = S();
    RtfCharStyle& cs = s.chars;
    RtfParagraphStyle& ps = s.paragraph;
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
        c_.defaultFont = p;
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
        cs = RtfCharStyle{};
    } else if (w == "pard") {
        ps = RtfParagraphStyle{};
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

int RtfReader::StyleOf(const RtfCharStyle& style) {
    const auto [it, added] = styleIndex_.try_emplace(style, int(c_.styles.size()));
    if (added)
        c_.styles.push_back(style);
    return it->second;
}

void RtfReader::StartText() {
    for (; pendingBreaks_ > 0; --pendingBreaks_) {
        // An empty paragraph takes the format of the one before, as a break typed there.
        c_.paragraphs.push_back(c_.paragraphs.back());
        c_.blocks.push_back(
            RtfBlock{int(c_.paragraphs.size()) - 1, lastStyle_, BlockStart::Paragraph, {}});
        paragraphStart_ = c_.blocks.size() - 1;
    }
}

// Paragraph breaks wait for the text after them, so that the closing \par of a file adds
// no empty paragraph.
void RtfReader::Paragraph() {
    EndHalf();
    Flush(); // the text before a backslash and line end is in the paragraph it ends
    word_ = 0;
    marks_ = 0;
    blockChars_ = 0;
    afterBreak_ = false;
    if (pendingBreaks_ == 0)
        c_.paragraphs.back() = S().paragraph;
    ++pendingBreaks_;
}

// Ends the block at a place where a line may break; the paragraph goes on in the next.
void RtfReader::SplitBlock(BlockStart start) {
    Flush();
    c_.blocks.push_back(RtfBlock{c_.blocks.back().paragraph, lastStyle_, start, {}});
    blockChars_ = 0;
}

void RtfReader::Flush() {
    if (text_.isEmpty())
        return;
    StartText();
    lastStyle_ = StyleOf(S().chars);
    c_.blocks.back().runs.push_back(RtfRun{std::exchange(text_, QString()), lastStyle_});
    lastText_ = S();
}

void RtfReader::InsertPicture() {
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
    c_.pictures.push_back(RtfPicture{std::move(image), size});
    EndHalf();
    Flush();
    StartText();
    c_.blocks.back().runs.push_back(RtfRun{QString(), -1, int(c_.pictures.size()) - 1});
    ++blockChars_;
    lastText_ = states_.back();
}
