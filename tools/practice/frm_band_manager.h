#pragma once
// The band manager window: band details, six member tabs and the gig diary page. The details
// are read from the settings when it loads and all written back when it unloads.
#include "platform/file_list.h"
#include "platform/unload_once_dialog.h"
#include "tools/practice/band_settings.h"

#include <QDate>

#include <array>
#include <functional>
#include <memory>

class MainHost;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;

class frmBandManager : public UnloadOnceDialog {
    Q_OBJECT
public:
    // `today` gives the date of the gig boxes (a test's fixed day); the clock by default.
    explicit frmBandManager(QWidget* parent = nullptr, std::function<QDate()> today = {});
    ~frmBandManager() override;

    QString strNoneSpecified, strGigNotSaved, strNewBand;

    QLabel *imgLogo, *Label12, *Label10;
    std::array<QRadioButton*, 3> mnuOption{};
    QWidget* picBANDDETAILS;
    QLabel *Label7, *Label8, *Label9;
    QLineEdit* txtBandName;
    QPlainTextEdit* txtBandDetails;
    QSlider* sldMembers;
    QTabWidget* tbMembers;
    struct MemberTab {
        QLabel *label1, *Label2, *Label3, *Label4, *Label5, *Label6;
        QLineEdit* txtMemberName;
        QPlainTextEdit* txtMemberAddress;
        QLineEdit* txtMemberTelephone;
        QLineEdit* txtMemberEmail;
        QToolButton* sndEmail;
        QLineEdit* txtMemberInstrument;
        QPlainTextEdit* txtMemberEquipment;
    };
    std::array<MemberTab, BandMembers> member{};

    // The gig page.
    QWidget* picGigs;
    QListWidget* File1Widget;
    std::unique_ptr<VbFileList> File1;
    QLabel *Label13, *Label14, *Label11, *Label17, *Label18, *Label19;
    QToolButton* Command1;
    QGroupBox* Frame1;
    QLineEdit *txtname, *txtmonth, *txtday, *txtyear;
    QPlainTextEdit* txtmemo;
    QToolButton* Command6;

    void mnuOption_Click(int index);
    void sldMembers_Click();
    void sndEmail_Click(int index);
    void PrepareGigPage();
    void Command6_Click();
    void File1_DblClick();
    void Command1_Click();

private:
    void Build();
    void BuildGigPage();
    void LoadLanguage();
    void Form_Load();
    void Form_Unload() override;

    std::function<QDate()> today_;
};

// Tools > "&Band Manager": a fresh window each time, shown modally with the main window as
// owner.
void ShowBandManager(MainHost& host);
