#pragma once
// A window shown while the window manager is still starting (a session that starts its programs
// beside it) can be left unmapped for good: a starting Openbox reads the map request with the
// rest of what it was sent, then sleeps on it until another event comes. So until the window
// manager has taken a shown window, we ask it something that it answers, again and again, which
// wakes it; a window it answers about without having taken it is mapped again.

// Installs that for every top-level window of the program, on X11 (nothing elsewhere). Called
// once at start-up, after the QApplication is made and before the first window is shown.
void UseLateWindowManagerRule();
