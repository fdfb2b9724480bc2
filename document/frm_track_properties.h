#pragma once
// The track properties window: name, volume, tuning and patch of the current track. The volume
// is written as the slider moves, the name at Done; the tuning and the patch have their own
// windows. Filling the window writes nothing back.
#include <QDialog>

#include <array>

class PropertyWindowHost;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmTrackProperties : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameLength = 15; // the longest name that can be typed

    explicit frmTrackProperties(PropertyWindowHost& host, QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* Label5;
    QLineEdit* txtTrackName;
    QPushButton* Command9; // hidden: writes the name back
    QLabel* Label6;
    QLabel* lblTuning;
    QPushButton* Command1; // the tuning's Change
    QLabel* lblPatchDisplay;
    QPushButton* Command2; // the patch's Change
    QLabel* Label7;
    QSlider* tVolume;
    QPushButton* Command3; // Done
    QString strTitlePrefix;

    // Fills the window from the current track (its load, and every opening).
    void Fill();
    void tVolume_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command9_Click();
    // Done has run: the window is on its way out.
    bool IsClosed() const { return closing_; }
    // The tuning label for six values, lowest string first.
    void SetTuningLabel(const std::array<int, 6>& lowFirst);

protected:
    // Esc and the window manager's close both act as Done.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyLook();
    void OnNameEdited(const QString& text);

    PropertyWindowHost& host_;
    QString typedName_;
    bool filling_ = false;
    bool closing_ = false;
};
