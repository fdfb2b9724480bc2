#include "shell/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {
// One line per entry: depth by indentation, "-" a separator, "caption | shortcut", "[x]" or
// "[ ]" for an item with a check mark.
void Walk(QMenu* menu, int depth, QStringList& out) {
    const QString indent(depth * 2, ' ');
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << indent + "-";
            continue;
        }
        QString line = indent + a->text();
        if (!a->shortcut().isEmpty())
            line += " | " + a->shortcut().toString();
        if (a->isCheckable())
            line += a->isChecked() ? " [x]" : " [ ]";
        out << line;
        if (QMenu* sub = a->menu())
            Walk(sub, depth + 1, out);
    }
}

const char* const kDesignedTree = R"(&File
  &New | Ctrl+N
  &Open...
  &Save
  Sa&ve As...
  &Print
  -
  &Export
    &Text File | Shift+F1
    &MIDI File | Shift+F2
  &Import
    &Quillfret 2.1x File | Shift+F6
  -
  P&roperties | Ctrl+Y
  -
  &Exit
&Edit
  Editing Mode
    &Power Chord | Shift+F3 [ ]
    &Standard | Shift+F5 [x]
    -
    &Intelligent | Shift+F4 [ ]
  -
  &Copy current Staff | Ctrl+Ins
  Co&py the next...
    Beat
    2 Beats
    3 Beats
    4 Beats
    5 Beats
    6 Beats
    7 Beats
    8 Beats
  -
  &Paste On All Tracks | Shift+Ins
  P&aste On Current Track Only
&View
  &Music Notation | Shift+F12 [x]
  &Virtual Fretboard [ ]
  -
  &Refresh
&Staff
  &New Staff
    &Before Current Staff
    A&fter Current Staff
    &At end of Document
  &Clear Current Staff
    &On All Tracks, Including Separators + Repeats
    O&n All Tracks, Notes + Techniques Only
    On &All Tracks, Notes Only
    On A&ll Tracks, Techniques Only
    On Curr&ent Track Only, Including Separators + Repeats
    On Current Track Only, Notes + &Techniques Only
    On Current Track Only, Not&es Only
    On Current Track Only, Techni&ques Only
  &Delete Current Staff | F12
&Note
  &Insert Note On All Tracks | Shift+F7
  I&nsert Note On This Track Only  | Shift+F8
  &Remove Note From All Tracks | Shift+F9
  Re&move Note From This Track Only | Ctrl+Shift+F1
  -
  &Delete Note (Del)
  D&elete Technique (Shift + Del)
  -
  &Insert Bar Separator
  I&nsert Opened Repeat (Space)
  In&sert Closed Repeat (Shift + Space)
  Re&move Bar Separator / Repeat Line
T&rack
  &Add Track | Ctrl+Shift+F2
  &Delete Current Track | Shift+F11
  -
  &Properties
  &Select...
&Tools
  &Chord Manager | Ctrl+F3
  &Scale Manager | Ctrl+F4
  &Band Manager | Ctrl+F5
  &Tuning Manager | Ctrl+F6
  &Website Manager
  -
  &Guitar Lessons
  &Metronome | Ctrl+F7
  &Drum Machine | Ctrl+F8
  -
  &Options
&Sound
  &Play from the Beginning | F5
  P&lay from the Current Position
  -
  &Stop Playback | F6
&Help
  &Contents | F1
  &Technical Support
  &About
  -
  &Is a new version of Quillfret Available?)";
} // namespace

TEST(MainMenu, TreeHasTheDesignedCaptionsShortcutsSeparatorsAndChecks) {
    QMenuBar bar;
    const MainMenu menu = BuildMainMenu(&bar);
    QStringList walked;
    for (QAction* top : bar.actions()) {
        walked << top->text();
        Walk(top->menu(), 1, walked);
    }
    const QStringList expected = QString(kDesignedTree).split('\n');
    EXPECT_EQ(walked.size(), expected.size());
    for (int i = 0; i < std::max(walked.size(), expected.size()); ++i)
        EXPECT_EQ(walked.value(i), expected.value(i)) << "entry " << i;
    EXPECT_EQ(menu.TopMenus.size(), 9);
}

TEST(MainMenu, ItemsAreFoundByControlName) {
    QMenuBar bar;
    const MainMenu menu = BuildMainMenu(&bar);
    ASSERT_NE(menu.Item("mnuCopyNextBeat(7)"), nullptr);
    EXPECT_EQ(menu.Item("mnuCopyNextBeat(7)")->text(), "8 Beats");
    EXPECT_EQ(menu.Item("mnuEditPaste(1)")->text(), "P&aste On Current Track Only");
    EXPECT_EQ(menu.Menu("mnuClearBarAllTracks")->title(), "&Clear Current Staff");
    // A submenu is a menu, not a command.
    EXPECT_EQ(menu.Item("mnuFileExport"), nullptr);

    EXPECT_TRUE(menu.SetCaption("mnuFileExport", "X"));
    EXPECT_EQ(menu.Menu("mnuFileExport")->title(), "X");
    EXPECT_FALSE(menu.SetCaption("mnuNoSuchItem", "X"));

    // Everything under Staff, its two submenus' items included: 2 submenus + 3 + 8 + 1.
    EXPECT_EQ(ActionsUnder(menu.Menu("mnuStaff")).size(), 14);
}
