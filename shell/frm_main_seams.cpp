// Main-window operations whose full behaviour comes with the view, the frame, the editor, the
// document file and playback; each starts here in its least form.
#include "shell/frm_main.h"

#include "platform/picture_box.h"

void frmMain::refreshdrawing() {
    setWindowTitle("Quillfret - " + doc.flTitle + " by " + doc.flAuthor);
}

void frmMain::StopTimer() {}

// The sprite sheet in its least form: blank, so that typed entries draw white cells.
void frmMain::CreateSpriteSheet() {
    picSource = new PictureBox(this);
    picSource->hide();
    picSource->SetPicture(QImage(657, 160, QImage::Format_RGB32));
    picSource->Image().fill(Qt::white);
}

void frmMain::ShowRepeatPopup(QPoint) {}
