#pragma once
// A lesson's RTF put into a text document a piece at a time, in a type size that Qt's layout of a
// text box finishes, and shown in a rich-text box while the window goes on answering.
#include "platform/rtf_reader.h"

#include <QByteArrayView>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QTextCharFormat>

#include <cstdint>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QTextBlock;
class QTextBlockFormat;
class QTextDocument;
class QTextEdit;

// The lesson window's text box as designed, in pixels.
inline constexpr QSize RtfDefaultBox{630, 385};

// The narrowest width, in pixels, at which a box shown by ShowRtf lays its text out: in a
// narrower box the text keeps this width and the box scrolls sideways.
inline constexpr int RtfNarrowestWidth = 200;

// Reads RTF into a document a piece at a time. Font sizes, indents, spacing and picture sizes are
// kept to what a text box of `box` pixels can show, and the whole text, laid out
// RtfNarrowestWidth pixels wide or wider, to a height Qt's layout finishes: a file asking for more
// would take the layout for ever, so such a lesson is shown in smaller type. The text goes in at
// its own size while what is read so far fits; once it cannot, the rest is read, and the whole
// goes in afresh in the type that fits. A paragraph of many thousand characters becomes several
// blocks, split where a line may break or at a forced line break, each marked as continuing the
// one before.
class LessonLayout {
public:
    // `rtf` (RTF, see IsRtf) stays alive and unchanged while the layout reads it.
    LessonLayout(QByteArrayView rtf, QTextDocument* document, QSize box);
    ~LessonLayout();
    enum class Progress { Reading, Done, Refused };
    // One step: reads about `bytes` more of the file when all that is read is in the document,
    // and puts up to about `characters` more into it, each step in one edit. Refused, with the
    // document untouched as long as nothing was put in, when the text holds more lines than a box
    // can lay out even in the smallest type.
    Progress Step(qsizetype bytes, qsizetype characters);
    // Whether the document has had its first text, in the place of what it held.
    bool Started() const { return started_; }

private:
    struct Margins {
        double left, right, indent, top, bottom;
    };
    class Faces;
    using FaceKey = std::tuple<QString, double, bool, bool>; // family, points, bold, italic
    FaceKey FaceOf(int style, double scale) const;
    QTextCharFormat CharFormat(int style, double scale) const;
    int FormatOf(int style);
    QTextBlockFormat BlockFormat(const RtfParagraphStyle& s, BlockStart start, bool last,
                                 double scale) const;
    Margins MarginsOf(const RtfParagraphStyle& s, bool first, bool last, double scale) const;
    QSizeF PictureSize(const RtfPicture& picture, double scale) const;
    bool Last(size_t block) const;
    const RtfParagraphStyle& ParagraphOf(size_t block) const;
    void Measure(size_t block);
    void Restyle();
    double BlockHeight(size_t block, double scale);
    double Height(double scale);
    // Measures the whole text at the scale of the next trial of a smaller type; true once the
    // type is found (in scale_), the scale of the trial after it made smaller when not.
    bool NextTrial();
    void Insert(size_t from, size_t to);

    RtfReader reader_;
    const RtfContent& c_;
    QTextDocument* doc_;
    QSize box_;
    bool undo_;
    bool started_ = false;
    size_t measured_ = 0, inserted_ = 0;
    qsizetype learned_ = 0;            // font names whose families are known
    double atSize_ = 0, smallest_ = 0; // the bound on the height of what is measured
    // Blocks of a paragraph still being read are measured and put in in the format it has so
    // far, and measured and formatted again when it ends otherwise.
    size_t settled_ = 0, provisional_ = SIZE_MAX; // the first block measured so
    RtfParagraphStyle guess_;
    double atSizeBefore_ = 0, smallestBefore_ = 0;
    bool tooTall_ = false; // at its own size, what is read passes the budget
    double scale_ = 1;     // the type's scale of what goes in
    double trial_ = 1;     // the next scale tried for a text too tall
    int trials_ = 0;
    std::unique_ptr<Faces> faces_;
    std::vector<int> styleFormats_; // each style's format in formats_
    std::map<std::tuple<FaceKey, bool, bool, QRgb>, int> formatIndex_;
    std::vector<QTextCharFormat> formats_;
    std::map<std::tuple<RtfParagraphStyle, BlockStart, bool>, QTextBlockFormat> blockFormats_;
};

// Replaces the document's content with the RTF's, read whole; false (the document untouched)
// when the bytes are no RTF, or hold more lines than a text box can lay out even in the smallest
// type. The document is changed in one edit, so that it is laid out once, not once for every run.
bool ReadRtf(QByteArrayView rtf, QTextDocument* document, QSize box = RtfDefaultBox);
// Shows the RTF in the box from its start, the caret there, read at the box's size into a
// document that takes the place of the box's once its first piece is in; the rest is read a piece
// at a time while the window goes on answering, and the box lays its text out never narrower than
// RtfNarrowestWidth. A lesson shown while one is being read takes its place. False, the box as it
// was, when the bytes are no RTF; when they hold more than a box can lay out, the box comes back
// to what it showed before.
bool ShowRtf(QTextEdit& box, QByteArrayView rtf);
// Whether the box is still reading a lesson.
bool ReadingRtf(const QTextEdit& box);
BlockStart StartOf(const QTextBlock& block);
