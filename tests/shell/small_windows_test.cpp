/*
 * Drives the file properties, start, help and about windows and checks what they show, what
 * reaches the document and what stays loaded. Shell holds a main window that has run its start-up,
 * and it records message boxes and file dialogs instead of showing them. A modal window holds up
 * the call that opens it, so its script is handed to WhenModal before that call, and the results
 * are checked after it returns. For the start window that call is Form_Load inside Shell's
 * constructor, so its script comes before the Shell itself.
 */
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "shell/frm_file_properties.h"
#include "shell/frm_main.h"
#include "shell/frm_start_windows.h"
#include "support/list_events.h"
#include "support/wait_until.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A started main window; with `startWindow` the start window comes up during start-up.
struct Shell {
    // Declared before the vectors, so by default it would be destroyed after them; the destructor
    // therefore resets it by hand while they still exist.
    std::unique_ptr<frmMain> window;
    // Each entry is the box's title, a colon and its text.
    std::vector<QString> messages;
    std::vector<DialogRequest> dialogs;

    // The setting and both answerers must be in place before Form_Load, which reads the setting
    // and can already raise windows.
    explicit Shell(bool startWindow = false) {
        SaveSetting("Registration", "YesOrNo", startWindow ? "1" : "0");
        // Both answerers capture this, so the Shell has to stay where it was built until the
        // destructor takes them out.
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString& title) {
            messages.push_back(title + ": " + prompt);
            return int(vbOK);
        });
        // The empty optional means that no file is chosen; the request is kept so that a test can
        // see which dialog was asked for.
        SetDialogAnswerer([this](const DialogRequest& request) {
            dialogs.push_back(request);
            return std::optional<DialogAnswer>();
        });
        window = std::make_unique<frmMain>(std::make_unique<RecordingMidiProvider>(1));
        window->Form_Load({});
    }
    ~Shell() {
        // A message raised while the window goes down still finds its answerer. Clearing both
        // afterwards keeps a later test from calling into a destroyed Shell.
        window.reset();
        SetMsgBoxAnswerer(nullptr);
        SetDialogAnswerer(nullptr);
    }
    ScoreDocument& doc() { return window->doc; }
};

// The properties window opened from the main window; `act` runs on it while it is modal.
void WithProperties(Shell& app, std::function<void(frmFileProperties*)> act) {
    // The script is queued first because the click does not return while the window is up. Each
    // script here ends by closing the window, with Command1_Click or close().
    WhenModal<frmFileProperties>(std::move(act));
    app.window->mnuFileProperties_Click();
}

} // namespace

// The first half reads a new document's values from the controls, then changes all but the author.
// The checks after WithProperties read the document itself, so they prove the write-back and not
// just the controls.
TEST(FileProperties, ShowsTheNewDocumentAndDoneWritesBackAndRedraws) {
    Shell app;
    WithProperties(app, [](frmFileProperties* w) {
        EXPECT_EQ(w->txtTitle->text(), QString("Untitled"));
        EXPECT_EQ(w->txtAuthor->text(), QString("Anonymous"));
        EXPECT_EQ(w->sldSpeed->value(), 480);
        EXPECT_EQ(w->sldSpeed->minimum(), 20);
        EXPECT_EQ(w->sldSpeed->maximum(), 2000);
        EXPECT_FALSE(w->chkSpeedBoost->isChecked());
        EXPECT_TRUE(w->chkReverb->isChecked());
        EXPECT_EQ(w->txtNotes->toPlainText(), QString());
        EXPECT_TRUE(w->Command1->isDefault());
        w->txtTitle->setText("Blues");
        w->chkSpeedBoost->setChecked(true);
        w->chkReverb->setChecked(false);
        w->txtNotes->setPlainText("verse\nchorus");
        w->sldSpeed->setValue(600);
        w->Command1_Click();
    });
    EXPECT_EQ(app.doc().flTitle, QString("Blues"));
    EXPECT_TRUE(app.doc().flBoost);
    // The document holds reverb as a number, so the cleared box comes back as 0.
    EXPECT_EQ(app.doc().flreverb, 0);
    EXPECT_EQ(app.doc().flSpeed, 600);
    // The edit box separates lines with a bare LF and the document with CR LF: the 12 characters
    // typed in are stored as 13.
    EXPECT_EQ(app.doc().flNotes, QString("verse\r\nchorus"));
    // The caption joins the new title with the untouched author, which shows that the redraw ran
    // after the write-back.
    EXPECT_EQ(app.window->windowTitle(), QString("Quillfret - Blues by Anonymous"));
    EXPECT_EQ(app.window->LoadedWindow("frmFileProperties"), nullptr);
}

// The caption is the witness for the missing redraw: the author does reach the document, yet the
// caption keeps its old text.
TEST(FileProperties, TheCloseBoxKeepsTheEditsWithoutARedrawAndActivationKeepsTyping) {
    Shell app;
    // Brings the caption up to date first, so that a difference later could only come from the
    // properties window.
    app.window->refreshdrawing();
    const QString caption = app.window->windowTitle();
    WithProperties(app, [](frmFileProperties* w) {
        w->txtAuthor->setText("Me");
        // Switching to another program and back must not refill the window.
        QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
        // Sent straight to the window, the events arrive at once and do not depend on the desktop
        // really moving the focus.
        QApplication::sendEvent(w, &deactivate);
        QApplication::sendEvent(w, &activate);
        EXPECT_EQ(w->txtAuthor->text(), QString("Me"));
        w->close();
    });
    EXPECT_EQ(app.doc().flAuthor, QString("Me"));
    EXPECT_EQ(app.window->windowTitle(), caption);
}

// A tempo of 7 lies below the slider's minimum of 20, so the slider can only show 20. If the
// window wrote that back unasked, opening and closing it would alter the tempo.
TEST(FileProperties, ATempoTheSliderCannotShowSurvivesUnlessTheSliderMoves) {
    for (const bool move : {false, true}) {
        Shell app;
        app.doc().flSpeed = 7;
        WithProperties(app, [move](frmFileProperties* w) {
            EXPECT_EQ(w->sldSpeed->value(), 20);
            // Acts like a user's page step: from the clamped 20 the slider goes up 5 to 25, and
            // now its value is the one to store.
            if (move)
                w->sldSpeed->triggerAction(QSlider::SliderPageStepAdd);
            w->close();
        });
        EXPECT_EQ(app.doc().flSpeed, move ? 25 : 7);
    }
}

// The length limits apply to typing, not to text that the document already holds, so a long title
// from elsewhere is not cut by opening the window.
TEST(FileProperties, TypingStopsAtTheLimitsButLongerTextIsShownWhole) {
    Shell app;
    const QString longTitle(99, u'a');
    app.doc().flTitle = longTitle;
    WithProperties(app, [&](frmFileProperties* w) {
        EXPECT_EQ(w->txtTitle->text(), longTitle);
        // The title is already past the limit, so one more key has to be refused without
        // shortening what is there.
        QTest::keyClick(w->txtTitle, Qt::Key_B);
        EXPECT_EQ(w->txtTitle->text(), longTitle);

        // Emptied first, so that the count starts from nothing: of 35 typed characters the first
        // 30 stay and 5 are refused.
        w->txtAuthor->clear();
        QTest::keyClicks(w->txtAuthor, QString(35, u'x'));
        EXPECT_EQ(w->txtAuthor->text(), QString(30, u'x'));

        w->txtNotes->setFocus();
        // Of 260 typed characters 250 stay.
        QTest::keyClicks(w->txtNotes, QString(260, u'n'));
        EXPECT_EQ(w->txtNotes->toPlainText().size(), 250);
        w->close();
    });
    // The 99 characters also survive the write-back whole.
    EXPECT_EQ(app.doc().flTitle, longTitle);
    EXPECT_EQ(app.doc().flAuthor, QString(30, u'x'));
}

// The window is made and registered by hand because the menu command would not return until it was
// closed, and MakeNewDocument has to run while it is open.
TEST(FileProperties, ANewDocumentClosesTheWindowAfterItsWriteBack) {
    Shell app;
    auto* w = new frmFileProperties(app.window.get());
    app.window->RegisterWindow("frmFileProperties", w);
    w->txtTitle->setText("typed");
    app.window->MakeNewDocument();
    EXPECT_EQ(app.window->LoadedWindow("frmFileProperties"), nullptr);
    // Shows the order of the two steps: had the write-back come after the reset, the new document
    // would be titled "typed".
    EXPECT_EQ(app.doc().flTitle, QString("Untitled"));
}

// No caption, and a fixed single border: a black line all round, over the start picture.
TEST(StartWindow, HasASingleBorderAndNoCaption) {
    frmAltSplash w;
    w.show();
    ASSERT_TRUE(WaitExposed(&w));
    EXPECT_EQ(w.size(), QSize(320, 204));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    const QImage shot = w.grab().toImage();
    // Counts the pixels on the four edges that are not black; the mask drops the alpha byte.
    // Corners are visited twice, which does no harm as the expected count is 0.
    int notBorder = 0;
    for (int x = 0; x < shot.width(); ++x)
        for (int y : {0, shot.height() - 1})
            notBorder += (shot.pixel(x, y) & 0xFFFFFF) != 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x : {0, shot.width() - 1})
            notBorder += (shot.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_EQ(notBorder, 0);
    EXPECT_NE(shot.pixel(1, 1) & 0xFFFFFF, 0u); // one pixel wide
}

TEST(StartWindow, HelpLeavesTheHelpWindowOpenBesideAnUnblockedMainWindow) {
    WhenModal<frmAltSplash>([](frmAltSplash* w) {
        w->imgOptions_MouseMove(frmAltSplash::OptionHelp);
        EXPECT_EQ(w->lblTooltip->text(), QString("Learn to use Quillfret..."));
        // The highlight lies 3 pixels left of and above the option's picture.
        EXPECT_EQ(w->imgHighlight->pos(),
                  w->imgOptions[frmAltSplash::OptionHelp]->pos() - QPoint(3, 3));
        w->imgOptions_Click(frmAltSplash::OptionHelp);
    });
    // The script above runs inside this constructor, and the help window it opens must outlast the
    // start window.
    Shell app(true);
    EXPECT_TRUE(app.window->isVisible());
    QWidget* help = app.window->LoadedWindow("frmHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // With no modal window left, the main window takes input while the help is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(app.window->LoadedWindow("frmAltSplash"), nullptr);
}

// Three start-ups, each in its own block so that one Shell is gone before the next is built: New,
// Open, and a click beside the options.
TEST(StartWindow, NewOpensFilePropertiesOverAFreshDocumentAndOtherOptionsAct) {
    {
        WhenModal<frmAltSplash>([](frmAltSplash* w) {
            // Shell's constructor is still running here, so app cannot be used and Main() supplies
            // the window. The title and the note are planted so that the reset by New can be seen.
            Main()->Doc().flTitle = "old";
            Main()->Doc().NoteGrid.Set(0, 0, "3");
            w->imgOptions_Click(frmAltSplash::OptionNew);
        });
        // Queued along with the first script, since the properties window also opens before the
        // constructor returns.
        WhenModal<frmFileProperties>([](frmFileProperties* w) {
            EXPECT_EQ(w->txtTitle->text(), QString("Untitled"));
            EXPECT_EQ(Main()->Doc().NoteGrid.Get(0, 0), "");
            w->Command1_Click();
        });
        Shell app(true);
        EXPECT_EQ(app.doc().flTitle, QString("Untitled"));
    }
    {
        WhenModal<frmAltSplash>(
            [](frmAltSplash* w) { w->imgOptions_Click(frmAltSplash::OptionOpen); });
        Shell app(true);
        // An assertion that ends the test, because the next line reads the first entry.
        ASSERT_EQ(app.dialogs.size(), 1u);
        EXPECT_EQ(app.dialogs[0].kind, DialogKind::Open);
    }
    {
        // A click on the picture closes the window and does nothing else.
        WhenModal<frmAltSplash>([](frmAltSplash* w) {
            QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, QPoint(50, 50));
        });
        Shell app(true);
        // No dialog rules out Open, and no help window rules out Help.
        EXPECT_TRUE(app.dialogs.empty());
        EXPECT_EQ(app.window->LoadedWindow("frmHelp"), nullptr);
        EXPECT_EQ(app.window->LoadedWindow("frmAltSplash"), nullptr);
    }
}

TEST(HelpWindow, ListsTheTopicsAndAnswersWithTheirTitle) {
    frmHelp help;
    help.show();
    EXPECT_EQ(help.lstTopics->count(), 35);
    // Nothing is chosen at first. The prompt is placeholder text and not an entry, so it neither
    // counts among the 35 nor shifts the topic numbers.
    EXPECT_EQ(help.lstTopics->currentIndex(), -1);
    EXPECT_EQ(help.lstTopics->placeholderText(), QString("(Please select a topic)"));
    EXPECT_EQ(help.lstTopics->findText("(Please select a topic)"), -1);
    EXPECT_EQ(help.lstTopics->itemText(5), QString("Export a  Document to a MIDI File?"));
    // One choice has to fill both labels: the answer and the topic's own title above it.
    ChooseComboEntry(help.lstTopics, 24);
    EXPECT_EQ(help.lblHelp0->text(), QString("Once you have written a Tablature Document, "
                                             "hearing it is easy. Click Sound, then click Play."));
    EXPECT_EQ(help.lblTitle->text(), QString("How do I Hear my document?"));
}

// Three calls in turn: nothing can be found, a configured program fails to start, and a program on
// PATH starts. The messages add up over the calls, so each check counts from the last one.
TEST(AboutWindow, SystemInformationStartsTheFirstProgramFoundOrSaysThereIsNone) {
    QTemporaryDir dir;
    std::vector<QString> messages;
    SetMsgBoxAnswerer([&](const QString& prompt, int, const QString& title) {
        messages.push_back(title + ": " + prompt);
        return int(vbOK);
    });
    const QString none = "Quillfret for Windows: System Information Is Unavailable At This Time";

    qputenv("PATH", "");
    frmAbout::StartSysInfo();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], none);

    // A stand-in system-information program on PATH that leaves a mark when it runs.
    const QString marker = dir.filePath("ran");
    // Takes the third name of the list while the first two are absent from the folder, so the
    // search has to go on past them.
    const QString program = dir.filePath(frmAbout::SysInfoPrograms[2]);
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Uses only the shell's own redirection to make the file, because PATH will hold nothing
        // but this folder. The quotes keep a path with spaces in one piece.
        script.write("#!/bin/sh\n: > '" + marker.toUtf8() + "'\n");
        // Closed before it is run, so that the whole script is on disk.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", dir.path().toUtf8());

    // A configured program that cannot start: the message, and PATH is not tried.
    SaveSetting("SystemInfo", "Path", dir.filePath("not there"));
    frmAbout::StartSysInfo();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], none);
    // Only absence shows that PATH was not tried, and nothing marks the end of a detached
    // program: a short while lets one that was started leave its mark. A busy machine can hide
    // the fault this way, but never fail a sound program.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(marker));

    SaveSetting("SystemInfo", "Path", "");
    frmAbout::StartSysInfo();
    // Still 2: a program that starts gives no message.
    EXPECT_EQ(messages.size(), 2u);
    // The program runs detached, so its mark is waited for and not expected at once.
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(marker); }));

    frmAbout about;
    EXPECT_EQ(about.windowTitle(), QString("About "));
    EXPECT_EQ(about.lblTitle->text(), QString("Quillfret for Windows"));
    EXPECT_EQ(about.lblVersion->text(), QString("Version 3.0"));
    EXPECT_TRUE(about.cmdOK->isDefault());
    EXPECT_EQ(about.cmdSysInfo->text(), QString("&System Info..."));
}
