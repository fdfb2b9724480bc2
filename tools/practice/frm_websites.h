#pragma once
// The website manager: saved web addresses with a description each, opened in the desktop's
// browser.
#include "platform/file_list.h"

#include <QDialog>

#include <memory>

class MainHost;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

class frmWebsites : public QDialog {
    Q_OBJECT
public:
    explicit frmWebsites(QWidget* parent = nullptr);
    ~frmWebsites() override;

    QLabel* imgLogo;
    QLabel *Label26, *Label1, *Label2;
    QLineEdit* siteURL;
    QLineEdit* siteName;
    QLineEdit* txtDesc;
    QToolButton* Command1;
    QListWidget* sitesListWidget;
    std::unique_ptr<VbFileList> sitesList;
    QLabel* lblDesc;
    QLineEdit* SiteLoader;
    QToolButton* Command3;
    QToolButton* Command2;

    void Command1_Click();
    void sitesList_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void Build();
    void LoadLanguage();
    // Widens the caption column for the language's texts.
    void PlaceCaptions();
};

// Tools > "&Website Manager": a fresh window each time, shown modally with the main window as
// owner.
void ShowWebsites(MainHost& host);
