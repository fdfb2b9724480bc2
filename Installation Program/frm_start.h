#pragma once
// Page 1: where to install. The folder the user opens in the folder list, followed by
// "/Quillfret 3.0", becomes the install folder.
#include "Installation Program/install_steps.h"
#include "Installation Program/volumes.h"
#include "Installation Program/wizard_page.h"
#include "platform/vb_list.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace installer {

class frmStart : public WizardPage {
    Q_OBJECT
public:
    frmStart(QWidget* owner, WizardState& state);

    QComboBox* Drive1;
    QTreeView* Dir1;
    QLabel* Image2;
    QLabel* Label2;
    QPushButton* Command3; // "Cancel"

    // Dir1's current folder: the one the user has opened.
    QString Dir1Path() const { return dir1Path_; }
    void SetDir1Path(const QString& folder);

    void Drive1_Change();
    void Command1_Click();
    void Command3_Click();

    // The wizard's next page.
    std::function<void()> ShowNext;

protected:
    void CloseRequested() override { Command3_Click(); }
    void showEvent(QShowEvent* event) override;

private:
    // Makes the folder to show current, selected, open and in view, as far as the folder model
    // has loaded its branch.
    void ShowDir1Path();

    WizardState& state_;
    QFileSystemModel* model_;
    std::vector<Volume> volumes_;
    std::unique_ptr<VbCombo> drives_;
    int drive_ = -1; // the drive the folder list shows
    QString dir1Path_;
    // The folder still to be shown as branches load; cleared once the user opens another.
    QString pendingPath_;
    bool showing_ = false;
};

} // namespace installer
