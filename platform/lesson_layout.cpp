#include "platform/lesson_layout.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTimer>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {
// A text box lays out its text as one page INT_MAX / 256 pixels tall; a line that would end past
// it waits for a next page that never comes, and the layout runs for ever, however the text is
// split into paragraphs (in Qt 6.4 lines down to 8,373,858 pixels lay out in a fraction of a
// second, one line more never ends). The reader keeps its bound on the text's height to half of
// that page.
constexpr double HeightBudget = INT_MAX / 256 / 2.0;

// What a tab takes at most: the way to the next stop, one stop apart (QTextOption's default).
constexpr double TabWidth = 80;

// Every face at one point, pictures a pixel, no space between paragraphs: what the height at
// scale 0 measures.
constexpr double SmallestScale = 1e-9;

// How a block that the reader made begins, when not as a paragraph of its own.
constexpr int StartProperty = QTextFormat::UserProperty + 0x51f0;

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

// The family a lesson's font name is asked for by. Qt looks for a family that no installed font
// has among fontconfig's fallbacks, a search of a millisecond or more for each distinct name, so
// a lesson of ten thousand made-up names would stop the window for seconds. Fontconfig treats a
// name that none of its rules names like any other such name, so all of those come to the face
// Qt shows for one name known to be no font's, and are asked for by that face's family. Whether
// rules name any of a batch of names is one substitution for the batch; a batch that comes out
// differently is halved until each name that rules name is found. Installed names, and those
// that rules name (Arial, Times New Roman, serif), are asked for as they stand.
class FamilyNames {
public:
    static FamilyNames& Get() {
        static FamilyNames names;
        return names;
    }

    void Learn(const QStringList& names) {
        QStringList unknown;
        for (const QString& name : names)
            if (!plain_.contains(name) && !Installed(name))
                unknown << name;
        unknown.removeDuplicates();
        for (qsizetype i = 0; i < unknown.size(); i += Batch)
            Sort(unknown.mid(i, Batch));
    }

    QString Shown(const QString& name, bool bold, bool italic) {
        auto it = plain_.constFind(name); // only names that are not installed are sorted
        if (it == plain_.constEnd()) {
            if (Installed(name))
                return name;
            Sort({name});
            it = plain_.constFind(name);
        }
        if (!*it)
            return name;
        QString& face = fallback_[bold * 2 + italic];
        if (face.isEmpty()) {
            QFont font(Nobody);
            font.setBold(bold);
            font.setItalic(italic);
            face = QFontInfo(font).family();
        }
        return face;
    }

private:
    // Fontconfig compares each of a pattern's families with the others: batches of a few
    // hundred names cost it least.
    static constexpr qsizetype Batch = 128;
    static constexpr const char* Nobody = "Quillfret No Such Face";

    struct Substituted {
        QStringList families;
        QByteArray rest; // the pattern's other values
        bool operator==(const Substituted&) const = default;
    };

    FamilyNames() {
        for (const QString& family : QFontDatabase::families())
            installed_.insert(family.toCaseFolded());
        nobody_ = Substitute({Nobody});
        nobody_.families.removeFirst();
    }

    // A name that Qt parses as a family and its foundry stays as it is.
    bool Installed(const QString& name) const {
        return name.isEmpty() || name.contains(u'[') || installed_.contains(name.toCaseFolded());
    }

    static Substituted Substitute(const QStringList& names) {
        FcPattern* pattern = FcPatternCreate();
        for (const QString& name : names)
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(name.toUtf8().constData()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        Substituted s;
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
            s.families << QString::fromUtf8(reinterpret_cast<const char*>(family));
        FcPatternDel(pattern, FC_FAMILY);
        FcChar8* rest = FcNameUnparse(pattern);
        s.rest = reinterpret_cast<const char*>(rest);
        FcStrFree(rest);
        FcPatternDestroy(pattern);
        return s;
    }

    void Sort(const QStringList& names) {
        Substituted s = Substitute(names);
        const bool plain = s.families.size() == names.size() + nobody_.families.size() &&
                           s.families.mid(0, names.size()) == names &&
                           s.families.mid(names.size()) == nobody_.families &&
                           s.rest == nobody_.rest;
        if (plain || names.size() == 1) {
            for (const QString& name : names)
                plain_.insert(name, plain);
            return;
        }
        Sort(names.mid(0, names.size() / 2));
        Sort(names.mid(names.size() / 2));
    }

    QSet<QString> installed_;    // case folded
    QHash<QString, bool> plain_; // whether no rule names the name
    Substituted nobody_;         // what a name no rule names comes to, without the name
    QString fallback_[4];        // by bold and italic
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

// A lesson being read into a box: its document takes the box's place once its first piece is
// in, and the rest follows a piece at a time, each turn of the event loop a few milliseconds of
// work, so that the window goes on answering.
class LessonShow : public QObject {
public:
    static constexpr const char* Name = "rtfReading";

    LessonShow(QTextEdit& box, QByteArrayView rtf, QTextDocument* old)
        : QObject(&box), box_(box), rtf_(rtf.toByteArray()), old_(old),
          doc_(std::make_unique<QTextDocument>()) {
        setObjectName(Name);
        // The box deletes the document it made itself when it is given another; kept as ours,
        // it stays to come back to.
        if (old_ && old_->parent() && old_->parent()->inherits("QWidgetTextControl"))
            old_->setParent(&box);
        const QTextDocument* shown = box.document();
        doc_->setDefaultFont(shown->defaultFont());
        doc_->setDocumentMargin(shown->documentMargin());
        doc_->setPageSize(
            shown->pageSize()); // else its first layout would be on a page of no width
        layout_ = std::make_unique<LessonLayout>(rtf_, doc_.get(),
                                                 box.viewport()->size().expandedTo(RtfDefaultBox));
        connect(&timer_, &QTimer::timeout, this, &LessonShow::Run);
        timer_.start(0);
    }
    ~LessonShow() override { layout_.reset(); }

    // What the box showed before any lesson still being read: what it comes back to.
    QTextDocument* TakeOld() { return std::exchange(old_, nullptr); }

    void Run() {
        QElapsedTimer clock;
        clock.start();
        int steps = 0;
        do {
            ++steps;
            const LessonLayout::Progress progress = layout_->Step(Bytes, Characters);
            if (doc_ && layout_->Started()) {
                Swap();
                if (progress == LessonLayout::Progress::Reading)
                    return; // the box paints the lesson's start before the rest is read
            }
            if (progress != LessonLayout::Progress::Reading) {
                End(progress == LessonLayout::Progress::Done);
                return;
            }
            // Until its start shows, a lesson gets a few steps whatever the clock says: a short
            // one then shows at once even when the machine is busy.
        } while (clock.elapsed() < StepMs || (doc_ && steps < FirstSteps));
    }

private:
    // A step's share: the bytes read on, and the characters put in, which the box then lays out.
    static constexpr qsizetype Bytes = 1 << 16, Characters = 1 << 13;
    static constexpr int StepMs = 15, FirstSteps = 4;

    // Ours are deleted here once not shown.
    void Release(QTextDocument* doc) {
        if (doc && doc != old_ && doc->parent() == &box_)
            delete doc;
    }

    void Swap() {
        QTextDocument* shown = box_.document();
        doc_->setParent(&box_);
        box_.setDocument(doc_.release());
        Release(shown);
    }

    void End(bool done) {
        timer_.stop();
        setObjectName(QString());
        if (done) {
            if (doc_)
                Swap();
            Release(std::exchange(old_, nullptr));
        } else if (old_) {
            QTextDocument* shown = box_.document();
            box_.setDocument(old_);
            Release(shown);
        }
        deleteLater();
    }

    QTextEdit& box_;
    QByteArray rtf_;
    QTextDocument* old_;
    std::unique_ptr<QTextDocument> doc_; // until it is shown
    std::unique_ptr<LessonLayout> layout_;
    QTimer timer_;
};
} // namespace

// The faces of the lesson's styles, each measured once at each scale.
class LessonLayout::Faces {
public:
    std::map<QString, FaceMetrics> faces;
    std::map<double, std::vector<FaceMetrics*>> styles; // by scale, each style's face
    std::map<FaceKey, FaceMetrics*> alike;
};

LessonLayout::LessonLayout(QByteArrayView rtf, QTextDocument* document, QSize box)
    : reader_(rtf, box), c_(reader_.Content()), doc_(document), box_(box.expandedTo(QSize(1, 1))),
      faces_(std::make_unique<Faces>()) {
    atSize_ = smallest_ = 2 * doc_->documentMargin();
}

LessonLayout::~LessonLayout() = default;

// Adds the block's height to the bounds.
void LessonLayout::Measure(size_t block) {
    smallest_ += BlockHeight(block, 0);
    atSize_ += BlockHeight(block, 1);
    tooTall_ = atSize_ > HeightBudget;
}

// The blocks of the paragraph being read measured and formatted again in its format as now known.
void LessonLayout::Restyle() {
    atSize_ = atSizeBefore_;
    smallest_ = smallestBefore_;
    for (size_t i = provisional_; i < measured_; ++i)
        Measure(i);
    if (provisional_ >= inserted_)
        return;
    QTextCursor cursor(doc_);
    cursor.beginEditBlock();
    QTextBlock block = doc_->findBlockByNumber(int(provisional_));
    for (size_t i = provisional_; i < inserted_ && block.isValid(); ++i, block = block.next()) {
        cursor.setPosition(block.position());
        cursor.setBlockFormat(BlockFormat(ParagraphOf(i), c_.blocks[i].start, Last(i), scale_));
    }
    cursor.endEditBlock();
}

const RtfParagraphStyle& LessonLayout::ParagraphOf(size_t block) const {
    return block < settled_ ? c_.paragraphs[c_.blocks[block].paragraph] : guess_;
}

LessonLayout::Progress LessonLayout::Step(qsizetype bytes, qsizetype characters) {
    const auto complete = [&] { return std::max(reader_.Settled(), reader_.Complete()); };
    if (!reader_.AtEnd() && measured_ >= complete() && (inserted_ == measured_ || tooTall_))
        reader_.ReadOn(bytes);
    if (learned_ < c_.fontNames.size()) {
        // A font table of thousands of names is sorted over several steps.
        const qsizetype names = std::min<qsizetype>(c_.fontNames.size() - learned_, 4096);
        FamilyNames::Get().Learn(c_.fontNames.mid(learned_, names));
        learned_ += names;
        return Progress::Reading;
    }
    settled_ = reader_.Settled();
    if (provisional_ < measured_) {
        const bool ended = provisional_ < settled_;
        const RtfParagraphStyle& now =
            ended ? c_.paragraphs[c_.blocks[provisional_].paragraph] : reader_.Provisional();
        if (now != guess_) {
            guess_ = now;
            Restyle();
        }
        if (ended)
            provisional_ = SIZE_MAX;
    }
    if (provisional_ == SIZE_MAX)
        guess_ = reader_.Provisional();
    // Measured a few pieces' worth at a time, or one paragraph of megabytes would be one step.
    qsizetype measuring = 0;
    for (const size_t end = complete();
         measured_ < end && measuring < std::max(bytes, 8 * characters); ++measured_) {
        for (const RtfRun& run : c_.blocks[measured_].runs)
            measuring += run.text.size() + 1;
        if (measured_ >= settled_ && provisional_ == SIZE_MAX) {
            provisional_ = measured_;
            atSizeBefore_ = atSize_;
            smallestBefore_ = smallest_;
        }
        Measure(measured_);
    }
    // A guess at a paragraph's format refuses nothing.
    if (smallest_ > HeightBudget && provisional_ == SIZE_MAX)
        return Progress::Refused;
    if (tooTall_) {
        if (!reader_.AtEnd() || measured_ < c_.blocks.size())
            return Progress::Reading;
        // The smaller type is found a trial at a time, one measure of the whole text a step.
        if (!NextTrial())
            return Progress::Reading;
        // What is in at its own size goes out: the whole comes in afresh in smaller type.
        tooTall_ = false;
        inserted_ = 0;
        styleFormats_.clear();
        formatIndex_.clear();
        formats_.clear();
        blockFormats_.clear();
    }
    size_t to = inserted_;
    for (qsizetype chars = 0; to < measured_ && (to == inserted_ || chars < characters); ++to)
        for (const RtfRun& run : c_.blocks[to].runs)
            chars += run.text.size() + 1;
    if (to > inserted_)
        Insert(std::exchange(inserted_, to), to);
    return reader_.AtEnd() && inserted_ == c_.blocks.size() ? Progress::Done : Progress::Reading;
}

// The format of a style, its type `scale` times the size asked for. Without kerning and
// ligatures, text of a script that needs no shaping (Latin, digits, signs) is laid out without
// the shaper, in half the time.
QTextCharFormat LessonLayout::CharFormat(int style, double scale) const {
    QTextCharFormat f;
    if (style < 0)
        return f;
    const RtfCharStyle& s = c_.styles[style];
    const FaceKey face = FaceOf(style, scale);
    if (!std::get<0>(face).isEmpty())
        f.setFontFamilies(QStringList{std::get<0>(face)});
    f.setFontPointSize(std::get<1>(face));
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontKerning(false);
    f.setFontStyleStrategy(QFont::PreferNoShaping);
    if (s.color > 0 && s.color < int(c_.colors.size()) && c_.colors[s.color].isValid())
        f.setForeground(c_.colors[s.color]);
    return f;
}

// What of a style decides its face: styles alike in it are measured as one.
LessonLayout::FaceKey LessonLayout::FaceOf(int style, double scale) const {
    if (style < 0)
        return {QString(), -1, false, false};
    const RtfCharStyle& s = c_.styles[style];
    const int font = s.font >= 0 ? s.font : c_.defaultFont;
    const auto name = c_.fonts.constFind(font);
    // No line taller than the box: 96 pixels to 72 points.
    const double points = std::clamp(s.halfPoints / 2.0, 1.0, std::max(1.0, box_.height() * 0.75));
    return {name == c_.fonts.constEnd() ? QString()
                                        : FamilyNames::Get().Shown(*name, s.bold, s.italic),
            std::max(1.0, points * scale), s.bold, s.italic};
}

// Each style's format, made once for each set of styles alike in their face, underline and
// colour: a lesson may have tens of thousands of styles that differ only in made-up font names.
int LessonLayout::FormatOf(int style) {
    if (styleFormats_.size() < c_.styles.size() + 1)
        styleFormats_.resize(c_.styles.size() + 1, -1);
    int& index = styleFormats_[style + 1];
    if (index < 0) {
        QRgb color = 0;
        bool colored = false, underline = false;
        if (style >= 0) {
            const RtfCharStyle& s = c_.styles[style];
            colored =
                s.color > 0 && s.color < int(c_.colors.size()) && c_.colors[s.color].isValid();
            color = colored ? c_.colors[s.color].rgba() : 0;
            underline = s.underline;
        }
        const auto [it, added] = formatIndex_.try_emplace(
            {FaceOf(style, scale_), underline, colored, color}, int(formats_.size()));
        if (added)
            formats_.push_back(CharFormat(style, scale_));
        index = it->second;
    }
    return index;
}

namespace {
// Twips to the document's pixels (15 to a pixel), within -limit..limit.
double Px(int twips, int limit, bool negative = false) {
    return std::clamp(twips / 15.0, negative ? -double(limit) : 0.0, double(limit));
}
} // namespace

// A paragraph laid out as several blocks keeps its indent and space before on its first block
// and its space after on its last.
LessonLayout::Margins LessonLayout::MarginsOf(const RtfParagraphStyle& s, bool first, bool last,
                                              double scale) const {
    return {Px(s.left, box_.width()), Px(s.right, box_.width()),
            first ? Px(s.first, box_.width(), true) : 0,
            first ? Px(s.before, box_.height()) * scale : 0,
            last ? Px(s.after, box_.height()) * scale : 0};
}

QTextBlockFormat LessonLayout::BlockFormat(const RtfParagraphStyle& s, BlockStart start, bool last,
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

QSizeF LessonLayout::PictureSize(const RtfPicture& picture, double scale) const {
    return (picture.size * scale).expandedTo(QSizeF(1, 1));
}

bool LessonLayout::Last(size_t block) const {
    return block + 1 == c_.blocks.size() || c_.blocks[block + 1].start == BlockStart::Paragraph;
}

// The largest type scale, up to 1, at which the text laid out RtfNarrowestWidth pixels wide
// stays within the height budget, once the whole is read and passes it at its own size.
bool LessonLayout::NextTrial() {
    const double height = Height(trial_);
    if (height <= HeightBudget) {
        scale_ = trial_;
        return true;
    }
    if (++trials_ >= 40) {
        scale_ = SmallestScale;
        return true;
    }
    trial_ *= std::clamp(0.9 * std::sqrt(HeightBudget / height), 0.1, 0.95);
    return false;
}

double LessonLayout::Height(double scale) {
    double height = 2 * doc_->documentMargin();
    for (size_t i = 0; i < c_.blocks.size(); ++i)
        height += BlockHeight(i, scale);
    return height;
}

// A bound on the height of a block laid out at the narrowest width, its type `scale` times the
// size asked for. Of two lines one after the other, the first ended where the next word (or, in a
// word longer than a line, the next letter) did not fit: together they hold more than a line's
// width less the widest letter. So a block of text W wide in all takes at most
// 2 W / (line - widest letter) + 1 lines, and no more than it has characters; each forced line
// break and picture adds its lines. No line is taller than the tallest face of its block and its
// tallest picture together.
double LessonLayout::BlockHeight(size_t i, double scale) {
    std::vector<FaceMetrics*>& styleFaces = faces_->styles[scale];
    styleFaces.resize(c_.styles.size() + 1, nullptr);
    const auto metrics = [&](int style) -> FaceMetrics& {
        FaceMetrics*& face = styleFaces[style + 1];
        if (!face) {
            FaceMetrics*& alike = faces_->alike[FaceOf(style, scale)];
            if (!alike) {
                const QFont font = CharFormat(style, scale).font().resolve(doc_->defaultFont());
                alike = &faces_->faces.try_emplace(font.key(), font).first->second;
            }
            face = alike;
        }
        return *face;
    };
    const RtfBlock& block = c_.blocks[i];
    const double margin = doc_->documentMargin();
    const Margins m =
        MarginsOf(ParagraphOf(i), block.start == BlockStart::Paragraph, Last(i), scale);
    const double line = RtfNarrowestWidth - 2 * margin - m.left - m.right - std::abs(m.indent);
    const FaceMetrics& start = metrics(block.style);
    double ascent = start.Ascent(), descent = start.Descent(), leading = start.Leading();
    double width = 0, widest = 0, pictureHeight = 0;
    qsizetype chars = 0, forced = 0;
    for (const RtfRun& run : block.runs) {
        if (run.picture >= 0) {
            ++chars;
            forced += 2;
            pictureHeight =
                std::max(pictureHeight, PictureSize(c_.pictures[run.picture], scale).height());
            continue;
        }
        FaceMetrics& face = metrics(run.style);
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
    const double wrapped = line > widest
                               ? std::min(double(chars), std::ceil(2 * width / (line - widest)))
                               : double(chars);
    const double lines = 1 + double(forced) + wrapped;
    // A picture stands on the line's base, its height all above it.
    const double lineHeight = std::ceil(ascent + descent + leading + pictureHeight) + 1;
    return lines * lineHeight + m.top + m.bottom;
}

void LessonLayout::Insert(size_t from, size_t to) {
    // Without undo steps and in one edit block: the document lays the piece out once. The first
    // piece clears the document in the same block, so that it is laid out afresh, a screen at
    // once and the rest a piece at a time while the window goes on answering.
    const bool undo = doc_->isUndoRedoEnabled();
    doc_->setUndoRedoEnabled(false);
    QTextCursor cursor(doc_);
    cursor.beginEditBlock();
    if (from == 0) {
        doc_->clear();
        started_ = true;
    } else {
        cursor.movePosition(QTextCursor::End);
    }
    for (size_t i = from; i < to; ++i) {
        const RtfBlock& block = c_.blocks[i];
        const bool last = Last(i);
        const RtfParagraphStyle& paragraph = ParagraphOf(i);
        auto [format, added] = blockFormats_.try_emplace({paragraph, block.start, last});
        if (added)
            format->second = BlockFormat(paragraph, block.start, last, scale_);
        if (i == 0)
            cursor.setBlockFormat(format->second);
        else
            cursor.insertBlock(format->second, formats_[FormatOf(block.style)]);
        // Runs of one format go in as one.
        QString text;
        int textFormat = -1;
        const auto flush = [&] {
            if (!text.isEmpty())
                cursor.insertText(std::exchange(text, QString()), formats_[textFormat]);
        };
        for (const RtfRun& run : block.runs) {
            if (run.picture < 0) {
                const int f = FormatOf(run.style);
                if (f != textFormat)
                    flush();
                textFormat = f;
                text += run.text;
                continue;
            }
            flush();
            const RtfPicture& picture = c_.pictures[run.picture];
            const QString name = "rtfpicture" + QString::number(run.picture + 1);
            doc_->addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
            QTextImageFormat f;
            f.setName(name);
            const QSizeF size = PictureSize(picture, scale_);
            f.setWidth(size.width());
            f.setHeight(size.height());
            cursor.insertImage(f);
        }
        flush();
    }
    cursor.endEditBlock();
    doc_->setUndoRedoEnabled(undo);
}

bool ReadRtf(QByteArrayView rtf, QTextDocument* document, QSize box) {
    if (!IsRtf(rtf))
        return false;
    LessonLayout layout(rtf, document, box);
    LessonLayout::Progress progress;
    while ((progress = layout.Step(rtf.size(), rtf.size())) == LessonLayout::Progress::Reading) {
    }
    return progress == LessonLayout::Progress::Done;
}

bool ShowRtf(QTextEdit& box, QByteArrayView rtf) {
    if (!IsRtf(rtf))
        return false;
    if (!box.findChild<QObject*>(WidthFloor::Name, Qt::FindDirectChildrenOnly))
        new WidthFloor(&box);
    // A lesson still being read gives way; the box comes back, if at all, to what it showed
    // before that one.
    QTextDocument* old = box.document();
    if (auto* reading = box.findChild<LessonShow*>(LessonShow::Name, Qt::FindDirectChildrenOnly)) {
        old = reading->TakeOld();
        delete reading;
    }
    (new LessonShow(box, rtf, old))->Run();
    return true;
}

bool ReadingRtf(const QTextEdit& box) {
    return box.findChild<LessonShow*>(LessonShow::Name, Qt::FindDirectChildrenOnly) != nullptr;
}

BlockStart StartOf(const QTextBlock& block) {
    return BlockStart(block.blockFormat().intProperty(StartProperty));
}
