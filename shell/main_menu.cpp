/*
 * Builds the menu bar from a flat list of entries and lets later code reach the results by name.
 * Opening and closing entries in the list express the nesting, and the builder follows them with a
 * stack of open menus. Each menu or item it makes is also filed in a hash under its control name,
 * and caption changes go through those hashes. A recursive walk collects the actions below a menu
 * from the finished widgets, not from the list.
 */
#include "shell/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {
// Menu opens a level and End closes the latest one, so the two must balance like brackets.
enum class Kind { Menu, Item, Separator, End };

// The texts default to "" and not to null, so the builder can test *e.shortcut on an item without
// a null check. Separators and ends use the kind alone.
struct Entry {
    Kind kind;
    const char* name = "";
    const char* caption = "";
    const char* shortcut = "";
    bool checkable = false;
    bool checked = false;
};

Entry M(const char* name, const char* caption) {
    return {Kind::Menu, name, caption};
}
Entry I(const char* name, const char* caption, const char* shortcut = "") {
    return {Kind::Item, name, caption, shortcut};
}
// The shortcut has no default here, so that the check state cannot slip into its place; an item
// without one passes "", as mnuVirtualFretboard does.
Entry C(const char* name, const char* caption, const char* shortcut, bool checked) {
    return {Kind::Item, name, caption, shortcut, true, checked};
}
const Entry S{Kind::Separator};
const Entry E{Kind::End};

// The designed tree. Help's order differs from its line order in lang.qfl.
const std::vector<Entry>& Tree() {
    // Built on the first call and kept. An item must stand between a menu and its end, because the
    // builder adds it to the innermost open menu without checking that there is one. Names must be
    // unique across menus and items: a repeated name would replace the earlier hash entry, and the
    // first control could no longer be found.
    static const std::vector<Entry> tree = {
        M("mnuFile", "&File"),
        I("mnuFileNew", "&New", "Ctrl+N"),
        I("mnuFileOpen", "&Open..."),
        I("mnuFileSave", "&Save"),
        I("mnuSaveAs", "Sa&ve As..."),
        I("mnuFilePrint", "&Print"),
        S,
        M("mnuFileExport", "&Export"),
        I("mnuExportText", "&Text File", "Shift+F1"),
        I("mnuExportMidiFile", "&MIDI File", "Shift+F2"),
        E,
        M("mnuFileImport", "&Import"),
        I("mnuImportQF211", "&Quillfret 2.1x File", "Shift+F6"),
        E,
        S,
        I("mnuFileProperties", "P&roperties", "Ctrl+Y"),
        S,
        I("mnuExit", "&Exit"),
        E,

        M("mnuEdit", "&Edit"),
        M("mnuMode", "Editing Mode"),
        C("mnuCCP", "&Power Chord", "Shift+F3", false),
        C("mnuStandard", "&Standard", "Shift+F5", true),
        S,
        C("mnuIntelligent", "&Intelligent", "Shift+F4", false),
        E,
        S,
        I("mnuCopyStaff", "&Copy current Staff", "Ctrl+Ins"),
        M("mnuEditCopyNext", "Co&py the next..."),
        I("mnuCopyNextBeat(0)", "Beat"),
        I("mnuCopyNextBeat(1)", "2 Beats"),
        I("mnuCopyNextBeat(2)", "3 Beats"),
        I("mnuCopyNextBeat(3)", "4 Beats"),
        I("mnuCopyNextBeat(4)", "5 Beats"),
        I("mnuCopyNextBeat(5)", "6 Beats"),
        I("mnuCopyNextBeat(6)", "7 Beats"),
        I("mnuCopyNextBeat(7)", "8 Beats"),
        E,
        S,
        I("mnuEditPaste(0)", "&Paste On All Tracks", "Shift+Ins"),
        I("mnuEditPaste(1)", "P&aste On Current Track Only"),
        E,

        M("mnuView", "&View"),
        C("mnuViewNotation", "&Music Notation", "Shift+F12", true),
        C("mnuVirtualFretboard", "&Virtual Fretboard", "", false),
        S,
        I("mnuViewRefresh", "&Refresh"),
        E,

        M("mnuStaff", "&Staff"),
        M("mnuEditnewBar", "&New Staff"),
        I("mnuEditNewBarBeforeCurrent", "&Before Current Staff"),
        I("mnuEditNewBarAfterCurrentBar", "A&fter Current Staff"),
        I("mnuEditnewBarAtEndofDocument", "&At end of Document"),
        E,
        M("mnuClearBarAllTracks", "&Clear Current Staff"),
        I("ClearStaffallall", "&On All Tracks, Including Separators + Repeats"),
        I("clearstaffallnorepeats", "O&n All Tracks, Notes + Techniques Only"),
        I("clearstaffallnotes", "On &All Tracks, Notes Only"),
        I("clearstaffalltech", "On A&ll Tracks, Techniques Only"),
        I("clearstaffcurrentall", "On Curr&ent Track Only, Including Separators + Repeats"),
        I("clearstaffcurrentnorepeats", "On Current Track Only, Notes + &Techniques Only"),
        I("clearstaffcurrentnotes", "On Current Track Only, Not&es Only"),
        I("clearstaffcurrenttech", "On Current Track Only, Techni&ques Only"),
        E,
        I("mnuDeleteBar", "&Delete Current Staff", "F12"),
        E,

        M("mnuNote", "&Note"),
        I("mnuEditInsertNoteOnAllTracks", "&Insert Note On All Tracks", "Shift+F7"),
        I("mnuEditInsertNoteOnCurrentTrack", "I&nsert Note On This Track Only ", "Shift+F8"),
        I("mnuEditRemoveNoteonAllTracks", "&Remove Note From All Tracks", "Shift+F9"),
        I("mnuEditRemoveNoteonCurrentTrack", "Re&move Note From This Track Only", "Ctrl+Shift+F1"),
        S,
        I("mnuNoteDeleteNote", "&Delete Note (Del)"),
        I("mnuNoteDeleteTechnique", "D&elete Technique (Shift + Del)"),
        S,
        I("mnuInsertSeparator", "&Insert Bar Separator"),
        I("mnuInsertOpenRepeat", "I&nsert Opened Repeat (Space)"),
        I("mnuInsertClosedRepeat", "In&sert Closed Repeat (Shift + Space)"),
        I("mnuNoteRemoveBar", "Re&move Bar Separator / Repeat Line"),
        E,

        M("mnuTrack", "T&rack"),
        I("mnuAddTrack", "&Add Track", "Ctrl+Shift+F2"),
        I("mnuKillTrack", "&Delete Current Track", "Shift+F11"),
        S,
        I("mnuTrackProps", "&Properties"),
        I("mnuChoose", "&Select..."),
        E,

        M("mnuTools", "&Tools"),
        I("mnuChordManager", "&Chord Manager", "Ctrl+F3"),
        I("mnuScaleManager", "&Scale Manager", "Ctrl+F4"),
        I("mnuBandManager", "&Band Manager", "Ctrl+F5"),
        I("mnuTuningManager", "&Tuning Manager", "Ctrl+F6"),
        I("mnuToolsWebsiteManager", "&Website Manager"),
        S,
        I("mnuToolsGuitarLessons", "&Guitar Lessons"),
        I("mnuToolsMetronome", "&Metronome", "Ctrl+F7"),
        I("mnuToolsDrumMachine", "&Drum Machine", "Ctrl+F8"),
        S,
        I("mnuToolsOptions", "&Options"),
        E,

        M("mnuSound", "&Sound"),
        I("mnuSoundPlayAll", "&Play from the Beginning", "F5"),
        I("mnuPlayFromHere", "P&lay from the Current Position"),
        S,
        I("mnuPlaybackStop", "&Stop Playback", "F6"),
        E,

        M("mnuHelp", "&Help"),
        I("mnuHelpContents", "&Contents", "F1"),
        I("mnuTechSupport", "&Technical Support"),
        I("mnuAbout", "&About"),
        S,
        I("mnuNewVersionCheck", "&Is a new version of Quillfret Available?"),
        E,
    };
    return tree;
}
} // namespace

// Replaces the visible text and leaves name, shortcut and check mark alone, so lookups by name
// still work in another language. An ampersand in the new caption marks the access key, so the
// caption brings its own. The method can be const because it changes the widgets, not the hashes.
bool MainMenu::SetCaption(const QString& name, const QString& caption) const {
    // value() returns a null pointer for an unknown name and, unlike [] on a changeable hash, adds
    // no entry.
    if (QMenu* menu = Menus.value(name)) {
        menu->setTitle(caption);
        return true;
    }
    if (QAction* action = Actions.value(name)) {
        action->setText(caption);
        return true;
    }
    return false;
}

// The stack holds the chain of menus being filled. After mnuFile it has one entry and after
// mnuFileExport two; the end of the export menu brings it back to one, and the end of mnuFile
// empties it, so mnuEdit goes on the bar. The bar must not be null. Qt's parent links make the bar
// own what is built, so the pointers in the result are valid only while it lives.
MainMenu BuildMainMenu(QMenuBar* bar) {
    MainMenu result;
    std::vector<QMenu*> open;
    for (const Entry& e : Tree()) {
        switch (e.kind) {
        case Kind::Menu: {
            QMenu* menu = open.empty() ? bar->addMenu(e.caption) : open.back()->addMenu(e.caption);
            menu->setObjectName(e.name);
            // A submenu appears among its parent's actions as this action, so it gets the same
            // name as the menu and can be recognised there too.
            menu->menuAction()->setObjectName(e.name);
            // Must be tested before the push below; afterwards the stack is never empty and no
            // menu would count as a top one.
            if (open.empty())
                result.TopMenus.append(menu);
            result.Menus.insert(e.name, menu);
            open.push_back(menu);
            break;
        }
        case Kind::Item: {
            QAction* action = open.back()->addAction(e.caption);
            action->setObjectName(e.name);
            if (*e.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
            // The starting check marks are set before the action is handed out, so they cannot set
            // off a handler of the window. No action group is made here, so checking one editing
            // mode does not by itself uncheck another.
            action->setCheckable(e.checkable);
            action->setChecked(e.checked);
            result.Actions.insert(e.name, action);
            break;
        }
        case Kind::Separator:
            open.back()->addSeparator();
            break;
        case Kind::End:
            open.pop_back();
            break;
        }
    }
    return result;
}

// Lists a menu's actions in display order, each submenu's own action just before its contents; the
// action of the menu passed in is left out. For mnuFile as built this gives 12: seven plain items,
// the Export and Import submenus, and the three items inside them. The menu must not be null.
QList<QAction*> ActionsUnder(QMenu* menu) {
    QList<QAction*> all;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        all.append(action);
        // menu() is null for a plain item, which ends the recursion.
        if (QMenu* sub = action->menu())
            all.append(ActionsUnder(sub));
    }
    return all;
}
