// Main-window operations whose full behaviour comes with the view, the frame, the editor, the
// document file and playback; each starts here in its least form.
#include "shell/frm_main.h"

#include "platform/picture_box.h"

#include <QFrame>

#include <algorithm>

void frmMain::refreshdrawing() {
    setWindowTitle("Quillfret - " + doc.flTitle + " by " + doc.flAuthor);
}

void frmMain::SetDebugLabel() {}

SaveResult frmMain::mnuFileSave_Click() { return SaveResult::Cancelled; }

bool frmMain::OpenDocNoConfirm(bool) { return false; }

void frmMain::StopTimer() {}

void frmMain::mnuViewNotation_Click() {}

void frmMain::ShowStartWindow() {}

// The tablature view and its cursor in their least form: a cream picture box that takes the
// keys, a blank sprite sheet and a cursor shape at column 0 of string 0.
void frmMain::CreateViewParts() {
    picDocument = new PictureBox(this);
    picDocument->SetBackColor(0xF2FEFF);
    picDocument->setFocusPolicy(Qt::StrongFocus);
    picDocument->SetTakesTab(true);
    setCentralWidget(picDocument);
    picSource = new PictureBox(this);
    picSource->hide();
    picSource->SetPicture(QImage(657, 160, QImage::Format_RGB32));
    picSource->Image().fill(Qt::white);
    nCursor = new QFrame(picDocument);
    nCursor->setGeometry(22, 25, 13, 10);
    HorizontalSpacing = 30;
}

void frmMain::MoveCursor(const QString& direction) {
    if (direction == "right") {
        if (doc.CurrentNoteNumber < ScoreDocument::ColumnsPerStaff - 1) {
            ++doc.CurrentNoteNumber;
        } else {
            if (doc.CurrentStaff == doc.TotalStaves && !doc.AppendStaff())
                return;
            doc.CurrentNoteNumber = 0;
            ++doc.CurrentStaff;
        }
    } else if (direction == "left") {
        doc.CursorLeft();
    } else if (direction == "up") {
        doc.StringNumber = std::max(doc.StringNumber - 1, 0);
    } else if (direction == "down") {
        doc.StringNumber = std::min(doc.StringNumber + 1, ScoreDocument::RowsPerTrack - 1);
    }
    nCursor->move(22 + HorizontalSpacing * doc.CurrentNoteNumber,
                  25 + 100 * (doc.CurrentStaff - 1 - doc.TopStaff) + 10 * doc.StringNumber);
}

void frmMain::ShowRepeatPopup(QPoint) {}
