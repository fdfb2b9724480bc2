#include "platform/vb_list.h"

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

void VbListSelection::OnWidgetIndexChanged(int index) {
    if (index == index_)
        return;
    index_ = index;
    if (Click)
        Click();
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
    : VbListSelection(widget, widget->currentRow()), widget_(widget) {
    widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(widget_, &QListWidget::currentRowChanged, this, &VbList::OnWidgetIndexChanged);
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
    widget_->setCurrentRow(index);
    if (index < 0)
        widget_->clearSelection();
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
    connect(widget_, &QComboBox::currentIndexChanged, this, &VbCombo::OnWidgetIndexChanged);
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

void VbCombo::ShowIndex(int index) {
    widget_->setCurrentIndex(index);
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
