/*
 * Checks that the list and combo wrappers raise Click for a choice, and not for focus, filling or
 * removal of items. The first test drives a bare list from code. The others build a Form, a shown
 * dialog with the focus in its first text box, and send it real key and mouse events through
 * tables of cases. After each case they compare the click counters, the index the wrapper reports
 * and what the Qt widget shows, so that wrapper and widget cannot drift apart.
 */
#include "platform/vb_list.h"

#include "support/double_click.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

TEST(VbList, ClickOnlyWhenTheSelectionChanges) {
    QListWidget widget;
    VbList list(&widget);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    EXPECT_EQ(list.ListIndex(), -1);
    list.AddItem("Track 1");
    list.AddItem("Track 2");
    list.AddItem("Track 0", 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.List(0), "Track 0");
    // Reading past either end gives an empty string, with three items at indexes 3 and -1.
    EXPECT_EQ(list.List(3), "");
    EXPECT_EQ(list.List(-1), "");

    list.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), "Track 1");
    list.SetListIndex(1); // the same: no Click
    EXPECT_EQ(clicks, 1);
    list.SetListIndex(7); // out of range: ignored
    EXPECT_EQ(list.ListIndex(), 1);

    // Insertion and removal around the selection keep it on its item, without Click.
    list.AddItem("first", 0);
    // An item inserted at 0 pushes the selected "Track 1" from index 1 to 2; removing it below
    // brings the index back to 1.
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.Text(), "Track 1");
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 1);
    list.RemoveItem(2);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    list.RemoveItem(1); // the selected item: nothing selected
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(widget.currentRow(), -1);
    EXPECT_EQ(clicks, 1);

    // Only "Track 0" is left by now, and going from no selection to index 0 is a change, so Click
    // runs a second time.
    list.SetListIndex(0);
    EXPECT_EQ(clicks, 2);
    list.AddItem("Track 9");
    list.ShowListIndex(1); // the window's own choice: shown, no Click
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(widget.currentRow(), 1);
    EXPECT_EQ(clicks, 2);
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(clicks, 2);
    list.SetItemData(0, 1); // no item: ignored
    EXPECT_EQ(list.ItemData(0), 0);
}

namespace {
// A dialog as the windows have them: a text box first, then the list, an editable combo, a
// drop-down list and a default button, each reached by Tab.
struct Form {
    // The dialog has to be the first member. The widgets below are its children, and members are
    // destroyed in reverse order, so the wrappers go before the dialog deletes the widgets they
    // point to.
    QDialog dialog;
    QLineEdit* first = new QLineEdit(&dialog);
    QListWidget* listWidget = new QListWidget(&dialog);
    QComboBox* editWidget = new QComboBox(&dialog);
    QComboBox* dropWidget = new QComboBox(&dialog);
    QPushButton* ok = new QPushButton("OK", &dialog);
    VbList list{listWidget};
    // The comma expression makes the combo editable before VbCombo receives it.
    VbCombo edit{(editWidget->setEditable(true), editWidget)};
    VbCombo drop{dropWidget};
    int listClicks = 0, editClicks = 0, dropClicks = 0, okClicks = 0;

    Form() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(listWidget),
                           static_cast<QWidget*>(editWidget), static_cast<QWidget*>(dropWidget),
                           static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        ok->setDefault(true);
        // The boxes are filled before the Click handlers are attached, so the counters start at 0
        // whatever filling does.
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            list.AddItem(text);
        for (const char* text : {"100 bpm", "Drop D", "Open G"})
            edit.AddItem(text);
        for (const char* text : {"Red", "Green"})
            drop.AddItem(text);
        list.Click = [this] { ++listClicks; };
        edit.Click = [this] { ++editClicks; };
        drop.Click = [this] { ++dropClicks; };
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        dialog.show();
        dialog.activateWindow();
        // With the focus here, one Tab reaches the list, two the editable combo and three the
        // drop-down list. The cases count their Tabs from this start.
        first->setFocus();
        QApplication::processEvents();
    }
    // Sends the key to whichever widget has the focus now, so a Tab decides where the next key
    // goes.
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    void ClickRow(int row, bool twice = false) {
        // visualItemRect is in viewport coordinates, and the viewport is what receives an item
        // view's mouse events, so the click goes there and not to the list widget itself.
        const QPoint at = listWidget->visualItemRect(listWidget->item(row)).center();
        if (twice)
            DoubleClick(listWidget->viewport(), at);
        else
            QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {}, at);
    }
};

// One row of the table: the index shown beforehand, the user's action, and the number of Clicks
// and the index expected after it.
struct ListCase {
    const char* name;
    int selectedBefore;
    std::function<void(Form&)> act;
    int clicks;
    int listIndex;
};
} // namespace

TEST(VbList, UserEventsClickAsTheDesignedListDoes) {
    const ListCase cases[] = {
        {"Tab into a list with nothing selected", -1, [](Form& f) { f.Key(Qt::Key_Tab); }, 0, -1},
        {"Tab into a list with an item selected", 1, [](Form& f) { f.Key(Qt::Key_Tab); }, 0, 1},
        {"Tab through the list", -1,
         [](Form& f) {
             f.Key(Qt::Key_Tab);
             f.Key(Qt::Key_Tab);
         },
         0, -1},
        {"click an item", -1, [](Form& f) { f.ClickRow(2); }, 1, 2},
        {"click the selected item", 1, [](Form& f) { f.ClickRow(1); }, 1, 1},
        {"click the selected item twice", 1,
         [](Form& f) {
             // The mouse raises Click even on the item already selected, unlike SetListIndex with
             // the same index, so two separate clicks count 2. The double-click case below counts
             // 1.
             f.ClickRow(1);
             f.ClickRow(1);
         },
         2, 1},
        {"double-click an item", -1, [](Form& f) { f.ClickRow(0, true); }, 1, 0},
        {"Down after Tab with nothing selected", -1,
         [](Form& f) {
             // Tab leaves the index at -1, so the first Down lands on row 0 and not on row 1.
             f.Key(Qt::Key_Tab);
             f.Key(Qt::Key_Down);
         },
         1, 0},
        {"Down from a selected item", 1,
         [](Form& f) {
             f.Key(Qt::Key_Tab);
             f.Key(Qt::Key_Down);
         },
         1, 2},
        {"Up at the top", 0,
         [](Form& f) {
             f.Key(Qt::Key_Tab);
             f.Key(Qt::Key_Up);
         },
         0, 0},
        {"a fill while focused", -1,
         [](Form& f) {
             // Qt may give a focused view a current row by itself. The list goes from One, Two to
             // Zero, One, Two and then to Zero, Two, and must still have nothing selected.
             f.Key(Qt::Key_Tab);
             f.list.Clear();
             for (const char* text : {"One", "Two"})
                 f.list.AddItem(text);
             f.list.AddItem("Zero", 0);
             f.list.RemoveItem(1);
         },
         0, -1},
        {"code sets another index", 0, [](Form& f) { f.list.SetListIndex(2); }, 1, 2},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        // ShowListIndex selects without Click, so the starting selection does not add to the
        // count.
        f.list.ShowListIndex(c.selectedBefore);
        c.act(f);
        EXPECT_EQ(f.listClicks, c.clicks);
        EXPECT_EQ(f.list.ListIndex(), c.listIndex);
        // What the list shows is what it holds: no row highlighted that was not chosen.
        EXPECT_EQ(f.listWidget->selectedItems().size(), c.listIndex < 0 ? 0 : 1);
        EXPECT_EQ(f.listWidget->currentRow(), c.listIndex);
        EXPECT_EQ(f.okClicks, 0);
    }
}

namespace {
// The expected text and index are separate because typed text may equal an item while the index
// stays -1.
struct ComboCase {
    const char* name;
    std::function<void(Form&)> act;
    QString text;
    int listIndex;
    int clicks;
    bool enterPressesDefault = false;
};

// ASSERT_EQ returns from the function it stands in, which therefore has to return void.
void TabToEditableBox(Form& f) {
    f.Key(Qt::Key_Tab);
    f.Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.editWidget);
}
} // namespace

TEST(VbCombo, TypedTextStaysTextAndOnlyAChoiceClicks) {
    const ComboCase cases[] = {
        {"type the other case of an item, then Tab",
         [](Form& f) {
             // "drop d" differs from the item "Drop D" in case only. The box must keep the letters
             // as typed and not switch to the item, so the index stays -1.
             TabToEditableBox(f);
             QTest::keyClicks(f.editWidget->lineEdit(), "drop d");
             f.Key(Qt::Key_Tab);
         },
         "drop d", -1, 0},
        {"type an item's exact text, then Enter",
         [](Form& f) {
             TabToEditableBox(f);
             QTest::keyClicks(f.editWidget->lineEdit(), "Open G");
             f.Key(Qt::Key_Return);
         },
         "Open G", -1, 0, true},
        {"type the start of an item: nothing is completed",
         [](Form& f) {
             TabToEditableBox(f);
             QTest::keyClicks(f.editWidget->lineEdit(), "Dro");
             f.Key(Qt::Key_Tab);
         },
         "Dro", -1, 0},
        {"choose in the open list with the keys",
         [](Form& f) {
             TabToEditableBox(f);
             // F4 opens the list. The next keys go to the popup view, and Return there takes "Drop
             // D", row 1, without pressing the dialog's default button.
             f.Key(Qt::Key_F4);
             QAbstractItemView* popup = f.editWidget->view();
             ASSERT_TRUE(popup->isVisible());
             QTest::keyClick(popup, Qt::Key_Down);
             QTest::keyClick(popup, Qt::Key_Return);
         },
         "Drop D", 1, 1},
        {"choose, then type over the choice",
         [](Form& f) {
             // This call accounts for the one Click expected. Typing "90" over the choice adds
             // none, but it drops the index from 0 to -1.
             f.edit.SetListIndex(0);
             TabToEditableBox(f);
             f.editWidget->lineEdit()->selectAll();
             QTest::keyClicks(f.editWidget->lineEdit(), "90");
             f.Key(Qt::Key_Tab);
         },
         "90", -1, 1},
    };
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        c.act(f);
        EXPECT_EQ(f.edit.Text(), c.text);
        EXPECT_EQ(f.edit.ListIndex(), c.listIndex);
        EXPECT_EQ(f.editClicks, c.clicks);
        EXPECT_EQ(f.listClicks, 0);
        // Enter in the box presses the default button, as in any text box of a dialog.
        EXPECT_EQ(f.okClicks, c.enterPressesDefault ? 1 : 0);
    }
}

TEST(VbCombo, DropDownListClicksOnKeysNotOnFocusOrFill) {
    Form f;
    for (int i = 0; i < 3; ++i)
        f.Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.dropWidget);
    EXPECT_EQ(f.drop.ListIndex(), -1);
    EXPECT_EQ(f.dropClicks, 0);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(f.drop.ListIndex(), 0);
    EXPECT_EQ(f.drop.Text(), "Red");
    EXPECT_EQ(f.dropClicks, 1);
    // "Blue" at the front moves the selected "Red" from 0 to 1. Removing index 2 takes "Green",
    // behind the selection, so the index stays 1 and no Click runs.
    f.drop.AddItem("Blue", 0);
    f.drop.RemoveItem(2);
    EXPECT_EQ(f.drop.ListIndex(), 1);
    EXPECT_EQ(f.dropClicks, 1);
    // A plain QComboBox makes the first item added to an empty box current. Here the index must
    // stay -1, in the wrapper and in the widget.
    f.drop.Clear();
    f.drop.AddItem("Black");
    EXPECT_EQ(f.drop.ListIndex(), -1);
    EXPECT_EQ(f.dropWidget->currentIndex(), -1);
    EXPECT_EQ(f.dropClicks, 1);
}
