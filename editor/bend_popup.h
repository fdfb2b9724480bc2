#pragma once
// picBend, the string-bend popup: twelve bends in two rows (bends drawn with a downward arrow on
// top, upward below), a red frame over the chosen one, moved with the arrow keys. It is a child of
// the main window, so that it stays usable while the tablature view is disabled. The choice
// itself lives in NoteEntry; this window only shows it and passes its keys on.
#include <QFrame>

#include <functional>

class QLabel;

class BendPopup : public QFrame {
    Q_OBJECT
public:
    explicit BendPopup(QWidget* parent);

    QLabel* Title = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* BendCursor = nullptr;

    // Moves the frame to (left, top) in the popup.
    void PlaceCursor(QPoint topLeft);
    // A click on the picture or the hint only gives the focus back, so the arrows reach the popup.
    void Image2_Click();
    void Label2_Click();

    // The popup's keys as virtual-key codes and the Shift set.
    std::function<void(int keyCode, int shift)> KeyDown;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The picture of the twelve bends, 167 x 28.
QImage BendChoicesPicture();
