#pragma once
// The user's ways into list and combo boxes: a mouse click on a list's item, and a choice in a
// combo's open drop-down by the keys. The widget's window must be shown.
#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

inline void ClickListItem(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Opens the drop-down with F4, goes to entry `index` and presses Enter in it.
inline void ChooseComboEntry(QComboBox* combo, int index) {
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* popup = combo->view();
    QTest::keyClick(popup, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
}
