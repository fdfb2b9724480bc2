// The tool windows take the main window's logo into their headers.
#include "platform/program_folder.h"
#include "shell/frm_main.h"
#include "tools/chords/frm_chord_wizard.h"
#include "tools/practice/frm_websites.h"
#include "tools/scales/frm_scale_wizard.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Builds a main window, takes its logo, then opens three tool windows and searches the labels in
// each for a pixmap with the same pixels.
bool ShowsLogo(const QWidget& window, const QPixmap& logo) {
    // The pixmaps are compared as images because QPixmap has no equality operator; a scaled copy
    // would not match, as QImage compares sizes too.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->pixmap().isNull() && label->pixmap().toImage() == logo.toImage())
            return true;
    return false;
}
} // namespace

TEST(ToolLogo, ToolWindowsShowTheMainWindowsLogo) {
    QTemporaryDir dir;
    SetProgramFolder(std::filesystem::path(dir.path().toStdString()));
    frmMain main(std::make_unique<RecordingMidiProvider>(1));
    main.Midi().MidiOpen(0);
    const QPixmap logo = main.Logo();
    ASSERT_FALSE(logo.isNull());
    EXPECT_TRUE(main.imglogo->isHidden());
    frmWebsites sites;
    EXPECT_TRUE(ShowsLogo(sites, logo));
    frmChordWizard chords(main.Midi(), nullptr, &main);
    EXPECT_TRUE(ShowsLogo(chords, logo));
    frmScaleWizard scales(main.Midi());
    EXPECT_TRUE(ShowsLogo(scales, logo));
}
