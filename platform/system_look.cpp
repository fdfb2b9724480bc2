#include "platform/system_look.h"

#include "platform/later_icon.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>
#include <thread>

namespace {
// The text as drawn: a single & marks a shortcut.
QString DrawnText(const QString& caption) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

int TextWidth(const QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    int width = 0;
    for (const QString& line : text.split('\n'))
        width = std::max(width, fm.horizontalAdvance(line));
    return width;
}

int ButtonRoom(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const auto contents = qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

// How much wider the control must be for its text, and the side it grows to.
struct Shortfall {
    int pixels = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

Shortfall ShortfallOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        const QString text = label->buddy() ? DrawnText(label->text()) : label->text();
        const int room =
            label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        return {TextWidth(label, text) - room, label->alignment()};
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->text().isEmpty() ||
        !(qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)))
        return {};
    return {TextWidth(button, DrawnText(button->text())) - ButtonRoom(button), Qt::AlignLeft};
}

// The free stretch of the parent beside `w` along its own rows: [left, right).
std::pair<int, int> FreeRow(QWidget* w) {
    QWidget* parent = w->parentWidget();
    int left = 0, right = parent->width();
    const QRect g = w->geometry();
    for (QObject* o : parent->children()) {
        auto* other = qobject_cast<QWidget*>(o);
        if (!other || other == w || other->isWindow() || !other->isVisibleTo(parent))
            continue;
        const QRect og = other->geometry();
        if (og.contains(g) || og.bottom() < g.top() || og.top() > g.bottom())
            continue; // a background under the control, or another row
        if (og.left() > g.left())
            right = std::min(right, og.left());
        else if (og.right() < g.right())
            left = std::max(left, og.right() + 1);
    }
    return {left, right};
}

void Grow(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || parent->layout() || !w->isVisibleTo(w->window()))
        return;
    // A control grown for an earlier text starts again from its design.
    const QVariant designed = w->property(DesignedGeometry);
    if (designed.isValid())
        w->setGeometry(designed.toRect());
    const Shortfall need = ShortfallOf(w);
    if (need.pixels <= 0)
        return;
    if (!designed.isValid())
        w->setProperty(DesignedGeometry, w->geometry());
    const auto [left, right] = FreeRow(w);
    QRect g = w->geometry();
    const int spareRight = std::max(0, right - (g.right() + 1));
    const int spareLeft = std::max(0, g.left() - left);
    if (need.align & Qt::AlignRight) {
        g.setLeft(g.left() - std::min(need.pixels, spareLeft));
    } else if (need.align & Qt::AlignHCenter) {
        // Evenly where both sides have room, else more on the side that has it.
        const int toLeft = std::min(spareLeft, std::max(need.pixels / 2, need.pixels - spareRight));
        const int toRight = std::min(spareRight, need.pixels - toLeft);
        g.adjust(-toLeft, 0, toRight, 0);
    } else {
        g.setRight(g.right() + std::min(need.pixels, spareRight));
    }
    w->setGeometry(g);
}

// `caption` broken at blanks so that no line is wider than `room`, where a word allows it.
QString Wrapped(const QWidget* w, const QString& caption, int room) {
    QString out, line;
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && TextWidth(w, DrawnText(longer)) > room) {
            out += line + '\n';
            line = word;
        } else {
            line = longer;
        }
    }
    return out + line;
}

// Keeps a button's caption wrapped to the width its layout gives it.
class CaptionWrapper : public QObject {
public:
    CaptionWrapper(QAbstractButton* button, QString caption)
        : QObject(button), button_(button), caption_(std::move(caption)) {
        button->installEventFilter(this);
    }
    void SetCaption(const QString& caption) {
        caption_ = caption;
        // Until the layout has placed the button its width says nothing.
        if (button_->isVisible())
            Wrap();
        else
            button_->setText(caption_);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            Wrap();
        return false;
    }

private:
    void Wrap() {
        const QString text = Wrapped(button_, caption_, ButtonRoom(button_));
        if (text != button_->text())
            button_->setText(text);
    }
    QAbstractButton* button_;
    QString caption_;
};

// The font configuration being read (PrepareSystemLook); joined on its first use, or at exit.
std::mutex fontConfigMutex;
std::jthread fontConfigReader;

void WaitForFontConfig() {
    const std::lock_guard lock(fontConfigMutex);
    if (fontConfigReader.joinable())
        fontConfigReader.join();
}

// The first picture of `files` that can be read.
QImage FirstPicture(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        QImage picture(QString::fromStdString(file.string()));
        if (!picture.isNull())
            return picture;
    }
    return {};
}

// The icon being read (UseSystemLook): images, unlike pixmaps, may be made on another thread.
std::future<QImage> pendingIcon;

// Fits the captions of each window as it is shown, once its texts are in.
class CaptionFitter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow())
                QTimer::singleShot(0, w, [w] { FitCaptions(w); });
        }
        return false;
    }
};
} // namespace

const QStringList& SystemFaces() {
    static const QStringList faces = {"DejaVu Sans Condensed", "Liberation Sans", "Arimo"};
    return faces;
}

const QString& KoreanFace() {
    static const QString face = "NanumGothic";
    return face;
}

QFont SystemFont() {
    const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const QString& face : SystemFaces())
        if (installed.contains(face)) {
            font.setFamilies({face, KoreanFace()});
            break;
        }
    font.setPointSizeF(8.25);
    return font;
}

QFont CourierNew(qreal points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontDatabase::families().contains("Liberation Mono"))
        font.setFamilies({"Liberation Mono"});
    font.setPointSizeF(points);
    // Whole-pixel advances, as the Windows face is drawn: at 6.75 points a letter is 5 pixels.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void FitCaptions(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window)
            Grow(w);
}

void FitCaptionColumn(const std::vector<CaptionRow>& rows) {
    // A grown caption keeps a few pixels from its box.
    constexpr int gap = 4;
    int column = 0;
    for (const CaptionRow& row : rows) {
        const int shortfall = ShortfallOf(row.caption).pixels;
        column = std::max(column, row.caption->width() + (shortfall > 0 ? shortfall + gap : 0));
    }
    for (const CaptionRow& row : rows) {
        const int grown = column - row.caption->width();
        if (grown == 0)
            continue;
        row.caption->resize(column, row.caption->height());
        for (QWidget* control : row.controls) {
            QRect g = control->geometry();
            if (control == row.controls.back())
                g.setLeft(g.left() + grown);
            else
                g.translate(grown, 0);
            control->setGeometry(g);
        }
    }
}

void SetWrappedCaption(QAbstractButton* button, const QString& caption) {
    auto* wrapper = button->findChild<CaptionWrapper*>(QString(), Qt::FindDirectChildrenOnly);
    if (!wrapper)
        wrapper = new CaptionWrapper(button, caption);
    wrapper->SetCaption(caption);
}

void PrepareSystemLook() {
    const std::lock_guard lock(fontConfigMutex);
    if (!fontConfigReader.joinable())
        fontConfigReader = std::jthread([] { FcInit(); });
}

void UseSystemLook(const std::vector<std::filesystem::path>& iconFiles) {
    pendingIcon = std::async(std::launch::async, [iconFiles] { return FirstPicture(iconFiles); });
    QApplication::setStyle(NewLaterBarPicturesStyle());
    WaitForFontConfig();
    QApplication::setFont(SystemFont());
    static CaptionFitter fitter;
    qApp->installEventFilter(&fitter);
}

void UseSystemIcon() {
    if (!pendingIcon.valid())
        return;
    if (const QImage picture = pendingIcon.get(); !picture.isNull())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(picture)));
}
