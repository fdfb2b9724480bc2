#include "platform/plain_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {
void MakePlain(QLabel* label) {
    if (label->textFormat() != Qt::PlainText)
        label->setTextFormat(Qt::PlainText);
}

// A label is polished before it first works out its size or draws, so that is where its text
// format is set; a rich text set before is never laid out.
class PlainTextRule : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched))
                MakePlain(label);
        return false;
    }
};

void InstallPlainTextRule() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new PlainTextRule(app));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallPlainTextRule)

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void ShowLabelsPlainly(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        MakePlain(label);
    for (QLabel* label : widget->findChildren<QLabel*>())
        MakePlain(label);
}

void SetPlainCaption(QWidget* window, const QString& text) {
    QString caption = text;
    window->setWindowTitle(caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}
