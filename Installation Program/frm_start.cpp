/*
 * Lets the user pick a drive and a folder and turns the result into the install folder. dir1Path_
 * is the choice itself, while pendingPath_ is a folder the tree still has to reveal, because the
 * file model loads in the background. Setting a path fills both, and a selection made by the user
 * clears the pending one. The showing_ flag tells the two kinds of selection change apart.
 */
#include "Installation Program/frm_start.h"

#include "platform/msgbox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace installer {

frmStart::frmStart(QWidget* owner, WizardState& state)
    : WizardPage(owner, "Please specify where you would like to install the program below:"),
      state_(state) {
    Drive1 = new QComboBox(this);
    Drive1->setGeometry(Px(240), Px(960), width() - 2 * Px(240), Px(315));
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    Dir1 = new QTreeView(this);
    Dir1->setModel(model_);
    // Column 0 holds the name; size, type and date are hidden so the tree reads as a plain folder
    // list.
    for (int column = 1; column < model_->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->header()->hide();
    Dir1->setGeometry(Px(240), Px(1320), width() - 2 * Px(240), Px(1440));
    Image2 = new QLabel(this);
    Image2->setPixmap(InstallerIcon());
    Image2->setGeometry(Px(240), Px(2850), 32, 32);
    Label2 = new QLabel("A folder will be created inside the folder you choose. It will be called "
                        "'Quillfret 3.0'.",
                        this);
    Label2->setWordWrap(true);
    Label2->setGeometry(Px(840), Px(2820), width() - Px(840) - Px(240), Px(600));
    Command3 = AddCancelButton();
    Command1->setText("Next >");

    // The combo box is filled in the order of volumes_, so one index serves both. Any change to
    // one has to be made in the other.
    volumes_ = MountedVolumes();
    drives_ = std::make_unique<VbCombo>(Drive1);
    for (const Volume& volume : volumes_)
        drives_->AddItem(volume.label);
    const QString current = QDir::currentPath();
    drive_ = VolumeHolding(volumes_, current);
    // A negative index means that no listed volume holds the current folder; no drive is then
    // preselected and the tree gets no root of its own.
    if (drive_ >= 0) {
        drives_->ShowListIndex(drive_);
        model_->setRootPath(volumes_[size_t(drive_)].root);
        Dir1->setRootIndex(model_->index(volumes_[size_t(drive_)].root));
    }
    SetDir1Path(current);

    // Attached only after the first drive has been shown, so the preselection cannot run
    // Drive1_Change and replace the current folder with the drive's root.
    drives_->Click = [this] { Drive1_Change(); };
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                // Changes made by ShowDir1Path are skipped, because dir1Path_ already holds the
                // wanted folder and the tree may be on its way to it.
                if (showing_ || !index.isValid())
                    return;
                pendingPath_.clear();
                dir1Path_ = model_->filePath(index);
            });
    // The model reads folders in the background: each branch on the way to the folder is shown
    // as it arrives.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // The closing slash makes the prefix test respect folder names: "/home/an/" does not match
        // "/home/anna", while "/home/" does. The root already ends in one.
        const QString below = loaded.endsWith('/') ? loaded : loaded + '/';
        if (!pendingPath_.isEmpty() && (pendingPath_ == loaded || pendingPath_.startsWith(below)))
            ShowDir1Path();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmStart::SetDir1Path(const QString& folder) {
    dir1Path_ = folder;
    pendingPath_ = folder;
    ShowDir1Path();
}

void frmStart::ShowDir1Path() {
    // The index is invalid as long as the model does not know the folder; pendingPath_ stays set
    // and the next loaded branch tries again.
    const QModelIndex index = model_->index(pendingPath_);
    if (!index.isValid())
        return;
    showing_ = true;
    Dir1->setCurrentIndex(index);
    Dir1->expand(index);
    Dir1->scrollTo(index); // opens every folder above it
    showing_ = false;
}

void frmStart::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    // The attempt made in the constructor came before the tree was on screen, so the pending
    // folder is revealed and scrolled to once more.
    if (!pendingPath_.isEmpty())
        ShowDir1Path();
}

void frmStart::Drive1_Change() {
    const int chosen = drives_->ListIndex();
    if (chosen < 0 || chosen >= int(volumes_.size()))
        return;
    const Volume& volume = volumes_[size_t(chosen)];
    const QFileInfo root(volume.root);
    // On failure drive_, the tree and dir1Path_ keep their values, and "Next" stays disabled until
    // a usable drive is chosen.
    if (!volume.ready || !root.isDir() || !root.isReadable()) {
        // The list keeps the drive; the folder list keeps its folder.
        MsgBox("The device is not ready.", vbOKOnly | vbInformation, "Quillfret 3.0");
        Command1->setEnabled(false);
        return;
    }
    drive_ = chosen;
    model_->setRootPath(volume.root);
    Dir1->setRootIndex(model_->index(volume.root));
    SetDir1Path(volume.root);
    Command1->setEnabled(true);
}

void frmStart::Command1_Click() {
    // Stored before ShowNext runs, so the following pages find the folder already in the shared
    // state.
    state_.InstallDir = InstallFolderFor(dir1Path_);
    if (ShowNext)
        ShowNext();
    hide();
}

void frmStart::Command3_Click() {
    ConfirmCancel();
}

} // namespace installer
