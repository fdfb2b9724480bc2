#pragma once
// A tool window's unload: its clean-up (stopping sound and timers, saving its state) runs once,
// at the first of done(), the close box or the window's own destructor. A window ends through
// either path, often both, and the clean-up must not repeat.
#include <QDialog>

class UnloadOnceDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // The window's clean-up; UnloadOnce calls it at most once (VB's unload event).
    virtual void Form_Unload() = 0;
    // For the window's destructor too: the base cannot reach Form_Unload once the window is gone.
    void UnloadOnce();

    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool unloaded_ = false;
};
