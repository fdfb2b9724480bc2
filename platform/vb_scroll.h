#pragma once
// A Visual Basic scroll bar over a QScrollBar (or any QAbstractSlider): Min, Max, Value,
// SmallChange, LargeChange, and the Change event. Change runs synchronously whenever Value
// changes, by code, by the user (also while dragging), or because setting Min or Max clamped it;
// setting Value to what it is runs nothing. A Change handler may set Value again (a redraw that
// scrolls); that runs Change once more, nested, and the last value set stands.
// Values outside Min..Max are clamped. Qt keeps Min <= Max: setting Max below Min moves Min too.
#include <QAbstractSlider>
#include <QObject>
#include <QScrollBar>
#include <QStyle>

#include <functional>

// The windows' scroll bar: a QScrollBar whose thumb, when it moves or changes its length, is
// painted again where it was and where it is, not the whole bar as Qt's own does. The groove is
// drawn alike all along the bar, so the rest keeps its pixels. The thumb is painted again too when
// its shade follows the pointer (hovered, pressed, released, left). A paint taller than a band of
// rows is made a band at a time (see paintEvent).
class ScrollBarWidget : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    bool event(QEvent* event) override;
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Part(QStyle::SubControl part) const;
    void UpdateThumb();
    QRect painted_;                                // where the last paint drew the thumb
    QStyle::SubControl hovered_ = QStyle::SC_None; // the part under the pointer, as Qt finds it
    QRect hoveredRect_;
};

class VbScrollBar : public QObject {
    Q_OBJECT
public:
    explicit VbScrollBar(QAbstractSlider* widget);

    int Min() const { return widget_->minimum(); }
    void SetMin(int value) { widget_->setMinimum(value); }
    int Max() const { return widget_->maximum(); }
    void SetMax(int value) { widget_->setMaximum(value); }
    int Value() const { return widget_->value(); }
    void SetValue(int value) { widget_->setValue(value); }
    int SmallChange() const { return widget_->singleStep(); }
    void SetSmallChange(int value) { widget_->setSingleStep(value); }
    int LargeChange() const { return widget_->pageStep(); }
    void SetLargeChange(int value) { widget_->setPageStep(value); }

    QAbstractSlider* Widget() const { return widget_; }
    std::function<void()> Change;

    // A focused VB scroll bar moves by the keyboard: the arrows by SmallChange, Page Up and Page
    // Down by LargeChange, Home and End to Min and Max. Qt's scroll bar takes no focus and no
    // such keys; this gives it both.
    void TakeKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractSlider* widget_;
    bool takesKeys_ = false;
};
