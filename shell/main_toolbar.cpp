/*
 * Defines the toolbar as a constant table and builds the buttons from it. Each button carries its
 * key as data, and the key leads back to the command in the table, so the builder connects no
 * handlers itself. Pictures come from a second table: the first one asked for starts a background
 * read of all the files, and each icon waits for that read when its picture is needed.
 */
#include "shell/main_toolbar.h"

#include "platform/later_icon.h"
#include "platform/program_folder.h"

#include <QAction>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {
using K = ToolbarCommand::Kind;

constexpr ToolbarButton Menu(const char* key, const char* tip, const char* item) {
    return {key, tip, key, {K::Menu, item, 0}};
}
// The picture's name is the key unless given: "ghostnote" passes "ghost", the name in the picture
// table. The codes are capital letters, such as 66 for B, the bend key listed in the help.
constexpr ToolbarButton Key(const char* key, const char* tip, int code,
                            const char* picture = nullptr) {
    return {key, tip, picture ? picture : key, {K::Key, "", code}};
}
// A sixteenth note takes one column, so a quarter takes 4 and a whole note 16.
constexpr ToolbarButton Length(const char* key, const char* tip, int columns) {
    return {key, tip, key, {K::NoteLength, "", columns}};
}
// The null key is what marks a separator; loops over the table test for it before using the key.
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

// The position here is also the index of the loaded image, so the reader and the lookup must both
// use this table. A button's picture name has to appear here, or its icon stays empty.
const char* const kPictureKeys[] = {
    "pop",           "staccato",       "dead",         "jump",        "triplet",     "stop",
    "sixteenthnote", "properties",     "copy",         "cut",         "qf3",         "paste",
    "playall",       "playcurrentbar", "playfromhere", "save",        "open",        "new",
    "print",         "printpreview",   "32ndnote",     "quarternote", "repeatclose", "repeatopen",
    "ring",          "halfnote",       "eighthnote",   "slap",        "slide",       "tap",
    "vibrato",       "whammy",         "bend",         "wholenote",   "clear",       "dive",
    "fade",          "ghost",          "hammer",       "harmonic",    "lt"};
// Every picture file of the toolbar, read on a thread of its own from the first picture made on:
// the window's layout needs them (a button is laid out for its picture), but only once the rest
// of the window is built. Read again for another program folder.
std::shared_future<std::vector<QImage>> PictureFiles() {
    // Shared by all calls and not locked, so calls must not overlap.
    static std::filesystem::path folder;
    static std::shared_future<std::vector<QImage>> read;
    if (const std::filesystem::path now = InProgramFolder("toolbar");
        !read.valid() || now != folder) {
        folder = now;
        std::vector<QString> files;
        for (const char* key : kPictureKeys)
            files.push_back(QString::fromStdString((now / (std::string(key) + ".xpm")).string()));
        // The thread owns its list of names and touches neither static. It makes QImage objects
        // because QPixmap belongs to the GUI thread. Icons made earlier hold their own copy of the
        // shared future, so a new read leaves their images alive.
        read = std::async(std::launch::async, [files = std::move(files)] {
                   std::vector<QImage> images;
                   for (const QString& file : files)
                       images.emplace_back(file);
                   return images;
               }).share();
    }
    return read;
}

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

// An unknown key gives an empty icon and starts no reading.
QIcon ToolbarPicture(const QString& key) {
    const auto at = std::find_if(std::begin(kPictureKeys), std::end(kPictureKeys),
                                 [&](const char* k) { return key == QLatin1String(k); });
    if (at == std::end(kPictureKeys))
        return {};
    return QIcon(new LaterIcon([files = PictureFiles(), index = at - std::begin(kPictureKeys)] {
        // get() blocks until the whole set has been read, not just this picture. The reference
        // stays good because the captured future keeps the images alive.
        const QImage& image = files.get()[std::size_t(index)];
        // A missing or unreadable file leaves a null image in its slot, so the indexes of the
        // others do not shift.
        return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    }));
}

// Returns null for an unknown key. Separators carry no key and are passed over.
QAction* MainToolbar::ButtonByKey(const QString& key) const {
    for (QAction* b : Buttons)
        if (!b->isSeparator() && b->data().toString() == key)
            return b;
    return nullptr;
}

// Adds the table's entries in order, separators included, so Buttons and the table share their
// indexes. The 31 buttons take 31 x 23 = 713 pixels, plus four separators.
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
        // The widget exists only once the action has been added, so the size comes after
        // addAction.
        bar->widgetForAction(button)->setFixedSize(23, 22);
        result.Buttons.append(button);
    }
    return result;
}
