/*
 * Paints a gradient with the setup title over the whole screen and leads the user through the
 * wizard in front of it. Each page announces its end through its ShowNext callback, and the
 * handler here creates the page that follows. The first two pages write their choices into the
 * shared State, which the install page then reads together with the options page itself. The page
 * pointers also record how far the wizard has come, and closeEvent decides by them.
 */
#include "Installation Program/frm_gradient.h"

#include "Installation Program/frm_information.h"
#include "Installation Program/frm_install.h"
#include "Installation Program/frm_options.h"
#include "Installation Program/frm_start.h"
#include "platform/vb_color.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace installer {

frmGradient::frmGradient(InstallContext context) : context_(std::move(context)) {
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setWindowTitle(" ");
}

frmGradient::~frmGradient() = default;

void frmGradient::Form_Load() {
    // Size and show come before the drawing, because DrawBackdrop takes its dimensions from the
    // window.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(screen);
    show();
    DrawBackdrop();
    Refresh();

    start_ = new frmStart(this, State);
    start_->ShowNext = [this] { ShowPage2(); };
    start_->show();
}

void frmGradient::DrawBackdrop() {
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    // The strip is as wide as the window, so that stretching it only repeats it down the rows.
    QImage strip(w, 1, QImage::Format_RGB32);
    const QColor left = VbColor(LeftColour), right = VbColor(RightColour);
    for (int x = 0; x < w; ++x) {
        // Runs from 0 at the left edge to 1 at the right; a window one pixel wide would otherwise
        // divide by zero.
        const double t = w > 1 ? double(x) / (w - 1) : 0.0;
        // Adding 0.5 before the cut to int rounds to the nearest value. Halfway, green goes from
        // 51 to 153 as 102 and blue from 153 to 204 as 179.
        auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
        strip.setPixel(x, 0,
                       qRgb(mix(left.red(), right.red()), mix(left.green(), right.green()),
                            mix(left.blue(), right.blue())));
    }
    Picture1.SetPicture(strip);
    StretchBlt(0, 0, w, h, Picture1, 0, 0, w, 1);

    {
        QPainter painter(&Image());
        QFont title = font();
        title.setPointSize(24);
        title.setItalic(true);
        painter.setFont(title);
        const QString text = "Quillfret 3.0 Setup";
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
        painter.setPen(Qt::black);
        // Integer division gives offset 9 for the black text and 8 for the white, so the black
        // copy, drawn first, shows as a one-pixel shadow.
        painter.drawText(QRect(140 / 15, 140 / 15, w, h), flags, text);
        painter.setPen(Qt::white);
        painter.drawText(QRect(122 / 15, 122 / 15, w, h), flags, text);
    }
    // Row 61 xor itself is black; row 60 white.
    FillRect(0, 61, w, 1, 0x000000);
    FillRect(0, 60, w, 1, 0xFFFFFF);
}

void frmGradient::ShowPage2() {
    options_ = new frmOptions(this, State);
    options_->ShowNext = [this] { ShowPage3(); };
    options_->show();
}

void frmGradient::ShowPage3() {
    install_ = new frmInstall(this, State, *options_, context_);
    install_->ShowNext = [this] { ShowClosingWindow(); };
    install_->show();
}

void frmGradient::ShowClosingWindow() {
    // This runs inside the install page's own ShowNext call, so deleting the page at once would
    // destroy the callback while it executes.
    install_->deleteLater(); // closed and unloaded
    install_ = nullptr;
    information_ = new frmInformation(this);
    information_->show();
}

void frmGradient::closeEvent(QCloseEvent* event) {
    // The window never closes by itself. While the install page exists, neither branch below
    // applies and the request is dropped.
    event->ignore();
    if (information_)
        information_->Command1_Click();
    else if (!install_)
        ConfirmCancel();
}

} // namespace installer
