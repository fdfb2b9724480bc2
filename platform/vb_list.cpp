#include "platform/vb_list.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

void VbListSelection::Select(int index) {
    const QSignalBlocker block(widget_);
    ShowIndex(index);
    index_ = index;
}

void VbListSelection::SetListIndex(int index) {
    if (index < -1 || index >= ListCount() || index == index_)
        return;
    Select(index);
    if (Click)
        Click();
}

void VbListSelection::ShowListIndex(int index) {
    if (index >= -1 && index < ListCount())
        Select(index);
}

void VbListSelection::UserChose(int index) {
    index_ = index;
    if (Click)
        Click();
}

void VbListSelection::UserMoved(int index) {
    if (index != index_)
        UserChose(index);
}

void VbListSelection::AddItem(const QString& text, int index) {
    if (index < 0 || index > ListCount())
        index = ListCount();
    int selected = index_;
    if (selected >= index)
        ++selected;
    {
        const QSignalBlocker block(widget_);
        InsertText(index, text);
    }
    Select(selected);
}

void VbListSelection::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        return;
    int selected = index_;
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    {
        const QSignalBlocker block(widget_);
        RemoveAt(index);
    }
    Select(selected);
}

void VbListSelection::Clear() {
    {
        const QSignalBlocker block(widget_);
        ClearItems();
    }
    Select(-1);
}

VbList::VbList(QListWidget* widget)
    : VbListSelection(widget, widget->currentRow()), widget_(widget),
      viewport_(widget->viewport()) {
    widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    widget_->installEventFilter(this);
    viewport_->installEventFilter(this);
    connect(widget_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!focusing_)
            UserMoved(row);
    });
    // A press on another row changes the selection, which runs Click; a click on the selected
    // row does not, so it runs Click here. One Click per press, not again for a double click.
    connect(widget_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = widget_->row(item);
        const bool same = row == pressedIndex_ && row == ListIndex();
        pressedIndex_ = -2;
        if (same)
            UserChose(row);
    });
}

bool VbList::eventFilter(QObject* watched, QEvent* event) {
    // The pointers only are compared: events come also while the widget is being destroyed.
    if (watched == viewport_ && event->type() == QEvent::MouseButtonPress) {
        pressedIndex_ = ListIndex();
    } else if (watched == widget_ && event->type() == QEvent::FocusIn && !focusing_) {
        // Qt makes a row current when a list gets the focus; VB selects nothing then.
        focusing_ = true;
        static_cast<QObject*>(widget_)->event(event);
        focusing_ = false;
        ShowIndex(ListIndex());
        return true;
    }
    return false;
}

int VbList::ListCount() const {
    return widget_->count();
}

QString VbList::List(int index) const {
    const auto* item = widget_->item(index);
    return item ? item->text() : QString();
}

void VbList::SetList(int index, const QString& text) {
    if (auto* item = widget_->item(index))
        item->setText(text);
}

void VbList::ShowIndex(int index) {
    const QSignalBlocker block(widget_);
    if (index < 0) {
        widget_->selectionModel()->clear();
        widget_->setCurrentRow(-1);
    } else {
        widget_->setCurrentRow(index);
    }
}

void VbList::InsertText(int index, const QString& text) {
    widget_->insertItem(index, text);
}

void VbList::RemoveAt(int index) {
    delete widget_->takeItem(index);
}

void VbList::ClearItems() {
    widget_->clear();
}

int VbList::ItemData(int index) const {
    const auto* item = widget_->item(index);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void VbList::SetItemData(int index, int value) {
    if (auto* item = widget_->item(index))
        item->setData(Qt::UserRole, value);
}

VbCombo::VbCombo(QComboBox* widget)
    : VbListSelection(widget, widget->currentIndex()), widget_(widget) {
    // Every choice of the user comes as activated: the drop-down, keys and the wheel on the
    // closed box. Typed text is never one: the box completes nothing, and Enter or leaving the
    // box does not look the text up among the items.
    connect(widget_, &QComboBox::activated, this, [this](int index) { UserChose(index); });
    if (QLineEdit* edit = widget_->lineEdit()) {
        widget_->setCompleter(nullptr);
        disconnect(edit, &QLineEdit::returnPressed, widget_, nullptr);
        disconnect(edit, &QLineEdit::editingFinished, widget_, nullptr);
        connect(edit, &QLineEdit::textEdited, this, [this] {
            Forget();
            if (Change)
                Change();
        });
    }
}

int VbCombo::ListCount() const {
    return widget_->count();
}

QString VbCombo::List(int index) const {
    return index >= 0 && index < ListCount() ? widget_->itemText(index) : QString();
}

QString VbCombo::Text() const {
    return widget_->isEditable() ? widget_->currentText() : List(ListIndex());
}

void VbCombo::SetText(const QString& text) {
    const QSignalBlocker block(widget_);
    widget_->setEditText(text);
}

void VbCombo::ShowIndex(int index) {
    widget_->setCurrentIndex(index);
    // Qt sets an editable box's text only when its index changes; after typing it may not have.
    if (widget_->isEditable() && index >= 0)
        widget_->setEditText(widget_->itemText(index));
}

void VbCombo::InsertText(int index, const QString& text) {
    widget_->insertItem(index, text); // a combo would select its first item itself
}

void VbCombo::RemoveAt(int index) {
    widget_->removeItem(index);
}

void VbCombo::ClearItems() {
    widget_->clear();
}

int VbCombo::ItemData(int index) const {
    return index >= 0 && index < ListCount() ? widget_->itemData(index).toInt() : 0;
}

void VbCombo::SetItemData(int index, int value) {
    if (index >= 0 && index < ListCount())
        widget_->setItemData(index, value);
}
