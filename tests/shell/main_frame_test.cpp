#include "language/own_messages.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/shell_open.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"
#include "support/wait_until.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <fstream>

namespace {
// A main window on a recording MIDI provider (opened, as start-up would: the stop command sends
// every note off), with a new document and no start-up run; it records what reaches the editor's
// key handler.
class SpyMain : public frmMain {
public:
    SpyMain() : frmMain(std::make_unique<RecordingMidiProvider>(1)) {
        Midi().MidiOpen(0);
        MakeNewDocument();
    }
    void picDocument_KeyDown(int keyCode, int shift) override { keys.push_back({keyCode, shift}); }
    std::vector<std::pair<int, int>> keys;
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(std::filesystem::path(dir.path().toStdString())); }
    void MakePercussion() { main.doc.TrackIsInstrument.Set(main.doc.CurrentTrack - 1, false); }
    QTemporaryDir dir;
    SpyMain main;
};
} // namespace

TEST_F(MainFrameTest, LockingLeavesOnlyStopUsable) {
    main.ToggleMenus(false);
    for (QMenu* menu : main.Menus.TopMenus) {
        const bool sound = menu->objectName() == "mnuSound";
        EXPECT_EQ(menu->menuAction()->isEnabled(), sound) << menu->objectName().toStdString();
        for (QAction* a : ActionsUnder(menu))
            EXPECT_EQ(a->isEnabled(), a->objectName() == "mnuPlaybackStop")
                << a->objectName().toStdString();
    }
    for (QAction* b : main.Toolbar.Buttons) {
        if (!b->isSeparator()) {
            EXPECT_EQ(b->isEnabled(), b->data().toString() == "stop")
                << b->data().toString().toStdString();
        }
    }
    EXPECT_FALSE(main.statusBar()->isEnabled());
    EXPECT_FALSE(main.picDocument->isEnabled());
    EXPECT_FALSE(main.VScroll1->Widget()->isEnabled());

    main.ToggleMenus(true);
    for (QMenu* menu : main.Menus.TopMenus)
        for (QAction* a : ActionsUnder(menu))
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(main.Toolbar.Button(13)->isEnabled());
    EXPECT_TRUE(main.statusBar()->isEnabled());
}

TEST_F(MainFrameTest, PercussionTrackKeepsOnlyTheGhostNoteOfTheTechniques) {
    MakePercussion();
    main.ToggleMenus(true);
    for (int i = 13; i <= 28; ++i)
        EXPECT_EQ(main.Toolbar.Button(i)->isEnabled(), i == 19) << i;
    for (int i : {1, 8, 11, 30, 35})
        EXPECT_TRUE(main.Toolbar.Button(i)->isEnabled()) << i;
}

TEST_F(MainFrameTest, LockedShortcutsDoNothingButStop) {
    main.show();
    main.activateWindow();
    ASSERT_TRUE(WaitActive(&main));
    // An item whose command opens no modal window, so the test needs no answers.
    QSignalSpy newDoc(main.Menus.Item("mnuStandard"), &QAction::triggered);
    QSignalSpy play(main.Menus.Item("mnuSoundPlayAll"), &QAction::triggered);
    QSignalSpy stop(main.Menus.Item("mnuPlaybackStop"), &QAction::triggered);

    QTest::keyClick(&main, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(newDoc.count(), 1); // the shortcut reaches its item while unlocked

    main.ToggleMenus(false);
    QTest::keyClick(&main, Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyClick(&main, Qt::Key_F5);
    QTest::keyClick(&main, Qt::Key_F6);
    EXPECT_EQ(newDoc.count(), 1);
    EXPECT_EQ(play.count(), 0);
    EXPECT_EQ(stop.count(), 1);
}

TEST_F(MainFrameTest, ToolbarSendsTechniqueKeysAndOpensTheUpdatePage) {
    QList<QUrl> opened;
    SetShellOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    main.Toolbar.ButtonByKey("bend")->trigger();
    main.Toolbar.ButtonByKey("ghostnote")->trigger();
    main.Toolbar1_ButtonClick("printpreview"); // a picture without a button runs nothing
    main.Toolbar1_ButtonClick("Bend");
    EXPECT_EQ(main.keys, (std::vector<std::pair<int, int>>{{66, 0}, {71, 0}}));

    main.Toolbar.ButtonByKey("qf3")->trigger();
    main.Menus.Item("mnuTechSupport")->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), "https");
    EXPECT_EQ(opened[1].scheme(), "mailto");

    main.Menus.Item("mnuNoteDeleteTechnique")->trigger();
    main.Menus.Item("mnuNoteRemoveBar")->trigger();
    EXPECT_EQ(main.keys.back(), std::make_pair(85, 0));
    EXPECT_EQ(main.keys[main.keys.size() - 2], std::make_pair(46, 1));
}

TEST_F(MainFrameTest, CheckMarksFollowTheirHandlers) {
    QAction* ccp = main.Menus.Item("mnuCCP");
    QAction* standard = main.Menus.Item("mnuStandard");
    QAction* intelligent = main.Menus.Item("mnuIntelligent");
    ccp->trigger();
    EXPECT_TRUE(ccp->isChecked());
    EXPECT_FALSE(standard->isChecked());
    standard->trigger();
    standard->trigger(); // choosing the checked mode keeps it checked
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(ccp->isChecked());
    intelligent->trigger();
    EXPECT_TRUE(intelligent->isChecked());
    intelligent->trigger();
    EXPECT_FALSE(intelligent->isChecked());
}

TEST_F(MainFrameTest, NotationStripAndFretboardMoveTheView) {
    QAction* notation = main.Menus.Item("mnuViewNotation");
    main.resize(1000, 800);
    main.show();
    main.VisibleStaffs = 2;

    main.mnuViewNotation_Click(); // designed checked with the strip hidden: this hides it
    EXPECT_FALSE(notation->isChecked());
    EXPECT_EQ(main.Layout.picDocument.Top, 38);
    const int width = main.ScaleWidth(), height = main.ScaleHeight();
    // The status bar: 17 high, or what its face needs.
    const int bar = main.statusBar()->height();
    EXPECT_EQ(main.Layout.StatusBarHeight, bar);
    EXPECT_EQ(main.picDocument->geometry(), QRect(0, 38 - 22, width - 17, height - 38 - bar));
    EXPECT_EQ(main.VScroll1->Widget()->geometry().left(), width - 17);

    main.mnuVirtualFretboard_Click();
    EXPECT_TRUE(main.picFretboard->isVisible());
    EXPECT_EQ(main.picDocument->width(), width - 17 - 89);
    EXPECT_EQ(main.picFretboard->geometry(),
              QRect(width - 17 - 89 + 16, 38 - 22, 89, height - 38 - bar));

    main.mnuViewNotation_Click();
    EXPECT_TRUE(main.picStandardNotation->isVisible());
    EXPECT_EQ(main.Layout.picDocument.Top, 204);
    EXPECT_EQ(main.Layout.picFretboard.Top, 24);
    EXPECT_EQ(main.Layout.picFretboard.Height, 168 + (height - 204 - bar) + 14);

    // On a percussion track the strip can be hidden but not shown again.
    MakePercussion();
    main.mnuViewNotation_Click();
    EXPECT_FALSE(main.picStandardNotation->isVisible());
    main.mnuViewNotation_Click();
    EXPECT_FALSE(main.picStandardNotation->isVisible());
    EXPECT_FALSE(notation->isChecked());
}

TEST_F(MainFrameTest, FirstStatusPanelOpensTheTrackChooserAboveTheStatusBar) {
    main.resize(900, 700);
    main.show();
    main.StatusBar1_PanelClick(1);
    EXPECT_TRUE(main.picTrackChooser->isVisible());
    EXPECT_EQ(main.Layout.picTrackChooser.Top, main.ScaleHeight() - 209 - 16);
    EXPECT_EQ(main.picTrackChooser->geometry().top(), main.ScaleHeight() - 209 - 16 - 22);
}

TEST_F(MainFrameTest, LanguageFileReachesMenusStatusLineAndPanel) {
    {
        std::ofstream out(ProgramFolder() / "lang.qfl", std::ios::binary);
        for (int n = 1; n <= 114; ++n)
            out << "L" << n << "\r\n";
    }
    main.LoadLanguage();
    main.SetDebugLabel();
    EXPECT_EQ(main.Menus.Menu("mnuFile")->title(), "L5");
    EXPECT_EQ(main.Menus.Item("mnuAbout")->text(), "L95");
    EXPECT_EQ(main.lbldebug->text(), "L100 1 L107 1, L108 1 L107 1");
    EXPECT_EQ(main.doc.strClickToChange, "L106");
    EXPECT_EQ(main.strSaveChanges, "L109");
}

TEST_F(MainFrameTest, TextsFromFilesShowAsPlainText) {
    {
        std::ofstream out(ProgramFolder() / "lang.qfl", std::ios::binary);
        for (int n = 1; n <= 114; ++n)
            out << (n == 100 ? "<b>Track</b>" : "x") << "\r\n";
    }
    main.LoadLanguage();
    main.SetDebugLabel();
    EXPECT_EQ(main.lbldebug->textFormat(), Qt::PlainText);
    EXPECT_TRUE(main.lbldebug->text().startsWith("<b>Track</b> 1"));
    for (QLabel* panel : main.StatusBar1Panel)
        EXPECT_EQ(panel->textFormat(), Qt::PlainText);
}

TEST_F(MainFrameTest, ShippedGermanFileChangesMenusAndStatusLine) {
    const std::filesystem::path shipped =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "languages" /
        "Deutsch";
    std::filesystem::copy_file(shipped, ProgramFolder() / "lang.qfl");
    main.LoadLanguage();
    main.SetDebugLabel();
    EXPECT_EQ(main.Menus.Menu("mnuFile")->title(), "&Datei");
    EXPECT_EQ(main.Menus.Item("mnuSaveAs")->text(), "Sa&ve As..."); // no line of its own
    EXPECT_EQ(main.lbldebug->text(), QString::fromUtf8("Spur 1 von 1, System 1 von 1"));
}

TEST_F(MainFrameTest, RestoredWindowHasTheDesignedClientAreaAndShowsEveryToolbarButton) {
    main.showNormal();
    QCoreApplication::processEvents();
    // The client area lies below the menu bar; the toolbar and the status bar are inside it.
    EXPECT_EQ(main.width(), 792);
    EXPECT_EQ(main.height() - main.menuBar()->height(), 522);
    QToolBar* bar = main.Toolbar.Bar;
    for (QAction* button : main.Toolbar.Buttons) {
        if (button->isSeparator())
            continue;
        const QWidget* shown = bar->widgetForAction(button);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible()) << button->data().toString().toStdString();
        EXPECT_LE(shown->geometry().right(), bar->width() - 1)
            << button->data().toString().toStdString();
    }
    if (const auto* more = bar->findChild<QWidget*>("qt_toolbar_ext_button")) {
        EXPECT_FALSE(more->isVisible()) << "the overflow arrow";
    }
}

namespace {
// How many paints reach a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

// A tick of the clock that changes its text (the C locale's short time shows seconds) paints the
// time's panel alone: not the bar, the window under it, nor the date beside it.
TEST_F(MainFrameTest, TheClockPaintsItsOwnPanelOnly) {
    QLocale::setDefault(QLocale::c());
    SpyMain window;
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(WaitExposed(&window));
    QCoreApplication::processEvents();
    QLabel* time = window.StatusBar1Panel[3];
    Paints timePaints(time), datePaints(window.StatusBar1Panel[2]), barPaints(window.statusBar()),
        windowPaints(&window);
    const QString before = time->text();
    // QtTest's own QTRY macros report to QtTest, not to this test.
    ASSERT_TRUE(WaitUntil([&] { return time->text() != before && timePaints.count > 0; }));
    EXPECT_EQ(barPaints.count, 0);
    EXPECT_EQ(datePaints.count, 0);
    EXPECT_EQ(windowPaints.count, 0);
    QLocale::setDefault(QLocale::system());
}

TEST_F(MainFrameTest, StatusLineOverTheViewIsInTheHighlightColourOverTheView) {
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.SetDebugLabel();
    const QRect place = main.lbldebug->geometry();
    ASSERT_FALSE(place.isEmpty());
    const QImage shown =
        main.picDocument->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& view = std::as_const(*main.picDocument).Image();
    const QRgb highlight = main.lbldebug->palette().color(QPalette::Highlight).rgb() | 0xFF000000;
    int inHighlight = 0, asTheView = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb px = shown.pixel(x, y) | 0xFF000000;
            inHighlight += px == highlight;
            asTheView += px == (view.pixel(place.topLeft() + QPoint(x, y)) | 0xFF000000);
        }
    EXPECT_GT(inHighlight, 10);                               // the letters' cores
    EXPECT_GT(asTheView, shown.width() * shown.height() / 2); // no background of its own
}

namespace {
// A device whose sound the test sets; device 1 always sounds.
struct SoundSource {
    SoundStatus status{SoundStatus::Loading};
    std::function<void()> changed;
    void Set(SoundStatus s) {
        status = std::move(s);
        if (changed)
            changed();
    }
};
class SoundDevice : public MidiDevice {
public:
    explicit SoundDevice(SoundSource* source) : source_(source) {}
    ~SoundDevice() override {
        if (source_)
            source_->changed = nullptr;
    }
    bool Send(uint8_t, uint8_t, uint8_t) override { return true; }
    SoundStatus Sound() const override { return source_ ? source_->status : SoundStatus{}; }
    void WhenSoundChanges(std::function<void()> changed) override {
        if (source_)
            source_->changed = std::move(changed);
    }

private:
    SoundSource* source_;
};
class SoundProvider : public MidiDeviceProvider {
public:
    explicit SoundProvider(SoundSource& source) : source_(source) {}
    std::vector<MidiDeviceInfo> Devices() override { return {{"Synth", 0}, {"Port", 1}}; }
    std::unique_ptr<MidiDevice> Open(int datum) override {
        return std::make_unique<SoundDevice>(datum == 0 ? &source_ : nullptr);
    }

private:
    SoundSource& source_;
};
} // namespace

// The sound's state shows on the status line's left, beside its words and never over them, for
// as long as it holds: it goes once the sounds have loaded, and with a device that sounds.
TEST(MainFrameSound, TheStatusLineSaysWhyNothingIsHeard) {
    QTemporaryDir dir;
    SetProgramFolder(std::filesystem::path(dir.path().toStdString()));
    SoundSource source;
    frmMain main(std::make_unique<SoundProvider>(source));
    main.Midi().MidiOpen(0);
    main.MakeNewDocument();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto shows = [&](OwnMessage message) {
        QCoreApplication::processEvents();
        const QString text = OwnMessageText(message);
        const QString shown = main.lblSound->toolTip();
        return main.lblSound->isVisible() && (message == OwnMessage::SoundFontFailed
                                                  ? shown.startsWith(text.left(text.indexOf("%1")))
                                                  : shown == text);
    };
    EXPECT_TRUE(shows(OwnMessage::SoundsLoading));
    const int wordsLeft = main.lbldebug->geometry().right() -
                          main.lbldebug->fontMetrics().horizontalAdvance(main.lbldebug->text());
    EXPECT_LT(main.lblSound->geometry().right(), wordsLeft);
    EXPECT_GT(main.lblSound->width(), main.width() / 3);

    source.Set({SoundStatus::SoundFontFailed, "/usr/share/sounds/sf2/x.sf2", "Not a SoundFont"});
    EXPECT_TRUE(shows(OwnMessage::SoundFontFailed));
    EXPECT_TRUE(main.lblSound->toolTip().contains("/usr/share/sounds/sf2/x.sf2 could not be "
                                                  "loaded (Not a SoundFont)"))
        << main.lblSound->toolTip().toStdString();
    source.Set({SoundStatus::NoAudioOutput});
    EXPECT_TRUE(shows(OwnMessage::NoAudioOutput));
    main.Midi().MidiOpen(1);
    EXPECT_FALSE(main.lblSound->isVisible());
    main.Midi().MidiOpen(0);
    EXPECT_TRUE(shows(OwnMessage::NoAudioOutput));
    source.Set({});
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.lblSound->isVisible());
}
