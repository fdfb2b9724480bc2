// The reference for the key path: the least that a Qt Widgets program does to show a typed digit.
// A maximized window keeps its drawing in a picture; each digit key copies that digit's glyph
// (9 x 7 pixels, drawn once at start) into the picture at one place and paints that place alone.
// It links QtWidgets only; key_path.sh measures it beside qf300.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {
constexpr int GlyphWidth = 9, GlyphHeight = 7;

class OneGlyph : public QWidget {
public:
    OneGlyph() {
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
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(qRgb(255, 254, 242));
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int digit = event->key() - Qt::Key_0;
        if (digit < 0 || digit > 9 || picture_.width() < 24 + GlyphWidth ||
            picture_.height() < 26 + GlyphHeight)
            return;
        const QRect place(24, 26, GlyphWidth, GlyphHeight);
        for (int row = 0; row < GlyphHeight; ++row)
            std::memcpy(picture_.scanLine(place.y() + row) + place.x() * 4,
                        glyphs_.constScanLine(row) + digit * GlyphWidth * 4, GlyphWidth * 4);
        update(place);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& area : event->region())
            painter.drawImage(area.topLeft(), picture_, area);
    }

private:
    QImage glyphs_, picture_;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OneGlyph window;
    window.showMaximized();
    return app.exec();
}
