#pragma once
// The lesson viewer: a rich-text box showing a lesson of the lessons folder, and a selector on
// the status bar to choose, install and uninstall lessons.
#include "platform/common_dialog.h"
#include "platform/file_list.h"

#include <QDialog>

#include <memory>

class MainHost;
class QFrame;
class QLabel;
class QListWidget;
class QStatusBar;
class QTextEdit;
class QToolButton;

class frmLessons : public QDialog {
    Q_OBJECT
public:
    explicit frmLessons(QWidget* parent = nullptr);
    ~frmLessons() override;

    QLabel* imgLogo;
    QFrame* Shape1;
    QLabel *Label8, *Label9;
    QTextEdit* txtLesson;
    QStatusBar* StatusBar1;
    QLabel* statusPanel;
    QWidget* Picture1;
    QLabel* lblToolTip2;
    QLabel* Label1;
    QListWidget* lstLessonsWidget;
    std::unique_ptr<VbFileList> lstLessons;
    QToolButton* Command2;
    QToolButton* Command3;
    CommonDialog lessonDialog;

    void StatusBar1_PanelClick();
    void lstLessons_DblClick();
    void Command2_Click();
    void Command3_Click();
    void Form_Resize();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QSize DesignedSize();
    void FitFrame();
    void Build();
    void LoadLanguage();

    QSize frame_{-1, -1}; // what the frame adds to the window's size, once known
};

// Tools > "&Guitar Lessons": a fresh window each time, shown modally with the main window as
// owner.
void ShowLessons(MainHost& host);
