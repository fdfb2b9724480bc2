#include "platform/vb_list.h"

#include <QSignalBlocker>

VbList::VbList(QListWidget* widget) : widget_(widget) {
    widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    index_ = widget_->currentRow();
    connect(widget_, &QListWidget::currentRowChanged, this, &VbList::OnRowChanged);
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

void VbList::Select(int index) {
    const QSignalBlocker block(widget_);
    widget_->setCurrentRow(index);
    if (index < 0)
        widget_->clearSelection();
    index_ = index;
}

void VbList::SetListIndex(int index) {
    if (index < -1 || index >= ListCount() || index == index_)
        return;
    Select(index);
    if (Click)
        Click();
}

void VbList::OnRowChanged(int row) {
    if (row == index_)
        return;
    index_ = row;
    if (Click)
        Click();
}

void VbList::AddItem(const QString& text, int index) {
    if (index < 0 || index > ListCount())
        index = ListCount();
    int selected = index_;
    if (selected >= index)
        ++selected;
    {
        const QSignalBlocker block(widget_);
        widget_->insertItem(index, text);
    }
    Select(selected);
}

void VbList::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        return;
    int selected = index_;
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    {
        const QSignalBlocker block(widget_);
        delete widget_->takeItem(index);
    }
    Select(selected);
}

void VbList::Clear() {
    {
        const QSignalBlocker block(widget_);
        widget_->clear();
    }
    Select(-1);
}

int VbList::ItemData(int index) const {
    const auto* item = widget_->item(index);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void VbList::SetItemData(int index, int value) {
    if (auto* item = widget_->item(index))
        item->setData(Qt::UserRole, value);
}

VbCombo::VbCombo(QComboBox* widget) : widget_(widget) {
    index_ = widget_->currentIndex();
    connect(widget_, &QComboBox::currentIndexChanged, this, &VbCombo::OnIndexChanged);
}

int VbCombo::ListCount() const {
    return widget_->count();
}

QString VbCombo::List(int index) const {
    return index >= 0 && index < ListCount() ? widget_->itemText(index) : QString();
}

QString VbCombo::Text() const {
    return widget_->isEditable() ? widget_->currentText() : List(index_);
}

void VbCombo::Select(int index) {
    const QSignalBlocker block(widget_);
    widget_->setCurrentIndex(index);
    index_ = index;
}

void VbCombo::SetListIndex(int index) {
    if (index < -1 || index >= ListCount() || index == index_)
        return;
    Select(index);
    if (Click)
        Click();
}

void VbCombo::OnIndexChanged(int row) {
    if (row == index_)
        return;
    index_ = row;
    if (Click)
        Click();
}

void VbCombo::AddItem(const QString& text, int index) {
    if (index < 0 || index > ListCount())
        index = ListCount();
    int selected = index_;
    if (selected >= index)
        ++selected;
    {
        const QSignalBlocker block(widget_);
        widget_->insertItem(index, text); // a combo would select its first item itself
    }
    Select(selected);
}

void VbCombo::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        return;
    int selected = index_;
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    {
        const QSignalBlocker block(widget_);
        widget_->removeItem(index);
    }
    Select(selected);
}

void VbCombo::Clear() {
    {
        const QSignalBlocker block(widget_);
        widget_->clear();
    }
    Select(-1);
}

int VbCombo::ItemData(int index) const {
    return index >= 0 && index < ListCount() ? widget_->itemData(index).toInt() : 0;
}

void VbCombo::SetItemData(int index, int value) {
    if (index >= 0 && index < ListCount())
        widget_->setItemData(index, value);
}
