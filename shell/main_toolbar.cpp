#include "shell/main_toolbar.h"

#include "platform/program_folder.h"

#include <QAction>
#include <QIconEngine>
#include <QLayout>
#include <QToolBar>

#include <filesystem>
#include <optional>

namespace {
using K = ToolbarCommand::Kind;

constexpr ToolbarButton Menu(const char* key, const char* tip, const char* item) {
    return {key, tip, key, {K::Menu, item, 0}};
}
constexpr ToolbarButton Key(const char* key, const char* tip, int code,
                            const char* picture = nullptr) {
    return {key, tip, picture ? picture : key, {K::Key, "", code}};
}
constexpr ToolbarButton Length(const char* key, const char* tip, int columns) {
    return {key, tip, key, {K::NoteLength, "", columns}};
}
constexpr ToolbarButton Separator{nullptr, "", "", {K::Menu, "", 0}};

constexpr ToolbarButton kButtons[] = {
    Menu("new", "New", "mnuFileNew"),
    Menu("open", "Open", "mnuFileOpen"),
    Menu("save", "Save", "mnuFileSave"),
    Separator,
    Menu("print", "Print", "mnuFilePrint"),
    Menu("properties", "File Properties", "mnuFileProperties"),
    Separator,
    Menu("playall", "Play All", "mnuSoundPlayAll"),
    Menu("playfromhere", "Play From Here", "mnuPlayFromHere"),
    Menu("stop", "Stop", "mnuPlaybackStop"),
    Menu("qf3", "Check for Updates", "mnuNewVersionCheck"),
    Separator,
    Key("bend", "String Bend", 66),
    Key("hammer", "Hammer On / Pull Off", 72),
    Key("slide", "Slide", 83),
    Key("vibrato", "Vibrato", 86),
    Key("whammy", "Whammy Bar", 87),
    Key("dive", "Dive and Return with Whammy Bar", 68),
    Key("ghostnote", "Ghost Note", 71, "ghost"),
    Key("harmonic", "Harmonic ", 77),
    Key("fade", "Fade In", 70),
    Key("tap", "Tapping", 84),
    Key("slap", "Slap", 76),
    Key("pop", "Pop", 79),
    Key("ring", "Ring On", 82),
    Key("dead", "Dead Note", 88),
    Key("staccato", "Staccato Note", 90),
    Key("jump", "Jump to Next Note", 74),
    Separator,
    Length("wholenote", "Whole Note", 16),
    Length("halfnote", "Half Note", 8),
    Length("triplet", "Third Note", 3),
    Length("quarternote", "Quarter Note", 4),
    Length("eighthnote", "Eighth Note", 2),
    Length("sixteenthnote", "Sixteenth Note", 1),
};

// A picture file read when it is first drawn or asked about, not when the button is made: the
// toolbar's pictures are not needed before the window is on the screen.
class PictureFile : public QIconEngine {
public:
    explicit PictureFile(QString file) : file_(std::move(file)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Read().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Read().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Read().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Read().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Read().availableSizes(mode, state);
    }
    bool isNull() override { return Read().isNull(); }
    QString key() const override { return QStringLiteral("PictureFile"); }
    QIconEngine* clone() const override { return new PictureFile(*this); }

private:
    const QIcon& Read() {
        if (!icon_)
            icon_ = QIcon(file_);
        return *icon_;
    }
    QString file_;
    std::optional<QIcon> icon_;
};

const char* const kPictureKeys[] = {
    "pop",           "staccato",       "dead",         "jump",        "triplet",     "stop",
    "sixteenthnote", "properties",     "copy",         "cut",         "qf3",         "paste",
    "playall",       "playcurrentbar", "playfromhere", "save",        "open",        "new",
    "print",         "printpreview",   "32ndnote",     "quarternote", "repeatclose", "repeatopen",
    "ring",          "halfnote",       "eighthnote",   "slap",        "slide",       "tap",
    "vibrato",       "whammy",         "bend",         "wholenote",   "clear",       "dive",
    "fade",          "ghost",          "hammer",       "harmonic",    "lt"};
} // namespace

std::span<const ToolbarButton> ToolbarButtons() {
    return kButtons;
}

std::optional<ToolbarCommand> ToolbarCommandFor(const QString& key) {
    for (const ToolbarButton& b : kButtons)
        if (b.key && key == QLatin1String(b.key))
            return b.command;
    return std::nullopt;
}

QStringList ToolbarPictureKeys() {
    QStringList keys;
    for (const char* k : kPictureKeys)
        keys << k;
    return keys;
}

QIcon ToolbarPicture(const QString& key) {
    if (!ToolbarPictureKeys().contains(key))
        return {};
    const std::filesystem::path file = InProgramFolder("toolbar/" + key.toStdString() + ".xpm");
    return QIcon(new PictureFile(QString::fromStdString(file.string())));
}

QAction* MainToolbar::ButtonByKey(const QString& key) const {
    for (QAction* b : Buttons)
        if (!b->isSeparator() && b->data().toString() == key)
            return b;
    return nullptr;
}

MainToolbar BuildMainToolbar(QToolBar* bar) {
    MainToolbar result;
    result.Bar = bar;
    bar->setObjectName("Toolbar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    // The designed toolbar's buttons, 23 x 22 and side by side, so that all of them fit the
    // designed window width.
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    for (const ToolbarButton& b : kButtons) {
        if (!b.key) {
            result.Buttons.append(bar->addSeparator());
            continue;
        }
        QAction* button = bar->addAction(ToolbarPicture(b.picture), QString());
        button->setData(QString::fromLatin1(b.key));
        button->setToolTip(QString::fromLatin1(b.tooltip));
        button->setObjectName(QStringLiteral("Toolbar1.%1").arg(b.key));
        bar->widgetForAction(button)->setFixedSize(23, 22);
        result.Buttons.append(button);
    }
    return result;
}
