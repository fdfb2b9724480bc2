#pragma once
// Texts from files and from the user (titles, names, notes, language-file lines) are never
// markup. Every label of every window shows plain text, the labels inside message boxes, input
// boxes and tool tips included; and every text box shows a text that the program puts in from
// its first character. The rules are installed with the application object, so no window has to
// ask for them.
class QLabel;
class QString;
class QWidget;

// A label that shows `text` as it is, for the helpers that make a window's labels.
QLabel* PlainLabel(const QString& text, QWidget* parent);

// Gives `window` the caption `text` as it stands. Qt takes "[*]" in a window title for the place
// of the modified mark and drops it; "[*][*]" is its way to show "[*]" itself.
void SetPlainCaption(QWidget* window, const QString& text);

// Makes `widget`, when it is a label, and every label inside it show plain text at once, before
// the widget is polished; for a box about to lay out a text.
void ShowLabelsPlainly(QWidget* widget);
