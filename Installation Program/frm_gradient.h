#pragma once
// The full-screen backdrop of the installer wizard and the owner of its pages. It is the
// program's start-up window: Form_Load draws it and shows page 1.
#include "Installation Program/install_steps.h"
#include "platform/picture_box.h"

namespace installer {

class frmStart;
class frmOptions;
class frmInstall;
class frmInformation;

class frmGradient : public PictureBox {
    Q_OBJECT
public:
    explicit frmGradient(InstallContext context);
    ~frmGradient() override;

    // The hidden gradient strip stretched over every row.
    PictureBox Picture1;

    void Form_Load();
    // Draws the backdrop into the window's retained picture at its present size.
    void DrawBackdrop();

    WizardState State;
    frmStart* Page1() const { return start_; }
    frmOptions* Page2() const { return options_; }
    frmInstall* Page3() const { return install_; }
    frmInformation* ClosingWindow() const { return information_; }

    static constexpr std::uint32_t LeftColour = 0x993300;  // RGB(0, 51, 153)
    static constexpr std::uint32_t RightColour = 0xCC9900; // RGB(0, 153, 204)

protected:
    // A close of the backdrop is the cancel question of the pages; after the installation
    // has run, the program only ends from the closing window.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPage2();
    void ShowPage3();
    void ShowClosingWindow();
    InstallContext context_;
    frmStart* start_ = nullptr;
    frmOptions* options_ = nullptr;
    frmInstall* install_ = nullptr;
    frmInformation* information_ = nullptr;
};

} // namespace installer
