#pragma once
// Small pieces the practice windows share: designed twips to pixels, and the coloured step
// button of the drum machine.
#include <QAbstractButton>
#include <QColor>
#include <QRect>

class QLabel;
class QWidget;

// Designed sizes are in twips, 15 to a pixel.
int Px(int twips);
QRect TwipRect(int left, int top, int width, int height);

// A label of the window's designed look.
QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& place, bool bold = false);

// The white header band across the top of a tool window.
QWidget* NewHeaderBand(QWidget* parent, int width, int height);
// The band with a bold title label at its right.
QLabel* NewHeader(QWidget* parent, int width, int height, const QString& title);

// A flat button that shows only its background colour.
class ColourButton : public QAbstractButton {
public:
    explicit ColourButton(QWidget* parent);
    QColor Colour() const { return colour_; }
    void SetColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_ = Qt::white;
};
