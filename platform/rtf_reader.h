#pragma once
// Rich Text Format read into plain records of paragraphs, blocks and runs, a piece of the file at
// a time. It takes what the lessons and plain word-processor files hold: groups, fonts (\fonttbl,
// \f, \fs), \b \i \ul, colours (\colortbl, \cf), paragraphs (\par, \pard, \ql \qc \qr \qj, \li
// \ri \fi \sb \sa), \line, \tab, table cells and rows as text, \'hh in the document's code page
// (1252), \u with \uc skipping, and PNG or JPEG pictures; ignorable {\*...} groups and other
// destinations are skipped, unknown words are ignored.
#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <compare>
#include <map>
#include <string>
#include <vector>

// How a block begins: as a paragraph, or carrying on the paragraph of the block before it (the
// reader splits long paragraphs), where a line may break or in the place of a forced line break.
enum class BlockStart { Paragraph, Continuation, LineBreak };

// What a run of text looks like.
struct RtfCharStyle {
    int font = -1; // -1: the default font
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int color = 0;
    auto operator<=>(const RtfCharStyle&) const = default;
};

// What a paragraph looks like.
struct RtfParagraphStyle {
    int align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
    auto operator<=>(const RtfParagraphStyle&) const = default;
};

struct RtfRun {
    QString text;
    int style = -1;   // index into the styles; -1: the document's default
    int picture = -1; // index into the pictures, for a picture
};
struct RtfBlock {
    int paragraph = 0;
    int style = -1; // the character format of the break before the block: an empty line's height
    BlockStart start = BlockStart::Paragraph;
    std::vector<RtfRun> runs;
};
struct RtfPicture {
    QImage image;
    QSizeF size; // within the box
};

// The lesson as read so far.
struct RtfContent {
    std::vector<RtfParagraphStyle> paragraphs;
    std::vector<RtfBlock> blocks;
    std::vector<RtfCharStyle> styles;
    std::vector<RtfPicture> pictures;
    QMap<int, QString> fonts;
    QStringList fontNames; // as the font table gives them, in its order
    int defaultFont = 0;
    std::vector<QColor> colors;
};

// Whether the bytes begin as RTF does, after blanks.
bool IsRtf(QByteArrayView bytes);

class RtfReader {
public:
    // `rtf` stays alive and unchanged while the reader reads it; pictures are kept within `box`.
    RtfReader(QByteArrayView rtf, QSize box);
    // Reads on, at least `bytes` more of the file (or to its end) where they end between two
    // words; true once the whole file is read.
    bool ReadOn(qsizetype bytes);
    bool AtEnd() const { return done_; }
    // How many blocks, from the first, are read whole and have their final format: a paragraph's
    // format is known only at its end.
    size_t Settled() const;
    // How many blocks are read whole: all but the last of a paragraph still being read, whose
    // format so far is Provisional().
    size_t Complete() const;
    const RtfParagraphStyle& Provisional() const { return states_.back().paragraph; }
    const RtfContent& Content() const { return c_; }
    qsizetype Size() const { return in_.size(); }

private:
    enum class Dest { Text, Skip, FontTable, ColorTable, Picture };
    struct State {
        Dest dest = Dest::Text;
        RtfCharStyle chars;
        RtfParagraphStyle paragraph;
        int uc = 1;
    };
    State& S() { return states_.back(); }
    void Finish();
    void EndGroup();
    void EndFontEntry();
    void Byte(unsigned char b);
    void EndHalf();
    void Text(QChar c);
    void Letter(char32_t c);
    void Append(char32_t c);
    void Char(char16_t c);
    void ControlWord();
    void Symbol(char c);
    void Word(const std::string& w, bool hasParam, int p);
    int StyleOf(const RtfCharStyle& style);
    void StartText();
    void Paragraph();
    void SplitBlock(BlockStart start);
    void Flush();
    void InsertPicture();

    QByteArrayView in_;
    qsizetype pos_ = 0;
    bool done_ = false;
    QSize box_;
    RtfContent c_;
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
    size_t paragraphStart_ = 0; // the first block of the paragraph being read
    std::map<RtfCharStyle, int> styleIndex_;
    int lastStyle_ = -1;
    int fontNumber_ = -1;
    QString fontName_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    std::string hex_, pictKind_;
    int pictWidth_ = 0, pictHeight_ = 0, pictGoalW_ = 0, pictGoalH_ = 0;
};
