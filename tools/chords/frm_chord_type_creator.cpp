/*
 * Shows a modal form with a tick box per interval and a name field, and hands the result to
 * whoever set the Save callback. The constructor places the widgets from a table in twips and
 * takes its texts from the language lines. On saving, the ticks become a string of zeros and ones
 * in table order, which goes out together with the name; the dialog itself stores nothing.
 */
#include "tools/chords/frm_chord_type_creator.h"

#include "editor/main_host.h"
#include "language/language_file.h"
#include "platform/button_rule.h"
#include "platform/numbers.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/window_place.h"
#include "tools/scales/manager_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {
// Converts twips to pixels, 15 to one: the width 6000 gives 400, and 4060 gives 270.67, rounded to
// 271.
int Px(int twips) {
    return RoundHalfEvenInt(twips / 15.0);
}

struct BoxSpec {
    const char* caption;
    int left, top;
};
// The row number is the box index and also the character position in Mask(), so the order is part
// of the saved format. Rows 0 to 10 form the left column and 11 to 21 the right one, 240 twips (16
// pixels) apart.
const BoxSpec Boxes[IntervalCount] = {
    {"Root", 360, 1320},
    {"Minor 2nd", 360, 1560},
    {"Major 2nd", 360, 1800},
    {"Minor 3rd", 360, 2040},
    {"Major 3rd", 360, 2280},
    {"Perfect 4th", 360, 2520},
    {"Augmented 4th / Diminished 5th", 360, 2760},
    {"Perfect 5th", 360, 3000},
    {"Augmented 5th / Minor 6th", 360, 3240},
    {"Major 6th / Diminshed 7th", 360, 3480},
    {"Minor 7th", 360, 3720},
    {"Major 7th", 3120, 1320},
    {"1st", 3120, 1560},
    {"Minor 9th", 3120, 1800},
    {"Major 9th", 3120, 2040},
    {"Augmented 9th", 3120, 2280},
    {"Minor 11th", 3120, 2520},
    {"Major 11th", 3120, 2760},
    {"Augmented 11th", 3120, 3000},
    {"Perfect 5th", 3120, 3240},
    {"Minor 13th", 3120, 3480},
    {"Major 13th", 3120, 3720},
};
} // namespace

frmChordTypeCreator::frmChordTypeCreator(QWidget* parent) : QDialog(parent) {
    CentreOnScreen(this);
    setObjectName("frmChordTypeCreator");
    setFixedSize(Px(6000), Px(4635));
    UseFixedTitleBar(this, CloseBox::Shown);
    ChordTypeDialogTexts texts;
    texts.Apply(LanguageBlock(ChordTypeDialogFirstLine, ChordTypeDialogLineCount));

    imgLogo = new QLabel(this);
    imgLogo->setGeometry(0, 0, Px(2400), Px(720));
    imgLogo->setPixmap(MainLogo());
    lblHeading = new QLabel(texts.heading, this);
    lblHeading->setGeometry(Px(2520), Px(120), Px(3360), Px(480));
    lblHeading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblHeading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblHeading->setFont(bold);
    lblInstruction = new QLabel(texts.instruction, this);
    lblInstruction->setGeometry(Px(360), Px(840), Px(5400), Px(360));
    for (int i = 0; i < IntervalCount; ++i) {
        cCheck[i] = new QCheckBox(Boxes[i].caption, this);
        // A column's boxes reach to the next column, so the longest interval name fits.
        cCheck[i]->setGeometry(Px(Boxes[i].left), Px(Boxes[i].top), Px(2760), Px(240));
        // The root has no visible box, yet it keeps index 0 so that the other intervals keep their
        // mask positions.
        if (i == 0)
            cCheck[i]->hide();
    }
    lblName = new QLabel(texts.nameLabel, this);
    lblName->setGeometry(Px(360), Px(4080), Px(1500), Px(300));
    txtName = new QLineEdit(this);
    txtName->setMaxLength(12);
    txtName->setText(texts.initialName);
    txtName->setGeometry(Px(1920), Px(4060), Px(1560), Px(320));
    FitCaptionColumn({{lblName, {txtName}}});
    Command1 = scales_layout::PictureButton(this, scales_layout::SaveIcon(),
                                            QRect(Px(3600), Px(4040), Px(1080), Px(360)),
                                            "Save this Chord Type");
    // No drawn picture means cancel in the other windows: the style's own.
    Command2 =
        scales_layout::PictureButton(this, style()->standardIcon(QStyle::SP_DialogCancelButton),
                                     QRect(Px(4800), Px(4040), Px(1080), Px(360)), "Cancel");
    SetCancelButton(Command2);
    setWindowTitle(texts.heading);
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
}

// Ticking Major 3rd (box 4) and Perfect 5th (box 7) gives "0000100100000000000000".
QString frmChordTypeCreator::Mask() const {
    QString mask;
    for (const QCheckBox* box : cCheck)
        mask += box->isChecked() ? '1' : '0';
    return mask;
}

void frmChordTypeCreator::Command1_Click() {
    // An unset Save would throw when called, so without one the button just closes the dialog.
    if (Save)
        Save(txtName->text(), Mask());
    // The dialog closes also when the save failed; the manager has said why.
    accept();
}

// Leaves without calling Save, so the name and ticks are dropped with the dialog.
void frmChordTypeCreator::Command2_Click() {
    reject();
}
