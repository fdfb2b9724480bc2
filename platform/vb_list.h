#pragma once
// Visual Basic list and combo boxes over Qt's widgets, with VB's rules for Click:
// - it runs when the user chooses an item (a click, also on the item already selected; a move of
//   the selection by keys; an item chosen in a combo's drop-down) and when code sets ListIndex to
//   another value;
// - it never runs from AddItem, RemoveItem or Clear, on focus or a tab switch, or when Qt makes a
//   row current by itself (a list that gets the focus with nothing selected keeps nothing
//   selected);
// - an editable combo keeps typed text as its Text: no completion, and neither Enter nor leaving
//   the box turns the text into a selection. Typing leaves nothing selected.
//
// The helpers do not own the widget and have no Qt parent: hold one as a member of the window
// that owns the widget (members go before Qt deletes the window's children), or give it a parent
// yourself. ListIndex -1 is "nothing selected". Out-of-range indexes are ignored: List(i) reads ""
// and setting ListIndex does nothing.
#include <QComboBox>
#include <QListWidget>
#include <QObject>

#include <functional>

// The selection rules both share; a widget's own part is ListCount and the four calls below.
class VbListSelection : public QObject {
    Q_OBJECT
public:
    virtual int ListCount() const = 0;
    int ListIndex() const { return index_; }
    void SetListIndex(int index);
    // Shows `index` selected without Click: for a window whose own logic already made the choice.
    void ShowListIndex(int index);
    // Appends, or inserts before `index` (0..ListCount). The selection stays on its item.
    void AddItem(const QString& text, int index = -1);
    // Removes one item; removing the selected item leaves nothing selected.
    void RemoveItem(int index);
    void Clear();

    std::function<void()> Click;

protected:
    VbListSelection(QWidget* widget, int index) : widget_(widget), index_(index) {}
    // The user's choice of an item; Click also when it is the selected one.
    void UserChose(int index);
    // The widget's own change of selection, by the user: Click only on a change.
    void UserMoved(int index);
    void Forget() { index_ = -1; } // without Click, showing nothing else

private:
    // Each runs with the widget's signals blocked.
    virtual void ShowIndex(int index) = 0;
    virtual void InsertText(int index, const QString& text) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void ClearItems() = 0;
    void Select(int index); // without Click

    QWidget* widget_;
    int index_;
};

class VbList : public VbListSelection {
    Q_OBJECT
public:
    explicit VbList(QListWidget* widget);

    int ListCount() const override;
    QString List(int index) const;
    void SetList(int index, const QString& text);
    // The selected item's text, "" with none.
    QString Text() const { return List(ListIndex()); }
    int ItemData(int index) const;
    void SetItemData(int index, int value);

    QListWidget* Widget() const { return widget_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowIndex(int index) override;
    void InsertText(int index, const QString& text) override;
    void RemoveAt(int index) override;
    void ClearItems() override;
    QListWidget* widget_;
    QWidget* viewport_;
    bool focusing_ = false;
    int pressedIndex_ = -2; // the selection at the last mouse press, until its click
};

class VbCombo : public VbListSelection {
    Q_OBJECT
public:
    // An editable combo must be made editable before this.
    explicit VbCombo(QComboBox* widget);

    int ListCount() const override;
    QString List(int index) const;
    // The selected item's text (an editable combo's typed text).
    QString Text() const;
    void SetText(const QString& text); // an editable combo's text, without Click
    int ItemData(int index) const;
    void SetItemData(int index, int value);

    // An editable combo's text typed by the user (not set by code): nothing is selected then.
    std::function<void()> Change;

    QComboBox* Widget() const { return widget_; }

private:
    void ShowIndex(int index) override;
    void InsertText(int index, const QString& text) override;
    void RemoveAt(int index) override;
    void ClearItems() override;
    QComboBox* widget_;
};
