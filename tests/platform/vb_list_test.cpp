#include "platform/vb_list.h"

#include <QTest>
#include <gtest/gtest.h>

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

    list.SetListIndex(0);
    EXPECT_EQ(clicks, 2);
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(VbList, UserSelectionClicks) {
    QListWidget widget;
    VbList list(&widget);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.AddItem("a");
    list.AddItem("b");
    widget.setCurrentRow(1); // as the user's click or arrow key does
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.ListIndex(), 1);
    list.SetItemData(1, 42);
    EXPECT_EQ(list.ItemData(1), 42);
    EXPECT_EQ(list.ItemData(5), 0);
}

TEST(VbCombo, AddingDoesNotSelectAndClicksOnlyOnChange) {
    QComboBox widget;
    VbCombo combo(&widget);
    int clicks = 0;
    combo.Click = [&] { ++clicks; };
    combo.AddItem("Standard");
    combo.AddItem("Drop D");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(widget.currentIndex(), -1);
    EXPECT_EQ(clicks, 0);
    combo.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.Text(), "Drop D");
    combo.AddItem("Open G", 0);
    EXPECT_EQ(combo.ListIndex(), 2);
    combo.RemoveItem(2);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);
    widget.setCurrentIndex(0);
    EXPECT_EQ(clicks, 2);
    combo.Clear();
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(clicks, 2);
}
