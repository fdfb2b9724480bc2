#pragma once
// The options window: the MIDI output device, what a typed note sounds, the cursor's look, the
// view's background, the status line, the start window and the language. Constructing it is
// loading it (Form_Load runs), which opens the saved device. The start-up opens that device
// itself and makes the window later, hidden, as its load and the start-up leave it.
#include "platform/file_list.h"
#include "platform/vb_list.h"

#include <QDialog>

class frmMain;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Full: the load opens the saved device. AfterStartUp: the start-up has opened it, and the
    // device list is left filled without a selection.
    enum class Loading { Full, AfterStartUp };
    explicit frmOptions(frmMain& main, QWidget* parent = nullptr, Loading loading = Loading::Full);

    void Form_Load(Loading loading = Loading::Full);
    void LoadLanguage();

    void lst_Devices_Click();
    void PlayAllTracks_Click();
    void PlayNone_Click();
    void PlayCurrentTrack_Click();
    void Check2_Click();
    void chkEyeBall_Click();
    void chkTABOUT_Click();
    void chkStats_Click();
    void chkSplash_Click();
    void lstColors_Click();
    void lstLanguages_DblClick();

    QTabWidget* OptionsTabs;
    QLabel* Label2;
    QGroupBox* Frame1;
    QRadioButton* PlayAllTracks;
    QRadioButton* PlayNone;
    QRadioButton* PlayCurrentTrack;
    QCheckBox* Check2;
    QGroupBox* Frame3;
    QLabel* Label3;
    QGroupBox* Frame2;
    QLabel* Label1;
    QCheckBox* chkEyeBall;
    QCheckBox* chkTABOUT;
    QCheckBox* chkStats;
    QCheckBox* chkSplash;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    // The list helpers last: they go before Qt deletes the widgets they serve.
    VbList lst_Devices;
    VbFileList lstLanguages;
    VbCombo lstColors;

private:
    void BuildControls();
    frmMain& main_;
};
