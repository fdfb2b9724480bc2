/*
 * Collects the installation options and the language. Each click on a box is copied at once into
 * the WizardState shared with the other pages, so "Next" has nothing left to gather. The language
 * is the exception: it stays in the combo box, where frmInstall reads it and may set it again, so
 * this object must outlive the installation.
 */
#include "Installation Program/frm_options.h"

#include "platform/input_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace installer {

frmOptions::frmOptions(QWidget* owner, WizardState& state)
    : WizardPage(owner, "You can change various installation options below: "), state_(state) {
    const int left = Px(240);
    const int wide = width() - 2 * left;
    // The ticks passed to this helper must agree with the values Form_Load sets, since nothing
    // else brings the two together at the start.
    auto check = [&](const char* caption, int top, bool ticked) {
        auto* box = new QCheckBox(caption, this);
        box->setGeometry(left, Px(top), wide, Px(285));
        box->setChecked(ticked);
        return box;
    };
    Check1 = check("Create Shortcuts (Desktop and Start Menu)", 960, true);
    Check5 = check("Create File Association", 1290, true);
    Check4 = check("Install Sample Tablatures / Drum Beats / MIDI Files", 1620, true);
    Check3 = check("Register Dependencies (Advanced Users Only)", 1950, false);
    Label2 = new QLabel("What language would you like to install?", this);
    Label2->setWordWrap(true);
    Label2->setGeometry(left, Px(2520), Px(2400), Px(450));
    lstLanguages = new QComboBox(this);
    lstLanguages->setEditable(true);
    lstLanguages->setInsertPolicy(QComboBox::NoInsert);
    lstLanguages->setGeometry(Px(2760), Px(2580), width() - Px(2760) - left, Px(315));
    languages_ = std::make_unique<VbCombo>(lstLanguages);
    // Entries are added in the order of LanguageList(), so a position in the box is also a
    // position in that list.
    for (const std::string_view language : LanguageList())
        languages_->AddItem(QString::fromUtf8(language.data(), qsizetype(language.size())));
    // It shows "English" with no entry chosen.
    languages_->SetText("English");
    Command3 = AddCancelButton();
    Command1->setText("Next >");

    // The signal is clicked, which Qt sends for user actions but not for setChecked(). Code that
    // changes a tick must therefore update the state itself.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Form_Load();
}

// Resets the state alone and leaves the boxes as they are; a later call would discard the user's
// choices while the ticks still showed them.
void frmOptions::Form_Load() {
    state_.WantShortcuts = true;
    state_.WantAssociation = true;
    state_.WantSamples = true;
    state_.WantRegisterDependencies = false;
}

void frmOptions::SetLanguageListIndex(int index) {
    languages_->SetListIndex(index);
}

void frmOptions::Check1_Click() {
    state_.WantShortcuts = Check1->isChecked();
}
void frmOptions::Check4_Click() {
    state_.WantSamples = Check4->isChecked();
}
void frmOptions::Check5_Click() {
    state_.WantAssociation = Check5->isChecked();
}

// The folder is asked for on every new tick. Removing the tick clears the flag and leaves
// SystemDir as it was.
void frmOptions::Check3_Click() {
    state_.WantRegisterDependencies = Check3->isChecked();
    if (Check3->isChecked())
        state_.SystemDir = InputBox("Enter System Directory:", SetupTitle, QString());
}

void frmOptions::Command1_Click() {
    if (ShowNext)
        ShowNext();
    // Hidden, not destroyed: frmInstall holds a reference to this page.
    hide();
}

void frmOptions::Command3_Click() {
    ConfirmCancel();
}

} // namespace installer
