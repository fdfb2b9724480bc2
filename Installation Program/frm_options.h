#pragma once
// Page 2: the four options and the language. The language is read from the list when the
// installation runs, so this page stays loaded, hidden, to the end.
#include "Installation Program/install_steps.h"
#include "Installation Program/wizard_page.h"
#include "platform/vb_list.h"

#include <memory>

class QCheckBox;
class QComboBox;

namespace installer {

class frmOptions : public WizardPage {
    Q_OBJECT
public:
    frmOptions(QWidget* owner, WizardState& state);

    QCheckBox* Check1; // shortcuts
    QCheckBox* Check5; // association
    QCheckBox* Check4; // samples
    QCheckBox* Check3; // runtime components into the system folder
    QLabel* Label2;
    QComboBox* lstLanguages;
    QPushButton* Command3; // "Cancel"

    // The chosen entry of the language list: -1 when none is chosen, also after the user has
    // typed over the box's text.
    int LanguageListIndex() const { return languages_->ListIndex(); }
    void SetLanguageListIndex(int index);

    void Form_Load();
    void Check1_Click();
    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void Command1_Click();
    void Command3_Click();

    std::function<void()> ShowNext;

protected:
    void CloseRequested() override { Command3_Click(); }

private:
    WizardState& state_;
    std::unique_ptr<VbCombo> languages_;
};

} // namespace installer
