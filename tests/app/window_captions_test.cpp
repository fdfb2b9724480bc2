// Every window of the three programs, in every shipped language, on the programs' own look: no
// caption is cut. A caption is cut when its text is wider (or taller) than the room its control
// gives it, when another control covers part of it, or when no face draws one of its letters.
#include "Installation Program/frm_information.h"
#include "Installation Program/frm_install.h"
#include "Installation Program/frm_options.h"
#include "Installation Program/frm_start.h"
#include "document/frm_instrument_selector.h"
#include "editor/bend_popup.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "platform/system_look.h"
#include "shell/frm_main.h"
#include "shell/frm_start_windows.h"
#include "tools/chords/frm_chord_type_creator.h"
#include "tools/chords/frm_chord_wizard.h"
#include "worder/form1.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

// Measures the captions of visible windows against the room their controls leave them, once per
// language in the list. Each test first builds a `LanguageFolder`, so the language file is in
// place before any window loads, then passes its windows to one `CaptionWalk`. `Window` clicks
// through the tabs, `Walk` finds the text and room of each control, `Check` measures them, and
// `Report` collects the failures in `cuts`. `Open` does the same for windows that a command brings
// up, modal ones included. The tests assert only at the end, so one run lists the cuts of all
// windows it reached. The names below are also the file names under data/languages and must match
// them exactly.
const char* const Languages[] = {"English",  "Deutsch", "Españoles",  "Français",
                                 "Italiano", "Korean",  "Portuguêses"};

// The text as drawn: a single & marks the shortcut and is not drawn, && draws one &.
QString Drawn(const QString& caption) {
    // "&Save && Close" gives "Save & Close": the first & is skipped and S copied, then the second
    // & of the pair is copied as a letter. An & at the very end has nothing to mark and is kept.
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        out += caption[i];
    }
    return out;
}

// Serves the failure messages only; a control without an object name is still told apart by its
// class.
QString ControlName(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

// Widgets a caption must not run under.
bool IsControl(const QWidget* w) {
    // An empty label draws no text, so it does not count. The `static_cast` is sound because the
    // `qobject_cast` before it has already proved the type. Plain panels are not listed, so a
    // caption may lie over one.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QGroupBox*>(w) ||
           (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty());
}

// Holds copies of the names rather than widget pointers, because many of the windows are destroyed
// before the cuts are printed.
struct Cut {
    QString window, control, text, why;
};

// One object serves a whole test, so that its record of reported captions spans all the windows
// walked.
class CaptionWalk {
public:
    CaptionWalk(QString language) : language_(std::move(language)) {}
    std::vector<Cut> cuts;

    void Window(QWidget* window) {
        // A hidden window is passed over without a failure; a caller that needs it to be up has to
        // check that itself.
        if (!window->isVisible())
            return;
        // Every page of a tab control, chosen as a person does, by a click on its tab.
        const auto tabs = window->findChildren<QTabBar*>();
        // The page already showing is walked here, which is why the loop below skips the tab that
        // was current at the start.
        Walk(window);
        for (QTabBar* bar : tabs) {
            // A tab bar lying on a page that is not showing at this point is skipped, and so are
            // its tabs.
            if (!bar->isVisible())
                continue;
            const int shown = bar->currentIndex();
            for (int i = 0; i < bar->count(); ++i) {
                if (i == shown)
                    continue;
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                Walk(window);
            }
            // The first page is put back so that the next tab bar, and a later walk of the same
            // window, start from the state the window had before.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(shown).center());
        }
    }

private:
    QString language_;
    // Controls outside the tab pages are met again on every page, and the main window is walked
    // once per popup. The pair of control and text keeps each caption to one entry.
    std::set<std::pair<QWidget*, QString>> reported_;

    void Report(QWidget* window, QWidget* control, const QString& text, const QString& why) {
        // Only the first reason found for a caption is kept, so the order of the tests in `Check`
        // decides which one the message shows.
        if (!reported_.insert({control, text}).second)
            return;
        cuts.push_back({ControlName(window), ControlName(control), text, why});
    }

    // The part of `control` that its text covers, in its own coordinates, fails when it reaches
    // beyond `room`, past the edge of a container or the window, or under a sibling control.
    void Check(QWidget* window, QWidget* control, const QString& text, QRect room,
               Qt::Alignment align, bool wrap) {
        // Narrowing the room first lets the same comparisons below catch text that is too big for
        // its control and text that a container or the window cuts off.
        room = room.intersected(Unclipped(control));
        const QFontMetrics fm(control->font());
        // A letter that no face draws shows as an empty box.
        for (const QChar c : text)
            if (!c.isSpace() && !fm.inFont(c)) {
                Report(window, control, text, QString("no face draws \"%1\"").arg(c));
                break;
            }
        QRect needed;
        if (wrap) {
            // Wrapped text that needs too many lines gives a rectangle reaching below the room,
            // which the ink test further down catches. Word wrap does not break inside a word, so
            // width has to be tested word by word.
            needed = fm.boundingRect(room, int(align) | Qt::TextWordWrap, text);
            for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(word) > room.width())
                    Report(window, control, text,
                           QString("the word \"%1\" is wider than its room").arg(word));
        } else {
            // The widest line decides the width, and the height is the font height times the
            // number of lines.
            int width = 0;
            const QStringList lines = text.split('\n');
            for (const QString& line : lines)
                width = std::max(width, fm.horizontalAdvance(line));
            // The aligned rectangle may overhang the room. Three lines of 13 px centred in a room
            // of 30 px start at 15 - 19 = -4 and end at row 34, past both row 0 and row 29.
            needed = QStyle::alignedRect(Qt::LeftToRight, align,
                                         QSize(width, fm.height() * int(lines.size())), room);
            if (width > room.width())
                Report(window, control, text,
                       QString("%1 px wide in %2 px").arg(width).arg(room.width()));
        }
        // Vertically what counts is the ink: the blank top of a line may be cut, not one row of
        // the dots over a capital.
        const QRect ink = Ink(fm, text, needed);
        // `bottom()` is the last row inside a rectangle, so ink that ends exactly on the room's
        // last row still fits.
        if (ink.top() < room.top() || ink.bottom() > room.bottom())
            Report(window, control, text,
                   QString("%1 px tall in %2 px").arg(ink.height()).arg(room.height()));
        QWidget* parent = control->parentWidget();
        // Without a parent there are no siblings that could cover the text.
        if (!parent)
            return;
        // Sibling geometry is given in the parent's coordinates, so the ink is moved there. Ink
        // outside the room is left out, since the tests above have already judged it.
        const QRect inParent = ink.intersected(room).translated(control->pos());
        for (QObject* o : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(o);
            // A child dialog is also among the parent's children, but it has its own place on the
            // screen and covers nothing here. Stacking order is not asked for: an overlap counts
            // whichever of the two lies on top.
            if (!sibling || sibling == control || sibling->isWindow() || !sibling->isVisible() ||
                !IsControl(sibling))
                continue;
            if (Covers(sibling).intersects(inParent))
                Report(window, control, text, "runs under " + ControlName(sibling));
        }
    }

    // The part of `w` that its containers and the window leave in view, in its own coordinates.
    // A panel larger than its container scrolls in it: what shows of it is the user's choice.
    static QRect Unclipped(const QWidget* w) {
        // Each step up moves the container's rectangle into the coordinates of `w`. A control 60
        // px wide at x = 80 in a container 100 px wide meets a rectangle from -80 to 19, so 20 px
        // of it remain. A widget without a parent is a window, so the loop ends before
        // `parentWidget()` could be null.
        QRect shown = w->rect();
        QPoint offset;
        for (const QWidget* c = w; !c->isWindow(); c = c->parentWidget()) {
            const QSize room = c->parentWidget()->size();
            // The control itself is exempt from this stop, so a control bigger than its container
            // is still clipped by it. Once a larger panel is met, the containers further out are
            // not applied either.
            if (c != w && (c->width() > room.width() || c->height() > room.height()))
                break;
            offset += c->pos();
            shown = shown.intersected(c->parentWidget()->rect().translated(-offset));
        }
        return shown;
    }

    // The ink of `text` laid out in `box`.
    static QRect Ink(const QFontMetrics& fm, const QString& text, const QRect& box) {
        // The tight rectangle is measured from the baseline, so its top is negative. With ascent
        // 12, descent 3 and capitals 9 px high, top is -9 and bottom is -1: 3 blank rows come off
        // above and 3 below, leaving 9 of 15. Line breaks become spaces because the measurement is
        // of a single line; the tallest letter of any line therefore sets the trim.
        const QRect tight = fm.tightBoundingRect(QString(text).replace('\n', ' '));
        const int top = std::max(0, fm.ascent() + tight.top());
        const int bottom = std::max(0, fm.descent() - tight.bottom() - 1);
        return box.adjusted(0, top, 0, -bottom);
    }

    // What a sibling hides, in its parent's coordinates: a see-through label only its text.
    static QRect Covers(const QWidget* sibling) {
        auto* label = qobject_cast<const QLabel*>(sibling);
        // Anything that is not a label, and a label that fills its background, hides its whole
        // rectangle.
        if (!label || label->autoFillBackground())
            return sibling->geometry();
        // The text box is worked out the same way as in `Check`, so a caption and a neighbouring
        // label are measured alike. Keep the two in step.
        const QFontMetrics fm(label->font());
        const QRect room = label->contentsRect();
        QRect box;
        if (label->wordWrap()) {
            box = fm.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
        } else {
            const QStringList lines = label->text().split('\n');
            int width = 0;
            for (const QString& line : lines)
                width = std::max(width, fm.horizontalAdvance(line));
            box = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                      QSize(width, fm.height() * int(lines.size())), room);
        }
        // The result is in the parent's coordinates, as `geometry()` above is, so that the caller
        // can compare either with its ink.
        return Ink(fm, label->text(), box).intersected(room).translated(label->pos());
    }

    // Chooses, for each kind of control, the text as drawn and the rectangle the style leaves for
    // it, and hands both to `Check`. Tool buttons and tab bars are judged on the spot instead.
    void Walk(QWidget* window) {
        // A caption wrapped as its page was shown is placed by the layout request that follows,
        // before the page is painted: the walk looks at what the paint shows.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // `findChildren` goes down into child windows too; their widgets belong to another
            // window and are left to its own walk.
            if (!w->isVisible() || w->window() != window)
                continue;
            // In English the mere presence of this property is a failure, whatever its value. In
            // the other languages it is ignored and only the measured fit counts.
            if (language_ == "English" && w->property(DesignedGeometry).isValid())
                Report(window, w, w->property("text").toString(), "grew past its design");
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // Font metrics would count the tags of rich text as letters, so such labels are
                // not measured.
                if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                    continue;
                QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                            -label->margin(), -label->margin());
                // Qt uses a negative indent to mean that none was set; it is taken as 0 here. A
                // set indent narrows the room from the left only, whatever the alignment.
                const int indent = label->indent() > 0 ? label->indent() : 0;
                room.adjust(indent, 0, 0, 0);
                // A label treats & as a shortcut mark only when it has a buddy; otherwise the & is
                // drawn and has to be measured.
                Check(window, label, label->buddy() ? Drawn(label->text()) : label->text(), room,
                      label->alignment(), label->wordWrap());
            } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
                if (box->title().isEmpty())
                    continue;
                QStyleOptionGroupBox option;
                option.initFrom(box);
                option.text = box->title();
                option.subControls = QStyle::SC_GroupBoxLabel;
                const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                 QStyle::SC_GroupBoxLabel, box);
                // The style's rectangle supplies the left inset, top and height, while the width
                // is the box less that inset on both sides: a box of 200 px with the title at 9
                // leaves 182 px.
                QRect room(label.left(), label.top(), box->width() - 2 * label.left(),
                           label.height());
                Check(window, box, Drawn(box->title()), room, Qt::AlignLeft | Qt::AlignVCenter,
                      false);
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (button->text().isEmpty())
                    continue;
                // `initFrom` fills in the general widget state but neither text nor icon, so the
                // style's answer does not allow for an icon; that is done below.
                QStyleOptionButton option;
                option.initFrom(button);
                QStyle::SubElement contents = QStyle::SE_PushButtonContents;
                Qt::Alignment align = Qt::AlignCenter;
                if (qobject_cast<QCheckBox*>(button)) {
                    contents = QStyle::SE_CheckBoxContents;
                    align = Qt::AlignLeft | Qt::AlignVCenter;
                } else if (qobject_cast<QRadioButton*>(button)) {
                    contents = QStyle::SE_RadioButtonContents;
                    align = Qt::AlignLeft | Qt::AlignVCenter;
                } else if (auto* tool = qobject_cast<QToolButton*>(button)) {
                    // Qt shortens a tool button's text that does not fit its size hint.
                    if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly &&
                        tool->sizeHint().width() > tool->width())
                        Report(window, tool, tool->text(),
                               QString("needs %1 px of %2")
                                   .arg(tool->sizeHint().width())
                                   .arg(tool->width()));
                    // The size hint has already settled the matter, so a tool button gets no test
                    // for missing letters or covering siblings.
                    continue;
                } else if (!qobject_cast<QPushButton*>(button)) {
                    continue;
                }
                QRect room = button->style()->subElementRect(contents, &option, button);
                // The icon's width and 4 px more are taken from the left of the room.
                if (!button->icon().isNull())
                    room.adjust(button->iconSize().width() + 4, 0, 0, 0);
                Check(window, button, Drawn(button->text()), room, align, false);
            } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
                // The style's horizontal padding is part of what a tab needs, on top of its text.
                const int space =
                    bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
                for (int i = 0; i < bar->count(); ++i) {
                    const QRect tab = bar->tabRect(i);
                    const QString text = Drawn(bar->tabText(i));
                    const int needed = QFontMetrics(bar->font()).horizontalAdvance(text) + space;
                    // `right()` is the last column inside the tab, so in a bar 300 px wide a tab
                    // may end at 299 but not at 300. If the message shows a tab wide enough for
                    // its text, the tab has run off the end of the bar.
                    if (tab.right() >= bar->width() || tab.width() < needed)
                        Report(window, bar, text,
                               QString("tab %1 px wide for %2 px").arg(tab.width()).arg(needed));
                }
            }
        }
    }
};

// A program folder with one of the shipped language files as lang.qfl.
struct LanguageFolder {
    // The folder is deleted together with this object, so a test declares it before its windows,
    // which are then destroyed first.
    QTemporaryDir dir;
    explicit LanguageFolder(const QString& language) {
        const QString source = QStringLiteral(QF_SOURCE_DIR "/data/languages/") + language;
        // An ASSERT cannot be used in a constructor, because it returns a value-less `return` from
        // a function that must be void; a failed copy is recorded and the test goes on.
        EXPECT_TRUE(QFile::copy(source, dir.filePath("lang.qfl"))) << language.toStdString();
        QFile::copy(QStringLiteral(QF_SOURCE_DIR "/data/genmidi.txt"), dir.filePath("genmidi.txt"));
        SetProgramFolder(fs::path(dir.path().toStdString()));
    }
};

// Runs `command`; every window that comes up while it runs (a modal one at once, after `prepare`
// has had it) is walked and then closed.
void Open(CaptionWalk& walk, QWidget* main, const std::function<void()>& command,
          const std::function<void(QWidget*)>& prepare = {}) {
    // Shared by the timer and the loop at the end, so a window seen by both is walked once.
    std::set<QWidget*> walked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A modal window keeps `command` from returning while it runs its own event loop, so only
        // a timer can reach it.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (walked.insert(modal).second) {
                if (prepare)
                    prepare(modal);
                walk.Window(modal);
            }
            // This runs on every tick, walked or not, so a window that did not close the first
            // time is asked again.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    poll.start(20);
    command();
    poll.stop();
    QApplication::processEvents();
    // Windows that are not modal are still up after `command` has returned and are handled here.
    // The main window is spared because the next command needs it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible()) {
            if (walked.insert(w).second)
                walk.Window(w);
            w->close();
        }
    QApplication::processEvents();
}

std::string Listed(const std::vector<Cut>& cuts, const QString& language) {
    // Passing all five strings to one `arg` call replaces them in a single pass, so a caption that
    // itself contains "%1" is printed unchanged.
    std::string out;
    for (const Cut& c : cuts)
        out += QString("%1 in %2: %3 \"%4\": %5\n")
                   .arg(language, c.window, c.control, c.text, c.why)
                   .toStdString();
    return out;
}

class WindowCaptions : public ::testing::TestWithParam<const char*> {
protected:
    // The look applies to the whole application, so it is set once for all languages, before the
    // first window is measured.
    static void SetUpTestSuite() { UseSystemLook({}); }
    // The font is application-wide too and would otherwise carry over into other suites in the
    // same process.
    static void TearDownTestSuite() { QApplication::setFont(QFont()); }
    void SetUp() override {
        // Questions asked while the windows run are answered No by this function, and `TearDown`
        // removes it again because it is shared state.
        SetMsgBoxAnswerer([](const QString&, int, const QString&) { return int(vbNo); });
    }
    void TearDown() override { SetMsgBoxAnswerer(nullptr); }
    // Names such as "Français" hold bytes beyond ASCII and have to be read as UTF-8 to match the
    // file on disk.
    QString Language() const { return QString::fromUtf8(GetParam()); }
};

} // namespace

TEST_P(WindowCaptions, Qf300WindowsShowEveryCaptionWhole) {
    LanguageFolder folder(Language());
    SaveSetting("Registration", "YesOrNo", "0");
    CaptionWalk walk(Language());
    frmMain main(std::make_unique<RecordingMidiProvider>(1));
    main.Form_Load({});
    main.showNormal();
    QApplication::processEvents();
    walk.Window(&main);
    // The main window's popups, each opened and closed as the user does it.
    const auto popup = [&](QWidget* shown, const std::function<void()>& open,
                           const std::function<void()>& close) {
        open();
        // The ASSERT leaves only this lambda: if a popup does not open, its closing step is
        // skipped and the test continues with the next popup.
        ASSERT_TRUE(shown->isVisible()) << ControlName(shown).toStdString();
        // The main window is walked, not the popup alone, so the popup's captions are measured
        // against the window's edges as well. Captions reported earlier are not listed twice.
        walk.Window(&main);
        close();
        EXPECT_FALSE(shown->isVisible()) << ControlName(shown).toStdString();
    };
    popup(
        main.picTrackChooser, [&] { QTest::mouseClick(main.StatusBar1Panel[0], Qt::LeftButton); },
        [&] {
            QTest::mouseClick(main.picTrackChooser->findChild<QToolButton*>("Command1"),
                              Qt::LeftButton);
        });
    popup(
        main.picNoteSelector,
        [&] {
            QTest::mousePress(main.picDocument, Qt::RightButton, {}, {25, 27});
            QTest::mouseRelease(main.picDocument, Qt::RightButton, {}, {25, 27});
        },
        [&] {
            QTest::mouseClick(main.picNoteSelector->findChild<QLabel*>("Image1"), Qt::LeftButton);
        });
    popup(
        main.picRepeat,
        [&] { QTest::keyClick(main.picDocument, Qt::Key_Space, Qt::ShiftModifier); },
        [&] {
            QTest::keyClick(main.picRepeat->findChild<QScrollBar*>("RepeatScroller"),
                            Qt::Key_Return);
        });
    popup(
        main.picBend, [&] { QTest::keyClick(main.picDocument, Qt::Key_B); },
        [&] { QTest::keyClick(main.picBend, Qt::Key_Return); });
    QWidget* m = &main;
    const std::vector<std::function<void()>> commands = {
        [&] { main.mnuFileProperties_Click(); },
        [&] { main.mnuHelpContents_Click(); },
        [&] { main.mnuAbout_Click(); },
        [&] { main.mnuExportText_Click(); },
        [&] { main.mnuExportMidiFile_Click(); },
        [&] { main.mnuTrackProps_Click(); },
        [&] { main.mnuChordManager_Click(); },
        [&] { main.mnuScaleManager_Click(); },
        [&] { main.mnuTuningManager_Click(); },
        [&] { main.mnuBandManager_Click(); },
        [&] { main.mnuToolsWebsiteManager_Click(); },
        [&] { main.mnuToolsGuitarLessons_Click(); },
        [&] { main.mnuToolsMetronome_Click(); },
        [&] { main.mnuToolsDrumMachine_Click(); },
        [&] { main.ShowOptionsWindow(0); },
        [&] {
            // The windows built inside a command are walked there, because they are destroyed
            // before `Open` looks for windows left standing.
            frmAltSplash splash(m);
            splash.show();
            QApplication::processEvents();
            walk.Window(&splash);
        },
        [&] {
            frmChordTypeCreator creator(m);
            creator.show();
            QApplication::processEvents();
            walk.Window(&creator);
        },
        [&] {
            frmInstrumentSelector selector(main.PropertyHost(), m);
            selector.show();
            QApplication::processEvents();
            walk.Window(&selector);
        },
    };
    for (const auto& command : commands)
        Open(walk, m, command);
    // The chord manager in addition mode, chosen on its Options tab from the view box by the
    // keyboard: the panel and its hint take the place of the staff.
    bool additionMode = false;
    // The preparation runs before the walk of the same window, so the walk starts on the page and
    // in the mode chosen here.
    Open(
        walk, m, [&] { main.mnuChordManager_Click(); },
        [&](QWidget* modal) {
            auto* chords = qobject_cast<frmChordWizard*>(modal);
            // A failed ASSERT leaves the lambda with `additionMode` still false, so the check
            // after `Open` fails too.
            ASSERT_NE(chords, nullptr);
            QTabBar* tabs = chords->SSTab1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
            QTest::keyClick(chords->lstView, Qt::Key_Down);
            // Visibility is read now because `Open` closes the window before it returns.
            additionMode = chords->picAdder->isVisible();
        });
    EXPECT_TRUE(additionMode);
    EXPECT_TRUE(walk.cuts.empty()) << Listed(walk.cuts, Language());
}

TEST_P(WindowCaptions, InstallerWindowsShowEveryCaptionWhole) {
    LanguageFolder folder(Language());
    QTemporaryDir target;
    CaptionWalk walk(Language());
    installer::WizardState state;
    state.InstallDir = target.filePath("Quillfret 3.0");
    installer::frmStart start(nullptr, state);
    start.show();
    QApplication::processEvents();
    walk.Window(&start);
    installer::frmOptions options(nullptr, state);
    // `Form_Load` is called by hand before `show()`, as it is for the main window in the test
    // above.
    options.Form_Load();
    options.show();
    QApplication::processEvents();
    walk.Window(&options);
    // This window is given `options`, so it is declared after it and destroyed before it. All the
    // paths handed over lie in the temporary folder.
    installer::frmInstall install(nullptr, state, options,
                                  {fs::path(target.filePath("medium").toStdString()),
                                   {fs::path(target.path().toStdString()) / "data",
                                    fs::path(target.path().toStdString()) / "config",
                                    fs::path(target.path().toStdString()) / "Desktop"}});
    install.show();
    QApplication::processEvents();
    walk.Window(&install);
    install.hide();
    installer::frmInformation information(nullptr);
    information.show();
    QApplication::processEvents();
    walk.Window(&information);
    secondary::Form1 form1(fs::path(target.path().toStdString()));
    form1.show();
    QApplication::processEvents();
    walk.Window(&form1);
    EXPECT_TRUE(walk.cuts.empty()) << Listed(walk.cuts, Language());
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, WindowCaptions, ::testing::ValuesIn(Languages),
                         [](const auto& info) {
                             std::string name;
                             // A test name may hold only letters, digits and underscores. The loop
                             // goes byte by byte, so both UTF-8 bytes of ñ are dropped and
                             // "Españoles" becomes "Espaoles"; the names must stay distinct after
                             // this. The cast matters because `isalnum` is undefined for negative
                             // values.
                             for (char c : std::string(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });
