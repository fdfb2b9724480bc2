#pragma once
// The title bar of a fixed window (a dialog, a tool window, an installer's page): no minimise and
// no maximise button, and a close box only where the window has one; the main window keeps both
// buttons. Qt writes the window's flags into the Motif hints (_MOTIF_WM_HINTS), whose functions
// and decorations xfwm, KWin and Mutter honour. Openbox reads only their move, resize, title and
// border bits: it keeps minimise and close on every decorated dialog whatever the hints say, and
// takes maximise away only from a window of fixed size. So a window that must not be minimised
// is also shown again when the window manager minimises it anyway.
class QWidget;

enum class CloseBox { None, Shown };

// Gives `window` the title bar of a fixed window, keeping its kind (dialog, tool window, window).
// Call it before the window is first shown.
void UseFixedTitleBar(QWidget* window, CloseBox closeBox);

// Installs, for the whole program, the refusal to be minimised of every window without a minimise
// button: minimising it takes its owners with it, and with no task bar nothing is left on the
// screen to bring them back. A modeless window that goes down because its owner was minimised
// stays down and comes back with it. Called once at start-up, before the first window.
void UseTitleBarRule();
