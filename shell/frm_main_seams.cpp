// Main-window operations whose full behaviour comes with the view, the frame, the editor, the
// document file and playback; each starts here in its least form.
#include "shell/frm_main.h"

#include "platform/picture_box.h"
#include "view/tablature_view.h"

// The one sprite sheet: the view and the editor draw from it.
void frmMain::CreateSpriteSheet() {
    picSource = new PictureBox(this);
    picSource->setObjectName("picSource");
    LoadSpriteSheet(*picSource);
    picSource->hide();
}
