#pragma once
// Where a window opens. Qt opens a dialog over its owner; a window designed to open in the middle
// of the screen (Visual Basic's StartUpPosition "centre screen") asks for that here.
class QWidget;

// Centres `window` on the screen when it is first shown, at the size it has then; later showings
// keep the place it was left at.
void CentreOnScreen(QWidget* window);
