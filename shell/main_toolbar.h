#pragma once
// The main window's toolbar: 35 entries by index (four of them separators), each button with a
// fixed key, tooltip and picture, and the dispatch of a clicked button by its key.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

#include <optional>
#include <span>

class QAction;
class QToolBar;

struct ToolbarCommand {
    enum class Kind {
        Menu,      // runs the handler of the named menu item
        Key,       // picDocument_KeyDown(value, 0)
        NoteLength // SetNoteLength(value)
    };
    Kind kind;
    const char* item = ""; // for Menu
    int value = 0;         // key code or column count
};

struct ToolbarButton {
    const char* key; // nullptr for a separator
    const char* tooltip;
    const char* picture;
    ToolbarCommand command;
};

// Entries 1..35 in order (index 0 is entry 1).
std::span<const ToolbarButton> ToolbarButtons();

// The command of a button key, matched case-sensitively; nothing for any other key.
std::optional<ToolbarCommand> ToolbarCommandFor(const QString& key);

// The image list: the 41 pictures by key, read from the program folder's toolbar folder.
QStringList ToolbarPictureKeys();
QIcon ToolbarPicture(const QString& key);

// Builds the 35 entries into the bar; Buttons[i] is entry i + 1 (separators included), each
// button's key in its data().
struct MainToolbar {
    QToolBar* Bar = nullptr;
    QList<QAction*> Buttons;
    QAction* Button(int index) const { return Buttons.value(index - 1); }
    QAction* ButtonByKey(const QString& key) const;
};
MainToolbar BuildMainToolbar(QToolBar* bar);
