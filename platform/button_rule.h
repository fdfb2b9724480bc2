#pragma once
// Enter and Escape in every window of the three programs, as a form's command buttons have them:
// Enter presses the window's default button and Escape its cancel button, once the control that
// has the focus has passed the key on (a text box taking Enter for a new line keeps it). A
// window without such a button does nothing on that key: Qt never makes a button the default
// by its own choice (the focused one, the first one), and Escape closes no dialog by itself.
// Qt's own dialogs (message, input, file and print boxes) keep their buttons as they are.
class QAbstractButton;

// Installs the rule for the whole program; called once at start-up, before the first window.
void UseButtonRule();

// A command button's Default = True: Enter anywhere in its window presses it.
void SetDefaultButton(QAbstractButton* button);

// A command button's Cancel = True: Escape anywhere in its window presses it.
void SetCancelButton(QAbstractButton* button);
