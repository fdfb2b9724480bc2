#include "platform/picture_box.h"

#include "platform/large_block.h"
#include "platform/vb_color.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {
// Copies or ANDs a w x h block of pixels. Format_RGB32 pixels are opaque, so a copy is a plain
// row copy.
__attribute__((target_clones("avx2", "default"))) void BlitRows(const QRgb* in, qsizetype inStride,
                                                                QRgb* out, qsizetype outStride,
                                                                int w, int h, std::uint32_t rop) {
    for (int row = 0; row < h; ++row, in += inStride, out += outStride) {
        if (rop == SRCAND)
            for (int col = 0; col < w; ++col)
                out[col] = (out[col] & in[col]) | 0xFF000000u;
        else
            std::memcpy(out, in, std::size_t(w) * sizeof(QRgb));
    }
}

// Fills a w x h block of pixels (a clear below the staves is most of the picture).
__attribute__((target_clones("avx2", "default"))) void FillRows(QRgb* out, qsizetype stride, int w,
                                                                int h, QRgb color) {
    for (int row = 0; row < h; ++row, out += stride)
        std::fill(out, out + w, color);
}

// A picture of `size` whose pixels are not yet set; a large one in a block of fresh memory
// (huge pages where the system offers them), which the start-up pays for each picture it sizes.
QImage NewPicture(QSize size) {
    const qsizetype rowBytes = qsizetype(size.width()) * qsizetype(sizeof(QRgb));
    const std::size_t bytes = std::size_t(rowBytes) * std::size_t(std::max(0, size.height()));
    if (bytes < LargeBlock::MappedFrom)
        return QImage(size, QImage::Format_RGB32);
    auto block = std::make_unique<LargeBlock>(bytes);
    if (!block->Data())
        return QImage(size, QImage::Format_RGB32);
    uchar* pixels = static_cast<uchar*>(block->Data());
    // The image owns the block from here.
    return QImage(
        pixels, size.width(), size.height(), rowBytes, QImage::Format_RGB32,
        [](void* owned) { delete static_cast<LargeBlock*>(owned); }, block.release());
}

} // namespace

// Rows for a picture that scrolls, three times its height: the picture lies in the middle, and a
// scroll moves where the picture starts on them instead of moving its pixels. Each picture on
// them holds a share, so that they live as long as any does.
struct PictureRunway {
    LargeBlock block;
    uchar* base = nullptr;
    int rows = 0;
    qsizetype stride = 0;

    // The row on which `picture` starts, or -1 when its pixels lie elsewhere.
    int StartOf(const QImage& picture) const {
        const uchar* bits = picture.constBits();
        if (picture.bytesPerLine() != stride || bits < base || bits >= base + rows * stride)
            return -1;
        const int start = int((bits - base) / stride);
        return start + picture.height() <= rows ? start : -1;
    }
};

namespace {
QImage PictureOn(const std::shared_ptr<PictureRunway>& runway, int start, int width, int height) {
    return QImage(
        runway->base + start * runway->stride, width, height, runway->stride, QImage::Format_RGB32,
        [](void* share) { delete static_cast<std::shared_ptr<PictureRunway>*>(share); },
        new std::shared_ptr<PictureRunway>(runway));
}

// Moves the rows [top, bottom) of `picture` by `dy`; the rows uncovered keep any pixels. The
// whole of a picture held nowhere else moves on its runway, which it gets at its first scroll.
void MoveRows(QImage& picture, std::shared_ptr<PictureRunway>& runway, int top, int bottom,
              int dy) {
    const int W = picture.width(), H = picture.height();
    const int kept = bottom - top - std::abs(dy);
    const int from = dy > 0 ? top : top - dy; // the first row that stays in view
    const qsizetype stride = picture.bytesPerLine();
    const std::size_t keptBytes = std::size_t(kept * stride);
    if (top != 0 || bottom != H || !picture.isDetached()) {
        uchar* bits = picture.bits();
        std::memmove(bits + (from + dy) * stride, bits + from * stride, keptBytes);
        return;
    }
    int start = runway ? runway->StartOf(picture) : -1;
    if (start >= 0 && start - dy >= 0 && start - dy + H <= runway->rows) {
        picture = PictureOn(runway, start - dy, W, H);
        return;
    }
    // Off the runway's end, or not on one: the rows that stay go to its middle.
    const int middle = H;
    if (start < 0) {
        auto fresh = std::make_shared<PictureRunway>();
        fresh->stride = stride;
        fresh->rows = 3 * H;
        fresh->block = LargeBlock(std::size_t(fresh->rows * stride));
        fresh->base = static_cast<uchar*>(fresh->block.Data());
        if (!fresh->base) {
            uchar* bits = picture.bits();
            std::memmove(bits + (from + dy) * stride, bits + from * stride, keptBytes);
            return;
        }
        std::memcpy(fresh->base + (middle + from + dy) * stride,
                    picture.constBits() + from * stride, keptBytes);
        runway = std::move(fresh);
    } else {
        std::memmove(runway->base + (middle + from + dy) * stride,
                     runway->base + (start + from) * stride, keptBytes);
    }
    picture = PictureOn(runway, middle, W, H);
}

// Every change to any picture gets a number never used before, so that a stretched cell can be
// kept for as long as its source picture is unchanged (a picture freed and another made at the
// same address never shares a number).
std::uint64_t NextGeneration() {
    static std::uint64_t last = 0;
    return ++last;
}

int VbButtons(Qt::MouseButtons buttons) {
    int result = 0;
    if (buttons & Qt::LeftButton)
        result |= 1;
    if (buttons & Qt::RightButton)
        result |= 2;
    if (buttons & Qt::MiddleButton)
        result |= 4;
    return result;
}

// The source range [first, last) that target index i of n covers in a span of m source pixels.
inline void Covered(int i, int n, int m, int& first, int& last) {
    if (m <= n) { // enlarging (or 1:1): the nearest pixel, by the target pixel's centre
        first = int((2LL * i + 1) * m / (2LL * n));
        last = first + 1;
    } else { // shrinking: every pixel the target pixel covers
        first = int(1LL * i * m / n);
        last = int(1LL * (i + 1) * m / n);
    }
}
} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), generation_(NextGeneration()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(VbColorRgb(backColor_));
    // The image takes the widget's size at its first use: a new window's default size would
    // cost a fill of pixels that a resize then throws away.
}

void PictureBox::SetBackColor(std::uint32_t vbColor) {
    backColor_ = vbColor;
    Cls();
}

void PictureBox::Cls() {
    BeginOverwrite();
    image_.fill(VbColorRgb(backColor_));
    Changed(image_.rect());
}

void PictureBox::BeginOverwrite() {
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    if (syncedSize_ != wanted && image_.size() != wanted) {
        // A new size: nothing of the old drawing is kept, nor filled in first.
        syncedSize_ = wanted;
        generation_ = NextGeneration();
        if (!std::exchange(resizeTaken_, false)) {
            drawn_.Clear();
            drawn_.Add(QRect(QPoint(0, 0), wanted));
        }
        image_ = NewPicture(wanted);
        return;
    }
    Sync();
    if (!image_.isDetached())
        image_ = NewPicture(image_.size());
}

namespace {
inline bool Touch(const QRect& a, const QRect& b) {
    return a.left() <= b.right() + 1 && b.left() <= a.right() + 1 && a.top() <= b.bottom() + 1 &&
           b.top() <= a.bottom() + 1;
}
inline bool Holds(const QRect& outer, const QRect& inner) {
    return outer.left() <= inner.left() && inner.right() <= outer.right() &&
           outer.top() <= inner.top() && inner.bottom() <= outer.bottom();
}
// By hand: QRect's union is out of line, and this runs for every drawing call.
inline QRect Bounds(const QRect& a, const QRect& b) {
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}
inline qint64 AreaOf(const QRect& r) {
    return qint64(r.width()) * r.height();
}
} // namespace

void RectSet::Add(const QRect& area) {
    if (area.isEmpty())
        return;
    for (int i = 0; i < count_; ++i)
        if (Holds(rects_[i], area))
            return;
    QRect grown = area;
    for (int i = 0; i < count_;) {
        if (Touch(rects_[i], grown)) {
            grown = Bounds(grown, rects_[i]);
            rects_[i] = rects_[--count_];
            i = 0; // the grown rectangle may touch one passed over
        } else {
            ++i;
        }
    }
    if (count_ < Most) {
        rects_[count_++] = grown;
        return;
    }
    int best = 0;
    qint64 least = 0;
    for (int i = 0; i < count_; ++i) {
        const qint64 growth = AreaOf(Bounds(rects_[i], grown)) - AreaOf(rects_[i]);
        if (i == 0 || growth < least) {
            best = i;
            least = growth;
        }
    }
    grown = Bounds(grown, rects_[best]);
    rects_[best] = rects_[--count_];
    Add(grown);
}

void RectSet::AddMoved(const QRect& area, int dy) {
    QRect moved[Most];
    int n = 0;
    for (const QRect& r : *this)
        if (const QRect part = (r & area).translated(0, dy) & area; !part.isEmpty())
            moved[n++] = part;
    for (int i = 0; i < n; ++i)
        Add(moved[i]);
}

void PictureBox::Changed(const QRect& area) {
    generation_ = NextGeneration();
    pending_.Add(area);
    drawn_.Add(area);
    // A hidden picture keeps its changes for the paint that shows it.
    if (flushPosted_ || !isVisible())
        return;
    flushPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            flushPosted_ = false;
            if (isVisible())
                Flush(nullptr);
        },
        Qt::QueuedConnection);
}

void PictureBox::Flush(const QRegion* painting) {
    // A paint under way shows what it covers.
    for (const QRect& area : std::exchange(pending_, RectSet()))
        if (!painting || !painting->contains(area))
            update(area & image_.rect());
}

void PictureBox::SyncToWidget() const {
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    syncedSize_ = wanted;
    const bool taken = std::exchange(resizeTaken_, false);
    if (image_.size() == wanted)
        return;
    generation_ = NextGeneration();
    if (!taken) {
        drawn_.Clear();
        drawn_.Add(QRect(QPoint(0, 0), wanted));
    }
    QImage resized = NewPicture(wanted);
    resized.fill(VbColorRgb(backColor_));
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = std::move(resized);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    // The resize held back until a show is met at the next use, as every resize while hidden:
    // a window maximized as it shows sizes its pictures once.
    if (isVisible())
        Sync();
    QWidget::resizeEvent(event);
}

void PictureBox::BitBlt(int x, int y, int w, int h, const PictureBox& source, int sx, int sy,
                        std::uint32_t rop) {
    if (w <= 0 || h <= 0)
        return;
    Sync();
    source.Sync();
    const QImage& src = source.image_;
    // Clip to the source, then to the target, moving both origins together.
    auto clip = [](int& a, int& b, int& len, int limitA, int limitB) {
        if (a < 0) {
            b -= a;
            len += a;
            a = 0;
        }
        if (b < 0) {
            a -= b;
            len += b;
            b = 0;
        }
        len = std::min({len, limitA - a, limitB - b});
    };
    const QRect drawable = DrawableArea();
    int cx = x - drawable.left(), cy = y - drawable.top();
    clip(sx, cx, w, src.width(), drawable.width());
    clip(sy, cy, h, src.height(), drawable.height());
    if (w <= 0 || h <= 0)
        return;
    x = cx + drawable.left();
    y = cy + drawable.top();
    if (&source == this && sx == x && sy == y) {
        // A cell copied or ANDed onto itself keeps its pixels: it only counts as drawn.
        drawn_.Add(QRect(x, y, w, h));
        return;
    }
    // Source may be this image: then take a copy of the cell first.
    QImage cell;
    const QRgb* in = nullptr;
    qsizetype inStride = 0;
    if (&source == this) {
        cell = src.copy(sx, sy, w, h);
        in = reinterpret_cast<const QRgb*>(cell.constBits());
        inStride = cell.bytesPerLine() / qsizetype(sizeof(QRgb));
    } else {
        inStride = src.bytesPerLine() / qsizetype(sizeof(QRgb));
        in = reinterpret_cast<const QRgb*>(src.constBits()) + sy * inStride + sx;
    }
    const qsizetype outStride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* out = reinterpret_cast<QRgb*>(image_.bits()) + y * outStride + x;
    BlitRows(in, inStride, out, outStride, w, h, rop);
    Changed(QRect(x, y, w, h));
}

namespace {
// Target columns [start, start + count) of a stretch. With step 0 each takes the AND of source
// columns [first, last); with step 1 target column start + i takes source column first + i. An
// empty source range leaves its target columns as they are.
struct StretchRun {
    int start, count, first, last, step;
};

// The stretch's scratch rows, kept between calls so that no call allocates once they have grown.
std::vector<StretchRun>& RunScratch() {
    static std::vector<StretchRun> runs;
    return runs;
}
std::vector<QRgb>& MergedScratch() {
    static std::vector<QRgb> merged;
    return merged;
}

void AddColumn(std::vector<StretchRun>& runs, int x, int first, int last) {
    if (!runs.empty()) {
        StretchRun& back = runs.back();
        if (back.start + back.count == x) {
            if (back.step == 0 && back.first == first && back.last == last) {
                ++back.count;
                return;
            }
            const bool single = last - first == 1;
            if (single && back.step == 1 && back.first + back.count == first) {
                ++back.count;
                return;
            }
            if (single && back.step == 0 && back.count == 1 && back.last - back.first == 1 &&
                back.first + 1 == first) {
                back.step = 1;
                back.count = 2;
                return;
            }
        }
    }
    runs.push_back({x, 1, first, last, 0});
}
} // namespace

namespace {
// Stretches the sw x sh cell at (sx, sy) of `src` onto the target rows [y0, y1) and columns
// [x0, x1) of a dw x dh stretch placed at (dx, dy) in `outBits`.
__attribute__((target_clones("avx2", "default"))) void
StretchRows(const QImage& src, int sx, int sy, int sw, int sh, QRgb* outBits, qsizetype outStride,
            int dx, int dy, int dw, int dh, int x0, int x1, int y0, int y1, std::uint32_t rop) {
    // The source columns of the target columns, as runs, worked out once for all rows.
    std::vector<StretchRun>& runs = RunScratch();
    runs.clear();
    bool everyColumnCovered = true;
    for (int x = x0; x < x1; ++x) {
        int c0, c1;
        Covered(x - dx, dw, sw, c0, c1);
        const int first = std::max(sx + c0, 0), last = std::min(sx + c1, src.width());
        everyColumnCovered = everyColumnCovered && first < last;
        AddColumn(runs, x, first, last);
    }
    const qsizetype inStride = src.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb* inBits = reinterpret_cast<const QRgb*>(src.constBits());
    std::vector<QRgb>& merged = MergedScratch();
    const QRgb* lastRow = nullptr; // the target row drawn from the same source rows as this one
    int lastR0 = -1, lastR1 = -1;
    for (int y = y0; y < y1; ++y) {
        int r0, r1;
        Covered(y - dy, dh, sh, r0, r1);
        r0 = std::max(sy + r0, 0);
        r1 = std::min(sy + r1, src.height());
        if (r0 >= r1)
            continue;
        QRgb* out = outBits + y * outStride;
        // An enlarged row repeats the one above it: a plain copy of the whole row.
        if (rop == SRCCOPY && everyColumnCovered && lastRow && r0 == lastR0 && r1 == lastR1) {
            std::memcpy(out + x0, lastRow + x0, std::size_t(x1 - x0) * sizeof(QRgb));
            lastRow = out;
            continue;
        }
        const QRgb* line = inBits + r0 * inStride;
        // When a target row covers several source rows, they are ANDed into one row first.
        if (r1 - r0 > 1) {
            merged.assign(line, line + src.width());
            for (int r = r0 + 1; r < r1; ++r) {
                const QRgb* in = inBits + r * inStride;
                for (int c = 0; c < src.width(); ++c)
                    merged[std::size_t(c)] &= in[c];
            }
            line = merged.data();
        }
        for (const StretchRun& run : runs) {
            if (run.first >= run.last)
                continue;
            QRgb* to = out + run.start;
            if (run.step == 1) {
                const QRgb* from = line + run.first;
                if (rop == SRCAND)
                    for (int i = 0; i < run.count; ++i)
                        to[i] = (to[i] & from[i]) | 0xFF000000u;
                else
                    for (int i = 0; i < run.count; ++i)
                        to[i] = from[i] | 0xFF000000u;
                continue;
            }
            QRgb value = line[run.first];
            for (int c = run.first + 1; c < run.last; ++c)
                value &= line[c];
            if (rop == SRCAND)
                for (int i = 0; i < run.count; ++i)
                    to[i] = (to[i] & value) | 0xFF000000u;
            else
                std::fill(to, to + run.count, value | 0xFF000000u);
        }
        lastRow = out;
        lastR0 = r0;
        lastR1 = r1;
    }
}

// Stretched cells of unchanged pictures (the sprite sheet's staff lines and technique glyphs are
// stretched to the same few sizes on every redraw), kept within a pixel budget.
struct StretchedCell {
    const void* source;
    std::uint64_t generation;
    int sx, sy, sw, sh, dw, dh;
    QImage pixels;
    std::uint64_t lastUse;
};

const QImage& Stretched(const QImage& src, const void* source, std::uint64_t generation, int sx,
                        int sy, int sw, int sh, int dw, int dh) {
    static std::vector<StretchedCell> cells;
    static std::uint64_t uses = 0;
    ++uses;
    for (StretchedCell& c : cells)
        if (c.source == source && c.generation == generation && c.sx == sx && c.sy == sy &&
            c.sw == sw && c.sh == sh && c.dw == dw && c.dh == dh) {
            c.lastUse = uses;
            return c.pixels;
        }
    constexpr std::size_t MaxCells = 64;
    constexpr qsizetype MaxPixels = 4 << 20;
    qsizetype held = qsizetype(dw) * dh;
    for (const StretchedCell& c : cells)
        held += c.pixels.width() * qsizetype(c.pixels.height());
    while (!cells.empty() && (cells.size() >= MaxCells || held > MaxPixels)) {
        auto oldest =
            std::min_element(cells.begin(), cells.end(),
                             [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        held -= oldest->pixels.width() * qsizetype(oldest->pixels.height());
        cells.erase(oldest);
    }
    QImage pixels(dw, dh, QImage::Format_RGB32);
    StretchRows(src, sx, sy, sw, sh, reinterpret_cast<QRgb*>(pixels.bits()),
                pixels.bytesPerLine() / qsizetype(sizeof(QRgb)), 0, 0, dw, dh, 0, dw, 0, dh,
                SRCCOPY);
    cells.push_back({source, generation, sx, sy, sw, sh, dw, dh, std::move(pixels), uses});
    return cells.back().pixels;
}
} // namespace

void PictureBox::StretchBlt(int dx, int dy, int dw, int dh, const PictureBox& source, int sx,
                            int sy, int sw, int sh, std::uint32_t rop) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    Sync();
    source.Sync();
    const QRect drawable = DrawableArea();
    const int x0 = std::max(drawable.left(), dx), x1 = std::min(drawable.right() + 1, dx + dw);
    const int y0 = std::max(drawable.top(), dy), y1 = std::min(drawable.bottom() + 1, dy + dh);
    if (x0 >= x1 || y0 >= y1)
        return;
    const qsizetype outStride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* outBits = reinterpret_cast<QRgb*>(image_.bits());
    const QImage& src = source.image_;
    const bool inside = sx >= 0 && sy >= 0 && sx + sw <= src.width() && sy + sh <= src.height();
    // A cell wholly inside another picture, stretched to at most a screen's worth of pixels,
    // is kept and copied; anything else is stretched afresh.
    if (&source != this && inside && qsizetype(dw) * dh <= (1 << 20)) {
        const QImage& cell = Stretched(src, &source, source.generation_, sx, sy, sw, sh, dw, dh);
        const qsizetype cellStride = cell.bytesPerLine() / qsizetype(sizeof(QRgb));
        const QRgb* in =
            reinterpret_cast<const QRgb*>(cell.constBits()) + (y0 - dy) * cellStride + (x0 - dx);
        BlitRows(in, cellStride, outBits + y0 * outStride + x0, outStride, x1 - x0, y1 - y0, rop);
    } else if (&source == this) {
        const QImage selfCopy = image_.copy();
        outBits = reinterpret_cast<QRgb*>(image_.bits());
        StretchRows(selfCopy, sx, sy, sw, sh, outBits, outStride, dx, dy, dw, dh, x0, x1, y0, y1,
                    rop);
    } else {
        StretchRows(src, sx, sy, sw, sh, outBits, outStride, dx, dy, dw, dh, x0, x1, y0, y1, rop);
    }
    Changed(QRect(x0, y0, x1 - x0, y1 - y0));
}

void PictureBox::PSet(int x, int y, std::uint32_t vbColor) {
    Sync();
    if (!image_.rect().contains(x, y))
        return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = VbColorRgb(vbColor);
    Changed(QRect(x, y, 1, 1));
}

void PictureBox::Line(int x1, int y1, int x2, int y2, std::uint32_t vbColor) {
    Sync();
    QPainter painter(&image_);
    painter.setPen(VbColor(vbColor));
    painter.drawLine(x1, y1, x2, y2);
    painter.end();
    Changed(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1));
}

void PictureBox::FillRect(int x, int y, int w, int h, std::uint32_t vbColor) {
    if (w <= 0 || h <= 0)
        return;
    Sync();
    const QRect area = QRect(x, y, w, h) & DrawableArea();
    if (area.isEmpty())
        return;
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    FillRows(reinterpret_cast<QRgb*>(image_.bits()) + area.top() * stride + area.left(), stride,
             area.width(), area.height(), VbColorRgb(vbColor));
    Changed(area);
}

std::int64_t PictureBox::Point(int x, int y) const {
    Sync();
    if (!image_.rect().contains(x, y))
        return -1;
    return ToVbColor(PixelRgb(x, y));
}

QRgb PictureBox::PixelRgb(int x, int y) const {
    Sync();
    if (!image_.rect().contains(x, y))
        return 0;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
}

void PictureBox::SetPicture(const QImage& picture, bool resizeToFit) {
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    if (image_.isNull()) {
        image_ = QImage(1, 1, QImage::Format_RGB32);
        image_.fill(VbColorRgb(backColor_));
    }
    if (resizeToFit)
        resize(image_.size());
    syncedSize_ = QSize(std::max(1, width()), std::max(1, height()));
    resizeTaken_ = false;
    Changed(image_.rect());
}

QImage& PictureBox::Image() {
    Sync();
    // The caller may draw anywhere in it.
    Changed(image_.rect());
    return image_;
}

RectSet PictureBox::TakeDrawnArea() {
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    if (syncedSize_ != wanted && image_.size() != wanted) {
        // The resize counts as the whole image; the image takes the size at its next use, so
        // that a caller about to draw every pixel (BeginOverwrite) has none filled first.
        resizeTaken_ = true;
        drawn_.Clear();
        RectSet drawn;
        drawn.Add(QRect(QPoint(0, 0), wanted));
        return drawn;
    }
    Sync();
    RectSet drawn;
    for (const QRect& r : drawn_)
        drawn.Add(r & image_.rect());
    drawn_.Clear();
    return drawn;
}

void PictureBox::ScrollRows(int top, int bottom, int dy) {
    Sync();
    top = std::max(top, 0);
    bottom = std::min(bottom, image_.height());
    const int kept = bottom - top - std::abs(dy);
    if (dy == 0 || kept <= 0)
        return;
    generation_ = NextGeneration();
    const QRect area(0, top, image_.width(), bottom - top);
    MoveRows(image_, runway_, top, bottom, dy);
    drawn_.AddMoved(area, dy);
    const QRect uncovered =
        dy > 0 ? QRect(0, top, area.width(), dy) : QRect(0, bottom + dy, area.width(), -dy);
    drawn_.Add(uncovered);
    pending_.AddMoved(area, dy); // what was waiting to be shown moved with the pixels
    if (!isVisible())
        return;
    QWidget::scroll(0, dy, area);
    // The move took the children's pixels along, but not the children: they are painted again
    // where they stand and where their pixels went.
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget && !widget->isWindow() && widget->isVisible()) {
            const QRect place = widget->geometry();
            if (place.intersects(area))
                widget->update();
            update(place.translated(0, dy) & area);
        }
}

void PictureBox::Refresh() {
    if (isVisible())
        Flush(nullptr);
}

QImage* WindowBuffer(QWidget& widget, QPaintDevice* device) {
    QBackingStore* store = widget.backingStore();
    if (!device || !store || device != store->paintDevice() ||
        device->devType() != QInternal::Image)
        return nullptr;
    auto* buffer = static_cast<QImage*>(device);
    const QImage::Format f = buffer->format();
    const bool plain = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied;
    return plain && buffer->isDetached() && buffer->devicePixelRatio() == 1.0 ? buffer : nullptr;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    Sync();
    // A paint into the window shows what it covers; a grab or a render elsewhere does not reach
    // the screen.
    const QRegion painting = event->region();
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    QBackingStore* store = backingStore();
    Flush(device && store && device == store->paintDevice() ? &painting : nullptr);
    // Into the window's buffer the paint is a copy of rows. A painter clipped to a region of
    // several rectangles (the rows a scroll uncovers, and the places of the widgets over the
    // picture) blends span by span, and hands larger areas to Qt's threads.
    if (QImage* buffer = WindowBuffer(*this, device)) {
        const QRect within = rect() & image_.rect() & buffer->rect().translated(offset);
        for (const QRect& part : painting) {
            const QRect area = part & within;
            const std::size_t rowBytes = std::size_t(std::max(0, area.width())) * sizeof(QRgb);
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::memcpy(buffer->scanLine(y - offset.y()) +
                                std::size_t(area.left() - offset.x()) * sizeof(QRgb),
                            image_.constScanLine(y) + std::size_t(area.left()) * sizeof(QRgb),
                            rowBytes);
        }
        return;
    }
    QPainter painter(this);
    for (const QRect& area : painting)
        painter.drawImage(area.topLeft(), image_, area);
}

bool PictureBox::event(QEvent* event) {
    if (takesTab_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (!KeyDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    const VirtualKey key = TranslateKey(*event);
    KeyDown(key.code, key.shift);
}

void PictureBox::keyReleaseEvent(QKeyEvent* event) {
    if (!KeyUp) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    const VirtualKey key = TranslateKey(*event);
    KeyUp(key.code, key.shift);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (MouseDown) {
        const QPoint p = event->position().toPoint();
        MouseDown(VbButtons(event->button()), VbShiftOf(event->modifiers()), p.x(), p.y());
    } else {
        QWidget::mousePressEvent(event);
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    if (DblClick)
        DblClick();
    else if (!MouseDown)
        QWidget::mouseDoubleClickEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (MouseMove) {
        const QPoint p = event->position().toPoint();
        MouseMove(VbButtons(event->buttons()), VbShiftOf(event->modifiers()), p.x(), p.y());
    } else {
        QWidget::mouseMoveEvent(event);
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (MouseUp) {
        const QPoint p = event->position().toPoint();
        MouseUp(VbButtons(event->button()), VbShiftOf(event->modifiers()), p.x(), p.y());
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}
