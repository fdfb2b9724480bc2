/*
 * Drives the wizard's windows with simulated clicks and keys and checks what they show, ask and
 * store. The backdrop owns the flow: its pages are reached through it and write their choices into
 * its shared State. Hooks replace message boxes, the input box, the drive list and the end of the
 * program, so questions and exit codes land in the fixture instead of blocking or ending the test
 * run. Folder loading and the installation itself need a running event loop, so those tests wait
 * on a condition instead of checking at once.
 */
#include "Installation Program/frm_gradient.h"
#include "Installation Program/frm_information.h"
#include "Installation Program/frm_install.h"
#include "Installation Program/frm_options.h"
#include "Installation Program/frm_start.h"

#include "installer_test_support.h"
#include "platform/input_box.h"
#include "platform/msgbox.h"
#include "support/list_events.h"
#include "support/wait_until.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTreeView>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace installer;
using namespace installer_test;

namespace {

// One message box as the wizard asked for it, kept so that a test can check its wording and
// buttons afterwards.
struct Question {
    QString prompt, title;
    int buttons;
};

struct WizardFixture : ::testing::Test {
    QTemporaryDir dir;
    fs::path root;
    std::vector<Question> asked;
    // The reply given to each message box. No is the default, so a cancel question leaves the
    // wizard running unless a test asks for Yes.
    int answer = vbNo;
    // Exit codes in the order they were requested. The process carries on after each one, so
    // windows can still be examined after the wizard has "ended".
    std::vector<int> ended;
    std::unique_ptr<frmGradient> backdrop;

    void SetUp() override {
        root = dir.path().toStdString();
        MakeMedium(root / "medium");
        fs::create_directories(root / "start");
        // Page 1 proposes the current folder of the process, so this must be set before the
        // backdrop loads.
        QDir::setCurrent(QString::fromStdString((root / "start").string()));
        // The hooks are in place before the backdrop exists, so a question raised while it loads
        // would be recorded too.
        SetMsgBoxAnswerer([this](const QString& prompt, int buttons, const QString& title) {
            asked.push_back({prompt, title, buttons});
            return answer;
        });
        SetProgramEnd([this](int code) { ended.push_back(code); });
        backdrop = std::make_unique<frmGradient>(
            InstallContext{root / "medium", {root / "data", root / "config", root / "Desktop"}});
        backdrop->Form_Load();
    }
    void TearDown() override {
        // The windows go first, while the hooks still catch whatever closing them may trigger.
        backdrop.reset();
        // The installer's own hooks; the test runner puts back the rest.
        SetProgramEnd(nullptr);
        SetVolumeLister(nullptr);
    }
    // Leaves page 1 through its Next button, so InstallDir is filled in as it would be for a user.
    // The page belongs to the backdrop, and the reference is good only as long as the backdrop
    // lives.
    frmOptions& ToPage2() {
        backdrop->Page1()->Command1->click();
        return *backdrop->Page2();
    }
    frmInstall& ToPage3() {
        ToPage2().Command1->click();
        return *backdrop->Page3();
    }
};

QRgb Pixel(const frmGradient& window, int x, int y) {
    return window.PixelRgb(x, y);
}

// Compares the colour channels one by one, since rounding in the gradient may shift each of them
// slightly.
void ExpectNear(QRgb pixel, int r, int g, int b, int tolerance) {
    EXPECT_NEAR(qRed(pixel), r, tolerance);
    EXPECT_NEAR(qGreen(pixel), g, tolerance);
    EXPECT_NEAR(qBlue(pixel), b, tolerance);
}

} // namespace

TEST_F(WizardFixture, TheBackdropIsAGradientUnderATitleAndARule) {
    const int w = backdrop->width();
    ASSERT_GT(w, 100);
    ASSERT_GT(backdrop->height(), 201);
    // The colour runs from left to right. Halfway, green is (51 + 153) / 2 = 102 and blue is (153
    // + 204) / 2 = 178.5, hence 178 with a tolerance of 2.
    ExpectNear(Pixel(*backdrop, 0, 200), 0, 51, 153, 1);
    ExpectNear(Pixel(*backdrop, w - 1, 200), 0, 153, 204, 2);
    ExpectNear(Pixel(*backdrop, w / 2, 200), 0, 102, 178, 2);
    EXPECT_EQ(Pixel(*backdrop, w / 2, 300), Pixel(*backdrop, w / 2, 100)); // every row alike
    // The rule is a white row at 60 over a black row at 61, and it reaches the right edge.
    EXPECT_EQ(Pixel(*backdrop, w - 1, 60), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(*backdrop, w - 1, 61), qRgb(0, 0, 0));
    // The white title with its shadow.
    int white = 0, black = 0;
    // The area ends at row 54, above the rule, whose white and black would otherwise be counted.
    // The gradient itself cannot add to either count: its green stays near 153 at most and its
    // blue near 153 at least. What is left is the title and its shadow.
    for (int y = 8; y < 55; ++y)
        for (int x = 8; x < 300; ++x) {
            white += Pixel(*backdrop, x, y) == qRgb(255, 255, 255);
            black += Pixel(*backdrop, x, y) == qRgb(0, 0, 0);
        }
    EXPECT_GT(white, 50);
    EXPECT_GT(black, 20);
}

TEST_F(WizardFixture, NextOnPage1InstallsBelowTheCurrentFolder) {
    frmStart& page = *backdrop->Page1();
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.windowTitle(), "Quillfret 3.0 Setup");
    EXPECT_EQ(page.Dir1Path(), QDir::currentPath());
    page.Command1->click();
    // Next only stores the path in the shared State. The folder is made later, by the
    // installation.
    EXPECT_EQ(backdrop->State.InstallDir, QDir::currentPath() + "/Quillfret 3.0");
    EXPECT_FALSE(page.isVisible());
    ASSERT_NE(backdrop->Page2(), nullptr);
    EXPECT_TRUE(backdrop->Page2()->isVisible());
    EXPECT_FALSE(fs::exists(root / "start/Quillfret 3.0")); // nothing made yet
}

// The folder list shows where "Next >" installs: the current folder selected, open and in view,
// once the model has read its branch; a folder the user clicks then stays chosen.
TEST_F(WizardFixture, TheFolderListStartsOnTheCurrentFolder) {
    frmStart& page = *backdrop->Page1();
    fs::create_directories(root / "start/inner");
    QTreeView& list = *page.Dir1;
    auto* model = qobject_cast<QFileSystemModel*>(list.model());
    ASSERT_NE(model, nullptr);
    const QString current = QDir::currentPath();
    // The model reads folders on a thread of its own and says when each is read.
    QStringList loaded;
    // Connected before the first wait, because a load reported earlier would be missed and the
    // later wait for the current folder would never succeed.
    QObject::connect(model, &QFileSystemModel::directoryLoaded,
                     [&loaded](const QString& folder) { loaded << folder; });
    auto path = [&](const QModelIndex& index) { return model->filePath(index); };
    // Evaluated again on each poll, since rows move and open while branches load. It holds when
    // the current folder is the one selected row, is also the current index, is expanded, and lies
    // wholly inside the viewport.
    auto shown = [&] {
        const QModelIndexList selected = list.selectionModel()->selectedRows();
        if (selected.size() != 1 || path(selected[0]) != current ||
            path(list.currentIndex()) != current || !list.isExpanded(selected[0]))
            return false;
        // An expanded row under a collapsed ancestor is not on screen, so the ancestors are
        // checked up to the view's root.
        for (QModelIndex up = selected[0].parent(); up != list.rootIndex(); up = up.parent())
            if (!list.isExpanded(up))
                return false;
        return list.viewport()->rect().contains(list.visualRect(selected[0]));
    };
    EXPECT_TRUE(WaitUntil(shown));

    // The parent folder, one row above, clicked by the user.
    const QModelIndex parent = model->index(QString::fromStdString(root.string()));
    // The row has no valid rectangle until it is laid out, and a click at the centre of an invalid
    // one would hit nothing useful.
    ASSERT_TRUE(WaitUntil([&] { return list.visualRect(parent).isValid(); }));
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the click goes there.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(parent).center());
    EXPECT_EQ(page.Dir1Path(), QString::fromStdString(root.string()));
    // The last branch the page waits for is the current folder's own: once that is read, no
    // later load may take the choice back.
    ASSERT_TRUE(WaitUntil([&] { return loaded.contains(current); }))
        << loaded.join(' ').toStdString();
    EXPECT_EQ(path(list.currentIndex()), QString::fromStdString(root.string()));
    page.Command1->click();
    EXPECT_EQ(backdrop->State.InstallDir, QString::fromStdString(root.string()) + "/Quillfret 3.0");
}

TEST_F(WizardFixture, CancelAndCloseAskAndOnlyYesEnds) {
    struct Case {
        int page;
        bool viaClose;
        int reply;
    };
    // Four of the eight combinations, chosen so that each page meets both replies and both ways
    // out.
    const Case cases[] = {{1, false, vbNo}, {1, true, vbYes}, {2, true, vbNo}, {2, false, vbYes}};
    for (const Case& c : cases) {
        // The framework has already called SetUp once; calling it again replaces that backdrop.
        // The TearDown at the end of the loop may likewise be followed by the framework's own,
        // which then resets an empty pointer.
        SetUp(); // a fresh wizard for each case
        answer = c.reply;
        QDialog* page = backdrop->Page1();
        QPushButton* cancel = backdrop->Page1()->Command3;
        if (c.page == 2) {
            page = &ToPage2();
            cancel = backdrop->Page2()->Command3;
        }
        EXPECT_EQ(cancel->text(), "Cancel");
        if (c.viaClose)
            page->close();
        else
            cancel->click();
        // Exactly one question: closing the window must not ask a second time on its way out.
        ASSERT_EQ(asked.size(), 1u) << c.page;
        EXPECT_EQ(asked[0].prompt, "Are you sure you want to cancel the installation?");
        EXPECT_EQ(asked[0].title, "Quillfret 3.0 Setup");
        EXPECT_EQ(asked[0].buttons, vbYesNo | vbQuestion);
        EXPECT_EQ(ended, c.reply == vbYes ? std::vector<int>{0} : std::vector<int>{});
        // The page stays even after Yes, because ending the program is left to the hook, which
        // here merely records the code.
        EXPECT_TRUE(page->isVisible());
        // Both records outlive the wizard of this case, so they are emptied to let the next one
        // count from zero.
        asked.clear();
        ended.clear();
        TearDown();
    }
}

TEST_F(WizardFixture, TickingRegisterAsksEachTimeAndKeepsTheLastAnswer) {
    frmOptions& page = ToPage2();
    QStringList answers = {"/first", "/second"};
    int prompts = 0;
    SetInputBoxAnswerer([&](const QString& prompt, const QString& title, const QString& def) {
        EXPECT_EQ(prompt, "Enter System Directory:");
        EXPECT_EQ(title, "Quillfret 3.0 Setup");
        EXPECT_EQ(def, "");
        // value() gives an empty string past the end of the list, so a surplus prompt shows up in
        // the count below instead of reading out of range.
        return std::optional<QString>(answers.value(prompts++));
    });
    // The first click ticks the box and stores "/first", the second clears it without a prompt,
    // and the third asks again and stores "/second". That makes two prompts for three clicks.
    page.Check3->click();
    page.Check3->click();
    EXPECT_FALSE(backdrop->State.WantRegisterDependencies);
    EXPECT_EQ(backdrop->State.SystemDir, "/first"); // clearing the box keeps it
    page.Check3->click();
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(backdrop->State.WantRegisterDependencies);
    EXPECT_EQ(backdrop->State.SystemDir, "/second");
    // These three options start out on, so a single click turns each off.
    for (QCheckBox* box : {page.Check1, page.Check4, page.Check5})
        box->click();
    EXPECT_FALSE(backdrop->State.WantShortcuts || backdrop->State.WantSamples ||
                 backdrop->State.WantAssociation);
}

TEST_F(WizardFixture, AnUnreadyDriveDisablesNextUntilAReadyOneIsChosen) {
    const QString start = QString::fromStdString((root / "start").string());
    // The lister has to be set before a new backdrop is built, since the one from SetUp has
    // already loaded its drives. The list offers a ready root, a drive that is not ready, and the
    // start folder posing as a drive.
    SetVolumeLister([&] {
        return std::vector<Volume>{
            {"/", "/", true}, {"/media/cd", "/media/cd", false}, {start, start, true}};
    });
    backdrop = std::make_unique<frmGradient>(InstallContext{root / "medium", {}});
    backdrop->Form_Load();
    frmStart& page = *backdrop->Page1();
    // The current folder lies under both "/" and the start folder; the closer one is expected to
    // be selected.
    EXPECT_EQ(page.Drive1->currentIndex(), 2); // the drive of the current folder
    ChooseComboEntry(page.Drive1, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "The device is not ready.");
    EXPECT_EQ(asked[0].title, "Quillfret 3.0");
    EXPECT_EQ(asked[0].buttons, vbOKOnly | vbInformation);
    EXPECT_FALSE(page.Command1->isEnabled());
    EXPECT_EQ(page.Dir1Path(), QDir::currentPath()); // the folder list keeps its folder
    // A ready drive enables Next again and moves the folder list to "/". Joining "/" with
    // "/Quillfret 3.0" gives the double slash checked below.
    ChooseComboEntry(page.Drive1, 0);
    EXPECT_TRUE(page.Command1->isEnabled());
    page.Command1->click();
    EXPECT_EQ(backdrop->State.InstallDir, "//Quillfret 3.0"); // the plain join at a root
}

TEST_F(WizardFixture, TheProgressPageInstallsOnceAndThenFinishes) {
    frmOptions& options = ToPage2();
    for (QCheckBox* box : {options.Check1, options.Check4, options.Check5})
        box->click();
    // Typing over the language box chooses nothing: English is installed and then shown.
    ChooseComboEntry(options.lstLanguages, 1);
    // Entry 1 is chosen first so that typing has a selection to undo. The typed text differs from
    // that entry only in its capital letter, and still must not select it when Tab leaves the box.
    options.lstLanguages->lineEdit()->clear();
    QTest::keyClicks(options.lstLanguages->lineEdit(), "deutsch");
    QTest::keyClick(options.lstLanguages, Qt::Key_Tab);
    EXPECT_EQ(options.LanguageListIndex(), -1);
    EXPECT_EQ(options.lstLanguages->currentText(), "deutsch");
    options.Command1->click();
    frmInstall& page = *backdrop->Page3();
    EXPECT_FALSE(options.isVisible());
    EXPECT_FALSE(page.Command1->isEnabled());
    // Unlike on pages 1 and 2, closing here is refused without a question.
    page.close(); // no way out while it runs
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(asked.empty());

    // The installation starts from a timer, so it runs only while this wait turns the event loop.
    // That is why the checks above still see the page before any work is done.
    ASSERT_TRUE(WaitUntil([&] { return page.Finished(); }));
    // Follows each line of Output(), the last one included. The text box shows the same lines
    // without the carriage returns.
    const QString sep = " \r\n \r\n";
    const QString dir = QDir::currentPath() + "/Quillfret 3.0";
    EXPECT_EQ(page.Output(),
              "Installing to: " + dir + sep + "Creating Program Directories..." + sep +
                  "Installing Languages..." + sep + "Installing the English language..." + sep +
                  "Installing Guitar Lessons..." + sep + "Installing Program Files..." + sep +
                  "Installing Dependencies..." + sep + "Installation Finished." + sep);
    EXPECT_FALSE(page.txtOutPut->toPlainText().contains('\r'));
    // The fallback to English travels back from the installation to the options page, replacing
    // both the -1 and the typed text.
    EXPECT_EQ(options.LanguageListIndex(), 0);
    EXPECT_EQ(options.lstLanguages->currentText(), "English");
    EXPECT_EQ(ReadBytes(root / "start/Quillfret 3.0/lang.qfl"), ContentOf("English"));
    ASSERT_TRUE(WaitTimerTurns(page.Timer1.Interval()));  // its turns, were it still running
    EXPECT_EQ(page.Output().count("Installing to: "), 1); // the timer ran once

    EXPECT_TRUE(page.Command1->isEnabled());
    page.Command1->click();
    ASSERT_NE(backdrop->ClosingWindow(), nullptr);
    frmInformation& closing = *backdrop->ClosingWindow();
    EXPECT_TRUE(closing.isVisible());
    EXPECT_EQ(closing.windowTitle(), "Installation Complete");
    EXPECT_TRUE(closing.Label4->text().startsWith(
        "Thanks again for downloading the program, and we hope you enjoy it."));
    EXPECT_TRUE(ended.empty());
    // Since the hook does not end the process, both ways out can be tried on the same window:
    // closing adds the first exit code, the button a second. Neither asks for confirmation.
    closing.close(); // the window manager's close is "Close Installer"
    EXPECT_EQ(ended, std::vector<int>{0});
    closing.Command1->click();
    EXPECT_EQ(ended, (std::vector<int>{0, 0}));
    EXPECT_TRUE(asked.empty());
}

// The closing window's address is one word: at every width of its label that holds it on a line
// of its own, the label's wrapping keeps it whole ("https://" never ends a line).
TEST(ClosingWindow, TheAddressStaysOnOneLine) {
    frmInformation closing(nullptr);
    const QLabel& label = *closing.Label4;
    const QString text = label.text();
    const qsizetype from = text.indexOf("https:");
    const qsizetype to = text.size() - 1; // the closing full stop goes with it
    ASSERT_GT(from, 0);
    const QFontMetrics metrics(label.font());
    // The measured piece runs to the end of the text, so it includes the full stop.
    const int addressWidth = metrics.horizontalAdvance(text.mid(from));
    // Without this the loop below could have no widths to try and the test would pass without
    // checking anything.
    ASSERT_LT(addressWidth, label.width());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    // Starts one pixel wider than the address, since horizontalAdvance() gives whole pixels while
    // the layout measures in fractions.
    for (int width = addressWidth + 1; width <= label.width(); ++width) {
        QTextLayout layout(text, label.font());
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides where this line ends, so it must be set before the next
            // createLine() call picks up the rest of the text.
            line.setLineWidth(width);
            const qsizetype start = line.textStart();
            EXPECT_FALSE(start > from && start <= to)
                << "at " << width << " px a line starts with " << text.mid(start).toStdString();
        }
        layout.endLayout();
        // Stops at the first width that fails, as wider ones would mostly repeat the same message.
        if (HasFailure())
            return;
    }
}
