// Enter and Escape in every window of the three programs, pressed with each control that Tab
// reaches focused in turn, on every page of the window. Where the window has a default button,
// Enter presses it, and Escape presses its cancel button; otherwise a key presses no button, and
// nothing is deleted, saved, asked or closed. A multi-line text box keeps Enter for its new line.
#include "../Installation Program/installer_test_support.h"
#include "Installation Program/frm_gradient.h"
#include "Installation Program/frm_information.h"
#include "Installation Program/frm_install.h"
#include "Installation Program/frm_options.h"
#include "Installation Program/frm_start.h"
#include "document/frm_instrument_selector.h"
#include "document/frm_track_properties.h"
#include "editor/frm_percussion.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/settings.h"
#include "shell/frm_export_windows.h"
#include "shell/frm_file_properties.h"
#include "shell/frm_main.h"
#include "shell/frm_options.h"
#include "shell/frm_start_windows.h"
#include "support/double_click.h"
#include "support/list_events.h"
#include "support/program_folder_fixture.h"
#include "support/unexpected_questions.h"
#include "support/wait_until.h"
#include "support/when_modal.h"
#include "tools/chords/frm_chord_type_creator.h"
#include "tools/chords/frm_chord_wizard.h"
#include "tools/practice/frm_band_manager.h"
#include "tools/practice/frm_drum_machine.h"
#include "tools/practice/frm_lessons.h"
#include "tools/practice/frm_metronome.h"
#include "tools/practice/frm_websites.h"
#include "tools/scales/frm_scale_wizard.h"
#include "tools/scales/frm_tuning_manager.h"
#include "worder/form1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

// What a window does with the keys, as its design names its default and cancel buttons.
struct WindowKeys {
    std::string name;
    std::function<void()> open = {}; // brings the window up; returns once a modal one has closed
    std::function<QWidget*()> find = {}; // the window, once it is up
    std::function<QAbstractButton*(QWidget*)> defaultButton = {}, cancelButton = {};
    bool enterCloses = false, escapeCloses = false;
    int enterAsks = 0; // the questions and file dialogs that pressing the default button brings
    std::vector<std::function<void(QWidget*)>> pages = {}; // clicks that show the further pages
    bool closeAfter = true; // false: the window stays up from one walk to the next
};

// The modal window of type W, or else a shown top-level one.
template <typename W> QWidget* Find() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return qobject_cast<W*>(modal);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<W*>(w) && w->isVisible())
            return w;
    return nullptr;
}

template <typename W, typename B> std::function<QAbstractButton*(QWidget*)> Button(B* W::*member) {
    return [member](QWidget* w) -> QAbstractButton* { return static_cast<W*>(w)->*member; };
}

void ClickTab(QWidget* window, int tab) {
    QTabBar* bar = window->findChild<QTabWidget*>()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

QWidget* Focus(QWidget* window) {
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == window ? f : window;
}

// A control's place among its window's widgets, the same in every opening of the window.
int Place(QWidget* window, QWidget* w) {
    return w == window ? -1 : int(window->findChildren<QWidget*>().indexOf(w));
}

QString Describe(QWidget* w) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text().isEmpty() ? button->toolTip() : button->text();
    return QString("%1 %2 \"%3\"").arg(w->metaObject()->className(), w->objectName(), text);
}

bool KeepsEnter(const QWidget* w) {
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(w))
        return !rich->isReadOnly();
    return false;
}

class KeyWalk {
public:
    KeyWalk(const WindowKeys& keys, fs::path watched, std::set<QWidget*> staying)
        : keys_(keys), watched_(std::move(watched)), staying_(std::move(staying)) {
        SetMsgBoxAnswerer([this](const QString& prompt, int buttons, const QString&) {
            asked_.push_back(prompt);
            return SafeAnswer(buttons);
        });
        SetDialogAnswerer([this](const DialogRequest& request) -> std::optional<DialogAnswer> {
            asked_.push_back("file dialog " + request.title);
            return std::nullopt;
        });
    }
    ~KeyWalk() {
        SetMsgBoxAnswerer(nullptr);
        SetDialogAnswerer(nullptr);
    }

    void Run() {
        for (int page = 0; page <= int(keys_.pages.size()); ++page) {
            const std::vector<int> places = Stops(page);
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
                size_t next = 0;
                // Each opening carries on where the last one was closed by a key.
                for (size_t opening = 0; next < places.size() && opening <= places.size();
                     ++opening) {
                    const bool came = WithWindow(page, [&](QWidget* w) {
                        while (next < places.size()) {
                            const bool there = Reach(w, places, next);
                            const bool stays = there && Press(w, key, page);
                            ++next;
                            if (!stays)
                                return;
                        }
                    });
                    if (!came)
                        break;
                }
                EXPECT_EQ(next, places.size()) << keys_.name;
            }
        }
    }

private:
    const WindowKeys& keys_;
    fs::path watched_;
    std::set<QWidget*> staying_;
    std::vector<QString> asked_;
    // The stops of the page: places of the controls, the first one focused at opening; then
    // the ones Tab reaches, then (when a text box keeps Tab) the ones Shift+Tab reaches.
    std::vector<int> forward_, backward_;

    std::vector<int> Stops(int page) {
        forward_.clear();
        backward_.clear();
        WithWindow(page, [&](QWidget* w) {
            QWidget* first = Focus(w);
            std::set<QWidget*> seen = {first};
            forward_.push_back(Place(w, first));
            for (int i = 0; i < 1000; ++i) {
                QWidget* before = Focus(w);
                Step(w, true);
                QWidget* now = Focus(w);
                if (now == before)
                    break; // a text box keeps Tab
                if (now == first)
                    return; // Tab went all round
                if (!seen.insert(now).second)
                    break;
                forward_.push_back(Place(w, now));
            }
            // Back to the first control, and on from it with Shift+Tab.
            for (size_t i = 1; i < forward_.size(); ++i)
                Step(w, false);
            for (int i = 0; i < 1000; ++i) {
                QWidget* before = Focus(w);
                Step(w, false);
                QWidget* now = Focus(w);
                if (now == before || !seen.insert(now).second)
                    break;
                backward_.push_back(Place(w, now));
            }
        });
        std::vector<int> places = forward_;
        places.insert(places.end(), backward_.begin(), backward_.end());
        EXPECT_FALSE(places.empty()) << keys_.name;
        return places;
    }

    static void Step(QWidget* w, bool ahead) {
        QTest::keyClick(Focus(w), ahead ? Qt::Key_Tab : Qt::Key_Backtab,
                        ahead ? Qt::NoModifier : Qt::ShiftModifier);
    }

    void Activate(QWidget* w) {
        if (QApplication::activeWindow() == w)
            return;
        w->activateWindow();
        EXPECT_TRUE(WaitActive(w)) << keys_.name;
    }

    // Tabs from the focused control to stop `index`, as a person would.
    bool Reach(QWidget* w, const std::vector<int>& places, size_t index) {
        Activate(w);
        auto where = [&](QWidget* f) -> std::pair<bool, int> { // the side and the distance
            const int place = Place(w, f);
            for (size_t i = 0; i < forward_.size(); ++i)
                if (forward_[i] == place)
                    return {true, int(i)};
            for (size_t i = 0; i < backward_.size(); ++i)
                if (backward_[i] == place)
                    return {false, int(i) + 1};
            return {true, -1};
        };
        // A window opened again may have no control focused yet: Tab enters its chain.
        if (Focus(w) == w && forward_[0] >= 0)
            Step(w, true);
        auto [side, at] = where(Focus(w));
        const bool targetSide = index < forward_.size();
        const int target = targetSide ? int(index) : int(index - forward_.size()) + 1;
        if (at < 0) {
            ADD_FAILURE() << keys_.name << ": the focus is on " << Describe(Focus(w)).toStdString()
                          << ", no stop of the page";
            return false;
        }
        if (at != 0 && (side != targetSide || target < at)) {
            for (; at > 0; --at)
                Step(w, !side);
        }
        for (; at < target; ++at)
            Step(w, targetSide);
        if (Place(w, Focus(w)) != places[index]) {
            ADD_FAILURE() << keys_.name << ": Tab did not reach stop " << index;
            return false;
        }
        return true;
    }

    // Presses the key on the focused control; whether the window is still up with that focus.
    bool Press(QWidget* w, Qt::Key key, int page) {
        QPointer<QWidget> window = w;
        QWidget* target = Focus(w);
        const auto named = key == Qt::Key_Escape ? keys_.cancelButton : keys_.defaultButton;
        QAbstractButton* expected =
            named && !(key == Qt::Key_Return && KeepsEnter(target)) ? named(w) : nullptr;
        std::vector<std::string> wanted, pressed;
        if (expected)
            wanted.push_back(Describe(expected).toStdString());
        QObject guard;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const std::string name = Describe(b).toStdString();
            QObject::connect(b, &QAbstractButton::clicked, &guard,
                             [&pressed, name] { pressed.push_back(name); });
        }
        const auto files = installer_test::Tree(watched_);
        const size_t asked = asked_.size();
        const std::string where = keys_.name + ", page " + std::to_string(page) + ", " +
                                  (key == Qt::Key_Escape ? "Escape" : "Enter") + " on " +
                                  Describe(target).toStdString();

        // A window that no answerer stands for (a print dialog) fails the test instead of waiting.
        // The windows up before the key are none of those: the one that opened this window is
        // the active modal one again once the key has closed it, and a busy machine may let the
        // watchdog look in that while.
        std::vector<QPointer<QWidget>> up;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible())
                up.emplace_back(shown);
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            QWidget* other = QApplication::activeModalWidget();
            if (!other || std::find(up.begin(), up.end(), other) != up.end())
                return;
            ADD_FAILURE() << where << ": " << Describe(other).toStdString() << " came up";
            if (auto* dialog = qobject_cast<QDialog*>(other))
                dialog->reject();
            else
                other->close();
        });
        watchdog.start(50);
        QTest::keyClick(target, key);
        QApplication::processEvents();
        watchdog.stop();

        EXPECT_EQ(pressed, wanted) << where;
        const bool closes =
            expected && (key == Qt::Key_Escape ? keys_.escapeCloses : keys_.enterCloses);
        const bool open = window && window->isVisible();
        EXPECT_EQ(open, !closes) << where << (open ? ": still open" : ": closed");
        const size_t asks = expected && key == Qt::Key_Return ? keys_.enterAsks : 0;
        EXPECT_EQ(asked_.size() - asked, asks)
            << where << ": " << (asked_.empty() ? "" : asked_.back().toStdString());
        EXPECT_TRUE(installer_test::Tree(watched_) == files) << where << ": files changed";
        // A pressed button may have changed what Tab reaches: the next stop starts afresh.
        return open && Focus(w) == target && pressed.empty();
    }

    // Runs `body` on the window, brought up afresh unless it stays up, on page `page`.
    bool WithWindow(int page, const std::function<void(QWidget*)>& body) {
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = ran ? nullptr : keys_.find();
            if (!w || !w->isVisible())
                return;
            ran = true;
            poll.stop();
            // Activations still queued come first: the window that opened it may take it back.
            QApplication::processEvents();
            Activate(w);
            if (page > 0)
                keys_.pages[page - 1](w);
            body(w);
            CloseUp();
        });
        poll.start(10);
        if (keys_.open)
            keys_.open();
        EXPECT_TRUE(WaitUntil([&] { return ran; })) << keys_.name << " did not come";
        poll.stop();
        CloseUp();
        return ran;
    }

    void CloseUp() {
        for (int round = 0; keys_.closeAfter && round < 5; ++round) {
            bool any = false;
            std::vector<QPointer<QWidget>> shown;
            for (QWidget* w : QApplication::topLevelWidgets())
                shown.emplace_back(w);
            for (const QPointer<QWidget>& w : shown) {
                if (!w || !w->isVisible() || staying_.count(w) || w->windowType() == Qt::Popup ||
                    w->windowType() == Qt::ToolTip)
                    continue;
                any = true;
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
            }
            QApplication::processEvents();
            if (!any)
                break;
        }
    }
};

// The main window over a program folder of its own with the shipped English texts, a user chord,
// a website entry and a lesson.
struct Qf300Windows : ProgramFolderFixture {
    std::unique_ptr<frmMain> main;

    void SetUp() override {
        ProgramFolderFixture::SetUp();
        const fs::path data = fs::path(QF_SOURCE_DIR) / "data";
        WriteFile(root / "lang.qfl", ReadFile(data / "lang.qfl"));
        WriteFile(root / "genmidi.txt", ReadFile(data / "genmidi.txt"));
        WriteFile(root / "sites" / "Home", "https://example.org/\r\nMine\r\n");
        WriteFile(root / "lessons" / "First.rtf", "{\\rtf1 Lesson}\r\n");
        SaveSetting("Registration", "YesOrNo", "0");
        main = std::make_unique<frmMain>(std::make_unique<RecordingMidiProvider>(1));
        main->Form_Load({});
        main->showNormal();
        main->activateWindow();
        (void)WaitActive(main.get());
    }
    std::function<void()> Menu(const char* item) {
        return [this, item] { main->findChild<QAction*>(item)->trigger(); };
    }
    void Walk(const WindowKeys& keys) {
        SCOPED_TRACE(keys.name);
        KeyWalk(keys, root, {main.get()}).Run();
    }
};

} // namespace

TEST_F(Qf300Windows, EnterAndEscapePressOnlyTheNamedButtons) {
    frmAltSplash splash(main.get());
    auto tab = [](int index) { return [index](QWidget* w) { ClickTab(w, index); }; };
    auto bandPage = [](int index) {
        return [index](QWidget* w) {
            QTest::mouseClick(static_cast<frmBandManager*>(w)->mnuOption[index], Qt::LeftButton);
        };
    };
    // A window opened from a button of another one.
    auto from = [this]<typename W>(const char* item, QPushButton* W::*button) {
        return [this, item, button] {
            WhenModal<W>([button](W* w) { QTest::mouseClick(w->*button, Qt::LeftButton); });
            Menu(item)();
        };
    };
    const std::vector<WindowKeys> windows = {
        {.name = "frmMain", .find = [this] { return main.get(); }},
        {.name = "frmAltSplash",
         .open = [&] { splash.show(); },
         .find = [&]() -> QWidget* { return &splash; }},
        {.name = "frmFileProperties",
         .open = Menu("mnuFileProperties"),
         .find = Find<frmFileProperties>,
         .defaultButton = Button(&frmFileProperties::Command1),
         .enterCloses = true},
        {.name = "frmHelp", .open = Menu("mnuHelpContents"), .find = Find<frmHelp>},
        {.name = "frmAbout",
         .open = Menu("mnuAbout"),
         .find = Find<frmAbout>,
         .defaultButton = Button(&frmAbout::cmdOK),
         .cancelButton = Button(&frmAbout::cmdOK),
         .enterCloses = true,
         .escapeCloses = true},
        {.name = "frmExport",
         .open = Menu("mnuExportText"),
         .find = Find<frmExport>,
         .defaultButton = Button(&frmExport::Command1),
         .enterAsks = 1},
        {.name = "frmMIDIExport",
         .open = Menu("mnuExportMidiFile"),
         .find = Find<frmMIDIExport>,
         .defaultButton = Button(&frmMIDIExport::Command2),
         .enterAsks = 1},
        {.name = "frmTrackProperties",
         .open = Menu("mnuTrackProps"),
         .find = Find<frmTrackProperties>,
         .defaultButton = Button(&frmTrackProperties::Command3),
         .enterCloses = true},
        {.name = "frmInstrumentSelector",
         .open = from("mnuTrackProps", &frmTrackProperties::Command2),
         .find = Find<frmInstrumentSelector>,
         .defaultButton = Button(&frmInstrumentSelector::Command2),
         .enterCloses = true},
        {.name = "frmOptions",
         .open = Menu("mnuToolsOptions"),
         .find = Find<frmOptions>,
         .pages = {tab(0)}},
        {.name = "frmChordWizard",
         .open = Menu("mnuChordManager"),
         .find = Find<frmChordWizard>,
         .pages = {tab(1), tab(2)}},
        {.name = "frmChordTypeCreator",
         .open = from("mnuChordManager", &frmChordWizard::Command1),
         .find = Find<frmChordTypeCreator>,
         .cancelButton = Button(&frmChordTypeCreator::Command2),
         .escapeCloses = true},
        {.name = "frmScaleWizard", .open = Menu("mnuScaleManager"), .find = Find<frmScaleWizard>},
        {.name = "frmTuningManager",
         .open = Menu("mnuTuningManager"),
         .find = Find<frmTuningManager>},
        {.name = "frmBandManager",
         .open = Menu("mnuBandManager"),
         .find = Find<frmBandManager>,
         .pages = {bandPage(0), bandPage(1)}},
        {.name = "frmWebsites", .open = Menu("mnuToolsWebsiteManager"), .find = Find<frmWebsites>},
        {.name = "frmLessons",
         .open = Menu("mnuToolsGuitarLessons"),
         .find = Find<frmLessons>,
         .pages = {[](QWidget* w) {
             QTest::mouseClick(static_cast<frmLessons*>(w)->statusPanel, Qt::LeftButton);
         }}},
        {.name = "frmMetronome",
         .open = Menu("mnuToolsMetronome"),
         .find = Find<frmMetronome>,
         .defaultButton = Button(&frmMetronome::Command1)},
        {.name = "frmDrumMachine",
         .open = Menu("mnuToolsDrumMachine"),
         .find = Find<frmDrumMachine>,
         .defaultButton = Button(&frmDrumMachine::Command1)},
        {.name = "frmPercussion",
         .open =
             [this] {
                 main->doc.TrackIsInstrument.Set(main->doc.CurrentTrack - 1, false);
                 DoubleClick(main->picDocument, {100, 60});
             },
         .find = Find<frmPercussion>},
    };
    for (const WindowKeys& keys : windows)
        Walk(keys);
}

TEST_F(Qf300Windows, TheChordManagersEnterEnterDeletesNoChordType) {
    WriteFile(root / "chordtypes" / "0", "1000100100000000000000\r\n");
    WriteFile(root / "chordtypes" / "m", "1001000100000000000000\r\n");
    WriteFile(root / "chords" / "Mine", "022100\r\n");
    std::vector<QString> asked;
    SetMsgBoxAnswerer([&](const QString& prompt, int, const QString&) {
        asked.push_back(prompt);
        return int(vbNo);
    });
    bool walked = false;
    WhenModal<frmChordWizard>([&](frmChordWizard* w) {
        const auto before = installer_test::Tree(root);
        ClickListItem(w->lstTypes, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(asked.empty()) << asked.front().toStdString();

        // Once Delete has been clicked (and answered No), Enter does not press it again.
        ClickTab(w, 1);
        ClickListItem(w->lst_Chords, 0);
        QTest::mouseClick(w->cmd_Delete, Qt::LeftButton);
        EXPECT_EQ(asked.size(), 1u);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(asked.size(), 1u);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(installer_test::Tree(root) == before);
        walked = true;
        w->close();
    });
    Menu("mnuChordManager")();
    EXPECT_TRUE(walked);
}

namespace {
// The installers' windows stay up from one walk to the next, and none names a default or a
// cancel button.
struct InstallerWindows : ::testing::Test {
    QTemporaryDir dir;
    fs::path root;
    std::vector<int> ended;
    void SetUp() override {
        root = dir.path().toStdString();
        installer_test::MakeMedium(root / "medium");
        fs::create_directories(root / "start");
        QDir::setCurrent(QString::fromStdString((root / "start").string()));
        installer::SetProgramEnd([this](int code) { ended.push_back(code); });
    }
    void TearDown() override {
        installer::SetProgramEnd(nullptr);
        installer::SetVolumeLister(nullptr);
    }
    void Walk(const char* name, QWidget* window) {
        SCOPED_TRACE(name);
        const QPointer<QWidget> shown = window;
        WindowKeys keys{name, {}, [shown] { return shown.data(); }};
        keys.closeAfter = false;
        KeyWalk(keys, root, {}).Run();
        EXPECT_TRUE(ended.empty()) << name << " ended the program";
    }
};
} // namespace

TEST_F(InstallerWindows, TheSetupWindowsTakeNoKeyAsAButton) {
    installer::frmGradient backdrop(
        {root / "medium", {root / "data", root / "config", root / "Desktop"}});
    backdrop.Form_Load();
    Walk("frmStart", backdrop.Page1());
    QTest::mouseClick(backdrop.Page1()->Command1, Qt::LeftButton);
    Walk("frmOptions", backdrop.Page2());
    QTest::mouseClick(backdrop.Page2()->Command1, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return backdrop.Page3()->Command1->isEnabled(); }));
    Walk("frmInstall", backdrop.Page3());
    QTest::mouseClick(backdrop.Page3()->Command1, Qt::LeftButton);
    Walk("frmInformation", backdrop.ClosingWindow());
}

TEST_F(InstallerWindows, TheSecondaryWindowTakesNoKeyAsAButton) {
    secondary::Form1 form1(root / "medium");
    form1.EndProgram = [this](int code) { ended.push_back(code); };
    form1.show();
    Walk("Form1", &form1);
}
