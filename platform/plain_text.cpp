#include "platform/plain_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
void MakePlain(QLabel* label) {
    if (label->textFormat() != Qt::PlainText)
        label->setTextFormat(Qt::PlainText);
}

// A text box shows a text the program put in from its first character, as a designed text box
// does; Qt would show its end. What the user types, or what is put in while the user is in the
// box, keeps Qt's caret.
void ShowStart(QLineEdit* box) {
    if (!box->isModified() && !box->hasFocus())
        box->setCursorPosition(0);
}

// A label is polished before it first works out its size or draws, so that is where its text
// format is set; a rich text set before is never laid out. A text box is polished once, before it
// first shows: from then on every text the program puts in shows its start.
class PlainTextRule : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(watched)) {
                MakePlain(label);
            } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                ShowStart(box);
                connect(box, &QLineEdit::textChanged, box, [box] { ShowStart(box); });
            }
        }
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
