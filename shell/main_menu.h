#pragma once
// The main window's menu tree: captions as designed, fixed shortcuts, separators and check marks.
// Every menu and item is named after its control (objectName), so that the language loader and
// the window's handlers find it by name; an item of a control array is named "name(i)".
#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

struct MainMenu {
    QList<QMenu*> TopMenus;           // File, Edit, View, Staff, Note, Track, Tools, Sound, Help
    QHash<QString, QMenu*> Menus;     // every menu and submenu by name
    QHash<QString, QAction*> Actions; // every command item by name (submenus not included)

    QAction* Item(const QString& name) const { return Actions.value(name); }
    QMenu* Menu(const QString& name) const { return Menus.value(name); }
    // Sets the caption of a menu, a submenu or an item; false when no control has that name.
    bool SetCaption(const QString& name, const QString& caption) const;
};

// Builds the whole tree into the bar.
MainMenu BuildMainMenu(QMenuBar* bar);

// Every command under the eight locked menus (all but Sound), submenus' items included.
QList<QAction*> ActionsUnder(QMenu* menu);
