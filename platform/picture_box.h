#pragma once
// A Visual Basic picture box with AutoRedraw: a widget over a QImage (Format_RGB32) that is its
// retained drawing. BitBlt and StretchBlt copy cells of another PictureBox (or of itself) in the
// two raster operations the program uses. Overlays (cursor shapes, lines, labels) are child
// widgets, which Qt paints above the image; they are never painted into it.
//
// The image has the widget's size: a resize keeps the drawing where the old and new sizes overlap
// and fills any new part with BackColor (also before the widget is shown, when Qt holds back the
// resize event). SetPicture replaces the image with a picture of any size (a sprite sheet may be
// larger than its hidden widget); it keeps that size until the widget is resized.
#include "platform/keys.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

// GDI's raster-operation codes.
enum RasterOp : std::uint32_t {
    SRCCOPY = 0x00CC0020,
    SRCAND = 0x008800C6,
};

// An area as a few rectangles that never overlap: a rectangle that touches one already held is
// merged with it, and past eight rectangles the one added joins the one that grows least.
class RectSet {
public:
    static constexpr int Most = 8;
    void Add(const QRect& area);
    // Adds the parts of the held rectangles that lie in `area`, moved by `dy` rows and clipped
    // to `area` again.
    void AddMoved(const QRect& area, int dy);
    void Clear() { count_ = 0; }
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    const QRect* begin() const { return rects_; }
    const QRect* end() const { return rects_ + count_; }

private:
    QRect rects_[Most];
    int count_ = 0;
};

// The window's buffer that a paint of `widget` under way goes straight into, when `device` (what
// the widget's paint is redirected to, with the widget's point p at p - offset) is that buffer
// and holds opaque 32-bit pixels one to one; else null, and a painter serves.
QImage* WindowBuffer(QWidget& widget, QPaintDevice* device);

struct PictureRunway; // rows for a picture that scrolls (picture_box.cpp)

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The VB colour value (&H00BBGGRR). Setting it clears the drawing, as in VB.
    std::uint32_t BackColor() const { return backColor_; }
    void SetBackColor(std::uint32_t vbColor);
    // Fills the whole image with BackColor.
    void Cls();
    // For a caller about to draw every pixel: a picture of a new size is not filled first, and
    // one whose pixels another image shares gets a buffer of its own without a copy. Until
    // drawn, its pixels are any earlier drawing's.
    void BeginOverwrite();
    // Changes whenever the image may have changed; never repeats, even across pictures.
    std::uint64_t Generation() const {
        Sync();
        return generation_;
    }

    // Copies the w x h cell at (sx, sy) of `source` to (x, y), clipped to both images. A width or
    // height <= 0 draws nothing. `source` may be this picture box (overlapping cells copy as if
    // through a temporary); a cell copied onto its own place changes nothing and only counts as
    // drawn (TakeDrawnArea).
    void BitBlt(int x, int y, int w, int h, const PictureBox& source, int sx, int sy,
                std::uint32_t rop = SRCCOPY);
    // Stretches the sw x sh cell at (sx, sy) of `source` onto dw x dh at (dx, dy), with our own
    // integer stretch: when enlarging, each target pixel takes the nearest source pixel; when
    // shrinking, the AND of the source pixels it covers (GDI's BLACKONWHITE). Any width or height
    // <= 0 draws nothing (no mirroring). Source pixels outside the source image are left out;
    // a target pixel that covers none is left as it is.
    void StretchBlt(int dx, int dy, int dw, int dh, const PictureBox& source, int sx, int sy,
                    int sw, int sh, std::uint32_t rop = SRCCOPY);
    // Until cleared (an empty rectangle), BitBlt, StretchBlt and FillRect change only the pixels
    // inside `area`, and those exactly as without it: a part of a drawing can be drawn again.
    void SetClip(const QRect& area) { clip_ = area; }

    // Simple drawing into the image, in VB colours.
    void PSet(int x, int y, std::uint32_t vbColor);
    void Line(int x1, int y1, int x2, int y2, std::uint32_t vbColor);
    void FillRect(int x, int y, int w, int h, std::uint32_t vbColor);

    // The VB colour at a pixel, or -1 outside the image (VB's Point).
    std::int64_t Point(int x, int y) const;
    QRgb PixelRgb(int x, int y) const; // 0 outside

    // Replaces the image (converted to Format_RGB32); with `resizeToFit` the widget takes its
    // size, like AutoSize.
    void SetPicture(const QImage& picture, bool resizeToFit = false);
    const QImage& Image() const {
        Sync();
        return image_;
    }
    // Direct access for drawing with QPainter; the whole image counts as changed.
    QImage& Image();

    // Everything drawn since the last call (a resize counts as the whole image), for a caller
    // that keeps track of what the image holds.
    RectSet TakeDrawnArea();
    // Moves the image's rows from `top` to `bottom` (exclusive) by `dy` rows, down when positive,
    // and what the screen shows of them with them (QWidget::scroll): only the rows that the move
    // uncovers are painted again. Those rows keep old pixels until drawn, and count as drawn
    // (TakeDrawnArea). Child widgets stay where they are.
    void ScrollRows(int top, int bottom, int dy);

    // Asks now for what changed to be shown (VB's Refresh): one paint at the next pass of the
    // event loop, of what was drawn. Changes not followed by a Refresh are asked for at the next
    // pass, then painted at the pass after it.
    void Refresh();

    // Whether Tab and Shift+Tab reach KeyDown instead of moving the focus.
    void SetTakesTab(bool takes) { takesTab_ = takes; }

    // Visual Basic events. Buttons: 1 left, 2 right, 4 middle; shift as in keys.h.
    std::function<void(int keyCode, int shift)> KeyDown;
    std::function<void(int keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift, int x, int y)> MouseDown;
    std::function<void(int button, int shift, int x, int y)> MouseMove;
    std::function<void(int button, int shift, int x, int y)> MouseUp;
    // The second press of a left double click runs only this, not MouseDown again, as in VB.
    std::function<void()> DblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Brings the image to the widget's size after a resize (see above). Every drawing call
    // makes this check, so only the change is out of line.
    void Sync() const {
        if (syncedSize_.width() != std::max(1, width()) ||
            syncedSize_.height() != std::max(1, height()))
            SyncToWidget();
    }
    void SyncToWidget() const;
    // Records a drawn area, to be painted at the next Flush.
    void Changed(const QRect& area);
    // Asks for what was drawn to be painted; `painting` is the region of a paint under way,
    // which shows what it covers.
    void Flush(const QRegion* painting);
    // Where BitBlt, StretchBlt and FillRect draw: the image, within clip_ when one is set.
    QRect DrawableArea() const { return clip_.isEmpty() ? image_.rect() : clip_ & image_.rect(); }
    mutable QImage image_;
    QRect clip_;
    std::shared_ptr<PictureRunway> runway_; // the image's rows, once scrolled
    RectSet pending_;
    mutable RectSet drawn_; // drawn since the last TakeDrawnArea
    bool flushPosted_ = false;
    mutable std::uint64_t generation_; // changes whenever the image may have changed
    mutable QSize syncedSize_;
    mutable bool resizeTaken_ = false;     // TakeDrawnArea has counted the resize not yet made
    std::uint32_t backColor_ = 0x8000000F; // vbButtonFace, VB's default
    bool takesTab_ = false;
};
