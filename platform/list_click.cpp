#include "platform/list_click.h"

#include "platform/vb_list.h"

#include <QEvent>
#include <QListWidget>

namespace {
// Remembers the current row at each press: a press on another row changes the selection (which
// runs Click by itself), a press on the current row does not.
class PressWatcher : public QObject {
public:
    PressWatcher(QListWidget* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            row = list_->currentRow();
        return false;
    }
    int row = -1;

private:
    QListWidget* list_;
};
} // namespace

void ClickAlsoOnSelectedItem(VbList& list) {
    QListWidget* widget = list.Widget();
    auto* watcher = new PressWatcher(widget);
    widget->viewport()->installEventFilter(watcher);
    QObject::connect(widget, &QListWidget::itemClicked, &list,
                     [&list, widget, watcher](QListWidgetItem* item) {
                         if (widget->row(item) == watcher->row && list.Click)
                             list.Click();
                     });
}
