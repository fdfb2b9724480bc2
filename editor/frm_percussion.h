#pragma once
// The percussion editor: a tool window beside the document whose drum list writes General MIDI
// drum keys at the cursor of a percussion track and sounds them, and whose arrow and delete
// images drive the editor's key handler.
#include "platform/vb_list.h"

#include <QWidget>

#include <memory>

class MainHost;
class QCheckBox;
class QLabel;
class QListWidget;

class frmPercussion : public QWidget {
    Q_OBJECT
public:
    frmPercussion(MainHost& host, QWidget* owner);
    ~frmPercussion() override;

    QCheckBox* chkAuto = nullptr;
    QListWidget* List1Widget = nullptr;
    std::unique_ptr<VbList> List1;
    QLabel* Image1 = nullptr; // right
    QLabel* Image2 = nullptr; // down
    QLabel* Image3 = nullptr; // left
    QLabel* Image4 = nullptr; // up
    QLabel* Image6 = nullptr; // delete
    QLabel* Label1 = nullptr;

    void List1_Click();
    void Form_Load();
    // Lays the controls out for an inner size of w x h pixels.
    void Form_Resize(int w, int h);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* NewImage(const QString& tip, int keyCode, const QRect& place);
    MainHost& host_;
};

// Shows the one percussion editor of the main window (made on first use, centred on the main
// window), modeless and brought forward.
frmPercussion& ShowPercussionEditor(MainHost& host);
