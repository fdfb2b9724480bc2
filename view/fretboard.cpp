/*
 * Paints the fretboard picture and the number grid of the note selector. FretboardDotsOf turns the
 * cursor's column into six frets, DrawFretBoard lays down the neck, and DrawDots puts the dots on
 * top. The neck is kept as an image without dots, so a cursor move costs one image assignment and
 * a few dots. Fret lines and dots both use FretSpacing and the offset 15, so they must change
 * together.
 */
#include "view/fretboard.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "platform/picture_box.h"
#include "platform/vb_color.h"

#include <QFont>
#include <QPainter>

#include <QString>

#include <string>

namespace {

constexpr std::uint32_t Black = 0;

// Frets whose space carries an inlay mark.
bool HasInlay(int fret) {
    switch (fret) {
    case 3:
    case 5:
    case 7:
    case 9:
    case 12:
    case 15:
    case 17:
    case 19:
    case 21:
    case 23:
    case 25:
    case 27:
    case 29:
        return true;
    default:
        return false;
    }
}

// "0" to "29" exactly; anything else is not a fret.
int FretOf(std::string_view text) {
    // The limit of two characters also bounds f at 99, so the sum below cannot overflow. The -20
    // only has to be negative: DrawDots skips such strings.
    if (text.empty() || text.size() > 2)
        return -20;
    int f = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return -20;
        f = f * 10 + (ch - '0');
    }
    // A leading zero is refused: "07" gives -20, while "0" alone is the open string.
    if (text.size() == 2 && text[0] == '0')
        return -20;
    return f <= 29 ? f : -20;
}

} // namespace

int FretSpacing(int height) {
    return RoundHalfEvenInt((height - 30) / 29.0);
}

namespace {
// The pen and font of printed numbers, set once on a painter that prints many.
void PreparePrint(QPainter& p) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(9); // 6.75 points at 96 dots an inch
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
}

void Print(QPainter& p, int x, int y, const QString& text) {
    p.drawText(QRect(x, y, 200, 20), Qt::AlignLeft | Qt::AlignTop, text);
}

// The neck without its dots, as last drawn: it changes only with the picture's size and colours.
struct Neck {
    QImage image;
    QSize size;
    QRgb back = 0, inlay = 0;
};
// One neck serves the whole program, so pictures of different size or colours would replace each
// other's.
Neck& DrawnNeck() {
    static Neck neck;
    return neck;
}
} // namespace

void PrintAt(PictureBox& target, int x, int y, const char* text) {
    QPainter p(&target.Image());
    PreparePrint(p);
    Print(p, x, y, QString::fromLatin1(text));
    p.end();
    target.update();
}

void DrawDot(PictureBox& target, int cx, int cy, int diameter, std::uint32_t vbColor) {
    QImage& img = target.Image();
    const QRgb rgb = VbColorRgb(vbColor);
    // Pixels by hand: setPixel checks and detaches on every call.
    QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
    // Counted in pixels, not bytes, as it indexes QRgb values; the cast above relies on 32 bits a
    // pixel.
    const qsizetype stride = img.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int w = img.width(), h = img.height();
    // Centre pixel plus every pixel within the radius; 2r + 1 = diameter + 1 keeps it symmetric.
    const int r = diameter / 2;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r)
                continue;
            const int x = cx + dx, y = cy + dy;
            if (x >= 0 && y >= 0 && x < w && y < h)
                bits[y * stride + x] = rgb;
        }
    target.update();
}

namespace {
void DrawDots(PictureBox& pic, const FretboardDots& dots, std::uint32_t cursorColor) {
    if (!dots)
        return;
    const int sp = FretSpacing(pic.height());
    for (int n = 0; n <= 5; ++n) {
        const int f = (*dots)[std::size_t(n)];
        if (f < 0)
            continue;
        // String 0 lies rightmost at x = 70 and string 5 at x = 20, on the neck's string lines.
        // The dot sits on the fret's own line, so fret 0 is at y = 15.
        const int x = 70 - 10 * n, y = sp * f + 15;
        // Radius 5 in black, then radius 4 in colour over it, leaves a thin black rim; the order
        // matters.
        DrawDot(pic, x, y, 10, Black);
        DrawDot(pic, x, y, 8, cursorColor);
    }
    pic.Refresh();
}
} // namespace

FretboardDots FretboardDotsOf(ScoreDocument& doc) {
    // While a nested scroll passes through staff 0 there is no column to show.
    if (doc.CurrentStaff < 1 || doc.CurrentStaff > doc.TotalStaves || doc.CurrentTrack < 1)
        return std::nullopt;
    // Must come before the grid is read, since FileXPosition is the column looked up below.
    doc.GetCurrentXPosition();
    std::array<int, 6> frets{};
    for (int n = 0; n <= 5; ++n)
        frets[std::size_t(n)] =
            FretOf(doc.NoteGrid.View(doc.FileXPosition, 6 * (doc.CurrentTrack - 1) + n));
    return frets;
}

void DrawFretBoard(PictureBox& pic, ScoreDocument& doc, const FretboardLook& look) {
    // Tested here as well, so that a low window does not move FileXPosition or read the grid.
    if (look.formScaleHeight >= 480)
        DrawFretBoard(pic, FretboardDotsOf(doc), look);
}

void DrawFretBoard(PictureBox& pic, const FretboardDots& dots, const FretboardLook& look) {
    if (look.formScaleHeight < 480)
        return;
    Neck& neck = DrawnNeck();
    const QSize size = pic.Image().size();
    const QRgb back = VbColorRgb(pic.BackColor()), inlay = VbColorRgb(look.inlayColor);
    if (neck.image.isNull() || neck.size != size || neck.back != back || neck.inlay != inlay) {
        pic.Cls();
        const int sp = FretSpacing(pic.height());
        QPainter p(&pic.Image());
        PreparePrint(p);
        for (int i = 1; i <= 29; ++i)
            Print(p, 4, sp * i + 8, QString::number(i));
        p.end();
        for (int i = 0; i <= 29; ++i) {
            // The space below line i belongs to fret i + 1, hence the shifted inlay test: i = 2
            // marks fret 3.
            const int y = sp * i + 15;
            pic.FillRect(20, y, 50, 1, Black); // the end pixel is left out, as in VB
            if (HasInlay(i + 1))
                pic.FillRect(40, y + 5 + 1, 11, sp - 12, look.inlayColor);
        }
        for (int n = 0; n <= 5; ++n)
            pic.FillRect(20 + 10 * n, 15, 1, pic.height() - 15, Black);
        // Taken before the dots go on. QImage shares its pixels until one side is written to, and
        // DrawDot's bits() call detaches, so the kept neck stays without dots.
        neck = {pic.Image(), size, back, inlay};
    } else {
        pic.Image() = neck.image;
        // Needed here because DrawDots returns without a refresh when there is no column to show.
        pic.update();
    }
    DrawDots(pic, dots, look.cursorColor);
}

// Adds dots over whatever the picture holds: earlier dots stay, and the window's height is not
// tested.
void DrawNotesOnToFretBoard(PictureBox& pic, ScoreDocument& doc, std::uint32_t cursorColor) {
    DrawDots(pic, FretboardDotsOf(doc), cursorColor);
}

void DrawNoteSelector(PictureBox& pic) {
    QPainter p(&pic.Image());
    PreparePrint(p);
    for (int k = 0; k <= 9; ++k) {
        // Single digits start 3 pixels further right than the two-digit numbers, to look centred
        // above them. The X at 207 is 7 + 20 * 10, an eleventh column.
        Print(p, 7 + 20 * k, 20, QString::number(k));
        Print(p, 4 + 20 * k, 40, QString::number(10 + k));
        Print(p, 4 + 20 * k, 60, QString::number(20 + k));
    }
    Print(p, 207, 60, QStringLiteral("X"));
    p.end();
    pic.update();
}
