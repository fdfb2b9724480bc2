#pragma once
// The Visual Basic shape and line controls that stand on a picture box: the cursor rectangle
// `nCursor`, the guide lines `vLine1` and `NoteLine`. They are child widgets painted above the
// picture's retained image, never into it, so that Cls does not wipe them and reading the image
// reads only the drawing. Like VB's light-weight controls they take no mouse input: clicks reach
// the picture box below.
#include <QWidget>

#include <cstdint>

// A rectangle outline; its Left, Top, Width and Height are the widget's geometry and the border
// lies inside them.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit ShapeControl(QWidget* parent);
    std::uint32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(std::uint32_t vbColor);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t borderColor_ = 0;
    int borderWidth_ = 1;
};

// A straight line between two points of its parent. The widget covers only the line's bounding
// box, so the rest of the picture stays plain.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void SetX1(int v) { SetEnds(v, y1_, x2_, y2_); }
    void SetY1(int v) { SetEnds(x1_, v, x2_, y2_); }
    void SetX2(int v) { SetEnds(x1_, y1_, v, y2_); }
    void SetY2(int v) { SetEnds(x1_, y1_, x2_, v); }
    void SetEnds(int x1, int y1, int x2, int y2);
    std::uint32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(std::uint32_t vbColor);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    std::uint32_t borderColor_ = 0;
    int borderWidth_ = 1;
};
