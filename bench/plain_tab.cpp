// A stand-in for qf300 in the outside benchmarks (outside.sh): the plain Qt Widgets way of doing
// what those cases ask of qf300's tablature view, so that qf300 can be set beside the simplest
// Qt program that does the same, and not only beside a bare scroll.
// A maximized window shows a view of 100-row staves, six strings of fret numbers in 32
// columns, a cursor cell and a line of text over the view; a QScrollBar at its right holds the
// top staff. Painting is plain QPainter: a fill, the staff lines and one pre-drawn image per
// fret number, for what the paint event asks.
//   - the arrows and the thumb of the scroll bar scroll the view with QWidget::scroll;
//   - Right moves the cursor to the next column, and from column 31 of the last staff in view
//     to the next staff, which the view scrolls to;
//   - a digit writes that fret at the cursor;
//   - Shift+F7 moves every note from the cursor on one column later (into the next staff at
//     the end of one) and Shift+F9 moves them back: every staff in view changes.
// It links QtWidgets only; its arguments (qf300's document) are not read.
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <vector>

namespace {
constexpr int Staves = 100, Columns = 32, Strings = 6, Band = 100, Frets = 25;
constexpr int FirstLine = 25, LineGap = 10, Left = 22;
const QColor Back(255, 254, 242);

class View : public QWidget {
public:
    View() : frets_(std::size_t(Staves * Columns * Strings)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        for (std::size_t i = 0; i < frets_.size(); ++i)
            frets_[i] = int((i / Strings + i % Strings) % Frets);
        for (int fret = 0; fret < Frets; ++fret) {
            QImage glyph(GlyphWidth, GlyphHeight, QImage::Format_RGB32);
            glyph.fill(Back);
            QPainter painter(&glyph);
            QFont font = painter.font();
            font.setPixelSize(GlyphHeight);
            painter.setFont(font);
            painter.drawText(glyph.rect(), Qt::AlignCenter, QString::number(fret));
            glyphs_.push_back(glyph);
        }
        status_ = new QLabel(this);
        status_->move(4, 2);
        status_->setForegroundRole(QPalette::Highlight);
    }
    void SetBar(QScrollBar* bar) {
        bar_ = bar;
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
            const int dy = (top_ - value) * Band;
            top_ = value;
            if (dy != 0)
                scroll(0, dy);
            Status();
        });
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        visible_ = std::max(1, height() / Band);
        bar_->setRange(0, Staves - visible_);
        bar_->setPageStep(visible_);
        Status();
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& area : event->region()) {
            painter.fillRect(area, Back);
            painter.setClipRect(area);
            for (int row = area.top() / Band; row * Band <= area.bottom(); ++row) {
                const int staff = top_ + row;
                if (staff >= Staves)
                    break;
                const int y0 = row * Band;
                painter.setPen(QColor(128, 128, 128));
                for (int s = 0; s < Strings; ++s)
                    painter.drawLine(Left - 6, y0 + FirstLine + LineGap * s, width() - 10,
                                     y0 + FirstLine + LineGap * s);
                for (int c = 0; c < Columns; ++c)
                    for (int s = 0; s < Strings; ++s) {
                        const QRect cell = Cell(staff, c, s);
                        if (cell.intersects(area))
                            painter.drawImage(cell.topLeft(),
                                              glyphs_[std::size_t(At(staff, c, s))]);
                    }
            }
            const QRect cursor = Cell(cursor_ / Columns, cursor_ % Columns, 0);
            if (cursor.intersects(area)) {
                painter.setPen(Qt::blue);
                painter.drawRect(cursor.adjusted(-1, -1, 0, 0));
            }
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const int at = cursor_ * Strings;
        if (key == Qt::Key_Right && cursor_ + 1 < Staves * Columns) {
            update(Cell(cursor_ / Columns, cursor_ % Columns, 0).adjusted(-1, -1, 1, 1));
            ++cursor_;
            const int staff = cursor_ / Columns;
            if (staff >= top_ + visible_)
                bar_->setValue(staff - visible_ + 1);
            update(Cell(staff, cursor_ % Columns, 0).adjusted(-1, -1, 1, 1));
            Status();
        } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            frets_[std::size_t(at)] = key - Qt::Key_0;
            update(Cell(cursor_ / Columns, cursor_ % Columns, 0));
        } else if ((key == Qt::Key_F7 || key == Qt::Key_F9) &&
                   (event->modifiers() & Qt::ShiftModifier)) {
            if (key == Qt::Key_F7) {
                frets_.insert(frets_.begin() + at, Strings, 0);
                frets_.resize(frets_.size() - Strings);
            } else {
                frets_.erase(frets_.begin() + at, frets_.begin() + at + Strings);
                frets_.insert(frets_.end(), Strings, 0);
            }
            const int row = cursor_ / Columns - top_;
            update(QRect(0, row * Band, width(), height() - row * Band));
        } else {
            QWidget::keyPressEvent(event);
        }
    }

private:
    static constexpr int GlyphWidth = 14, GlyphHeight = 9;
    int At(int staff, int column, int string) const {
        return frets_[std::size_t((staff * Columns + column) * Strings + string)];
    }
    QRect Cell(int staff, int column, int string) const {
        const int spacing = (width() - Left - 20) / Columns;
        return QRect(Left + column * spacing,
                     (staff - top_) * Band + FirstLine + LineGap * string - GlyphHeight / 2,
                     GlyphWidth, GlyphHeight);
    }
    void Status() {
        status_->setText(QStringLiteral("Staff %1 of %2, column %3")
                             .arg(cursor_ / Columns + 1)
                             .arg(Staves)
                             .arg(cursor_ % Columns + 1));
        status_->adjustSize();
    }
    std::vector<int> frets_; // by staff, column and string
    std::vector<QImage> glyphs_;
    QScrollBar* bar_ = nullptr;
    QLabel* status_ = nullptr;
    int top_ = 0, visible_ = 1, cursor_ = 0;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Plain tablature");
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* view = new View;
    auto* bar = new QScrollBar(Qt::Vertical);
    view->SetBar(bar);
    layout->addWidget(view);
    layout->addWidget(bar);
    window.showMaximized();
    view->setFocus();
    return app.exec();
}
