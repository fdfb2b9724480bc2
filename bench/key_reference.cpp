// The reference for the outside benchmarks (outside.sh): the least that a Qt Widgets program
// does to show what the user asked for. A maximized window shows a part of a picture one band of
// 100 rows taller than itself, ruled like staves:
//   - a digit key copies that digit's glyph (9 x 7 pixels, drawn once at start) into the picture
//     at one place and paints that place alone;
//   - Page Down and Page Up scroll the whole inside of the window by 100 rows with
//     QWidget::scroll and paint the rows that come into view.
// `--busy-ms N` spends N ms of CPU before each of these: a check that the driver sees it.
// `--clock` adds a clock in a sunken panel at the bottom right, the time in the locale's short
// format, set as its text changes (each second, or each minute when it shows no seconds): the
// reference of the idle case, where qf300's status bar shows one.
// It links QtWidgets only.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int GlyphWidth = 9, GlyphHeight = 7, Band = 100;

class Reference : public QWidget {
public:
    explicit Reference(std::chrono::milliseconds busy) : busy_(busy) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle("Key reference");
        glyphs_ = QImage(10 * GlyphWidth, GlyphHeight, QImage::Format_RGB32);
        glyphs_.fill(Qt::white);
        QPainter painter(&glyphs_);
        QFont font = painter.font();
        font.setPixelSize(GlyphHeight + 2);
        painter.setFont(font);
        for (int digit = 0; digit < 10; ++digit)
            painter.drawText(QRect(digit * GlyphWidth, 0, GlyphWidth, GlyphHeight), Qt::AlignCenter,
                             QString::number(digit));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (clock_)
            clock_->move(width() - clock_->width(), height() - clock_->height());
        picture_ = QImage(width(), height() + Band, QImage::Format_RGB32);
        picture_.fill(qRgb(255, 254, 242));
        QPainter painter(&picture_);
        painter.setPen(QColor(128, 128, 128));
        for (int top = 0; top < picture_.height(); top += Band)
            for (int line = 0; line < 6; ++line)
                painter.drawLine(20, top + 25 + 10 * line, width() - 20, top + 25 + 10 * line);
        top_ = 0;
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int digit = event->key() - Qt::Key_0;
        const bool down = event->key() == Qt::Key_PageDown, up = event->key() == Qt::Key_PageUp;
        if (!(digit >= 0 && digit <= 9) && !down && !up)
            return;
        for (const auto end = std::chrono::steady_clock::now() + busy_;
             std::chrono::steady_clock::now() < end;) {
        }
        if (down || up) {
            const int top = down ? Band : 0;
            if (top != top_) {
                scroll(0, top_ - top);
                top_ = top;
            }
            return;
        }
        const QRect place(24, 26 + top_, GlyphWidth, GlyphHeight);
        if (!picture_.rect().contains(place))
            return;
        for (int row = 0; row < GlyphHeight; ++row)
            std::memcpy(picture_.scanLine(place.y() + row) + place.x() * 4,
                        glyphs_.constScanLine(row) + digit * GlyphWidth * 4, GlyphWidth * 4);
        update(place.translated(0, -top_));
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& area : event->region())
            painter.drawImage(area.topLeft(), picture_, area.translated(0, top_));
    }

public:
    void ShowClock() {
        clock_ = new QLabel(this);
        clock_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        clock_->setAutoFillBackground(true);
        clock_->setFixedSize(96, 17);
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        Tick();
    }

private:
    void Tick() {
        const QLocale locale;
        const QTime now = QTime::currentTime();
        clock_->setText(locale.toString(now, QLocale::ShortFormat));
        const bool seconds = locale.timeFormat(QLocale::ShortFormat).contains(u's');
        const int into = seconds ? now.msec() : now.second() * 1000 + now.msec();
        timer_.start((seconds ? 1000 : 60000) - into + 1);
    }
    QLabel* clock_ = nullptr;
    QTimer timer_;
    std::chrono::milliseconds busy_;
    QImage glyphs_, picture_;
    int top_ = 0; // the picture's row at the window's top
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::chrono::milliseconds busy{0};
    bool clock = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy-ms") == 0 && i + 1 < argc)
            busy = std::chrono::milliseconds(std::atoi(argv[i + 1]));
        clock = clock || std::strcmp(argv[i], "--clock") == 0;
    }
    Reference window(busy);
    if (clock)
        window.ShowClock();
    window.showMaximized();
    return app.exec();
}
