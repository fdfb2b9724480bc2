#include "support/shows_literally.h"

#include "support/when_modal.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

bool ShowsLiterally(QLabel* label, const QString& text) {
    if (!label)
        return false;
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setText(text);
    reference.setFont(label->font());
    reference.setPalette(label->palette());
    reference.setAlignment(label->alignment());
    reference.setWordWrap(label->wordWrap());
    reference.setIndent(label->indent());
    reference.setMargin(label->margin());
    reference.setContentsMargins(label->contentsMargins());
    reference.setFrameStyle(label->frameStyle());
    reference.setTextInteractionFlags(label->textInteractionFlags());
    reference.setAutoFillBackground(true);
    reference.setBackgroundRole(label->backgroundRole());
    reference.setForegroundRole(label->foregroundRole());
    reference.resize(label->size());
    // Only within the margin, where a tip draws its own panel; and only the pixels, as a child's
    // picture has an alpha channel and a window's has none.
    const QRect inside = label->rect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    return label->grab(inside).toImage().convertToFormat(QImage::Format_RGB32) ==
           reference.grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
}

void RecordNextMessageBox(ShownBox* seen, std::function<void(QMessageBox*)> answer) {
    WhenModal<QMessageBox>([seen, answer](QMessageBox* box) {
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->literal = ShowsLiterally(box->findChild<QLabel*>("qt_msgbox_label"), box->text());
        answer(box);
    });
}
