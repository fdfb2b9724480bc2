#pragma once
// Visual Basic list and combo boxes over Qt's widgets. Click runs when the selection changes, by
// code (ListIndex) or by the user, and never from AddItem, RemoveItem or Clear (Qt's widgets
// emit on insertion and removal; these helpers block that). Setting ListIndex to the value it
// has does not run Click.
//
// The helpers do not own the widget and have no Qt parent: hold one as a member of the window
// that owns the widget (members go before Qt deletes the window's children), or give it a parent
// yourself. ListIndex -1 is "nothing selected". Out-of-range indexes are ignored: List(i) reads ""
// and setting ListIndex does nothing.
#include <QComboBox>
#include <QListWidget>
#include <QObject>

#include <functional>

class VbList : public QObject {
    Q_OBJECT
public:
    explicit VbList(QListWidget* widget);

    int ListCount() const;
    int ListIndex() const { return index_; }
    void SetListIndex(int index);
    QString List(int index) const;
    void SetList(int index, const QString& text);
    // The selected item's text, "" with none.
    QString Text() const { return List(index_); }
    // Appends, or inserts before `index` (0..ListCount). The selection stays on its item.
    void AddItem(const QString& text, int index = -1);
    // Removes one item; removing the selected item leaves nothing selected.
    void RemoveItem(int index);
    void Clear();
    int ItemData(int index) const;
    void SetItemData(int index, int value);

    QListWidget* Widget() const { return widget_; }
    std::function<void()> Click;

private:
    void OnRowChanged(int row);
    void Select(int index); // without Click
    QListWidget* widget_;
    int index_ = -1;
};

class VbCombo : public QObject {
    Q_OBJECT
public:
    explicit VbCombo(QComboBox* widget);

    int ListCount() const;
    int ListIndex() const { return index_; }
    void SetListIndex(int index);
    QString List(int index) const;
    // The selected item's text (an editable combo's typed text).
    QString Text() const;
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ItemData(int index) const;
    void SetItemData(int index, int value);

    QComboBox* Widget() const { return widget_; }
    std::function<void()> Click;

private:
    void OnIndexChanged(int row);
    void Select(int index);
    QComboBox* widget_;
    int index_ = -1;
};
