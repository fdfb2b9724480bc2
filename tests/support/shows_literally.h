#pragma once
// Whether a label draws `text` as the characters it is: its picture is that of a plain-text
// label of that text with the same size and look. Markup drawn as markup (bold, a picture, a
// link) or "&" taken for a shortcut mark makes a different picture.
#include <QString>

#include <functional>

class QLabel;
class QMessageBox;

bool ShowsLiterally(QLabel* label, const QString& text);

// What a real message box showed: its text, its format, and whether it drew the text as it is.
struct ShownBox {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool literal = false;
};
// Records the next message box that comes up into `seen`, then lets `answer` press a button.
void RecordNextMessageBox(ShownBox* seen, std::function<void(QMessageBox*)> answer);
