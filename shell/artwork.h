#pragma once
// Pictures of the shell's small windows, drawn in code so that no image file can go missing.
#include <QPixmap>

// The program's logo: a pick with the letter Q, `size` pixels square.
QPixmap QuillfretLogo(int size);
// The header logo of the tool windows: the pick and the name on white, width x height.
QPixmap HeaderLogo(int width, int height);
// The start window's picture.
QPixmap StartPicture(int width, int height);
// The start window's 16 x 16 option icons: 0 new, 1 open, 2 help, 3 close.
QPixmap StartOptionIcon(int option);
// The 23 x 22 frame that stands behind the option under the pointer.
QPixmap StartHighlight();
// The main window's 16 x 16 add-track image: a plus on a small page.
QPixmap AddTrackPicture();
