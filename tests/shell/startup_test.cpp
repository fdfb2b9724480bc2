/*
 * Checks how the program starts and ends: the MIDI messages sent by Form_Load, its handling of a
 * saved device and a command line, the first painted window, and when Form_Unload agrees to end.
 * StartedMain runs the start-up without showing the window, answers message boxes from a queue and
 * turns the recorded MIDI events into text that can be compared. Tests that build a window call
 * NoStartWindow first, because a start window would wait for a user.
 */
#include "document/qf3_format.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"
#include "shell/frm_options.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using Event = RecordingMidiProvider::Event;

// A main window on a recording MIDI provider, with every question answered by a script.
struct StartedMain {
    // Borrowed: the provider belongs to the window, so this is valid only as long as the window
    // lives.
    RecordingMidiProvider* recorder;
    std::unique_ptr<frmMain> window;
    std::vector<QString> questions;
    // Used up from the front, one for each question; once it is empty the answer is vbOK. It can
    // only be filled after construction, so questions raised by the start-up itself get vbOK.
    std::vector<int> answers;

    explicit StartedMain(const QString& commandLine = {}, int devices = 1) {
        auto provider = std::make_unique<RecordingMidiProvider>(devices);
        // Taken before the move below, which leaves provider empty.
        recorder = provider.get();
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString& title) {
            questions.push_back(title + ": " + prompt);
            if (answers.empty())
                return int(vbOK);
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        window = std::make_unique<frmMain>(std::move(provider));
        window->Form_Load(commandLine);
    }
    // The window is destroyed after this body and after the two vectors, so the answerer that
    // writes to them has to be gone by then.
    ~StartedMain() { SetMsgBoxAnswerer(nullptr); }

    // The capture as "OPEN 0", "CLOSE" and "B0 00 00" lines.
    std::vector<std::string> Capture() const {
        std::vector<std::string> lines;
        for (const auto& e : recorder->events) {
            char text[32];
            if (e.kind == Event::Open)
                snprintf(text, sizeof text, "OPEN %d", e.datum);
            else if (e.kind == Event::Close)
                snprintf(text, sizeof text, "CLOSE");
            else
                snprintf(text, sizeof text, "%02X %02X %02X", e.message.status, e.message.data1,
                         e.message.data2);
            // For example, status C0 with data 24 and 0 becomes "C0 18 00", as the numbers are in
            // hexadecimal.
            lines.push_back(text);
        }
        return lines;
    }
};

void NoStartWindow() {
    SaveSetting("Registration", "YesOrNo", "0");
}

// What a shown main window holds once painted: the client area on the screen, its pictures and
// the values its redraws hand on.
struct ShownState {
    QImage screen, view, strip, fretboard;
    int visibleStaffs, spacing, scrollMax, topStaff, currentStaff;
    QRect cursor;
    QString caption, status;
    // Compares every member, the pictures by their content, so a single differing pixel makes two
    // states unequal.
    bool operator==(const ShownState&) const = default;
};

ShownState Shown(frmMain& w) {
    // The window must be on the screen before the grab, which reads what was really painted there.
    EXPECT_TRUE(WaitExposed(&w));
    // A paint can post further work, so a few rounds of events run before anything is captured.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    const QImage all = w.screen()->grabWindow(w.winId()).toImage();
    // Cropped to the central widget, which leaves the window's own menu out of the comparison. The
    // values fill ShownState by position, so their order must follow its members; two swapped
    // integers would still compile.
    return {all.copy(w.centralWidget()->geometry()).convertToFormat(QImage::Format_RGB32),
            w.picDocument->Image(),
            w.picStandardNotation->Image(),
            w.picFretboard->Image(),
            w.VisibleStaffs,
            w.HorizontalSpacing,
            w.VScroll1->Max(),
            w.doc.TopStaff,
            w.doc.CurrentStaff,
            w.nCursor,
            w.windowTitle(),
            w.lbldebug->text()};
}
} // namespace

// Start-up runs before the window shows and draws its pictures only then: the first painted
// window, and every value, is what a window drawn at each step of the start-up shows.
TEST(StartUp, TheFirstShownWindowIsTheOneDrawnAtEveryStep) {
    NoStartWindow();
    QTemporaryDir dir;
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TotalStaves = 12;
    // At 32 columns a staff this gives 384 columns of 6 strings. The note at column 40 falls on
    // the second staff, so the file has something to draw beyond the first.
    doc.ResizeScoreArrays(12 * 32, 6);
    doc.NoteGrid.Set(0, 0, "12");
    doc.NoteGrid.Set(3, 2, "5");
    doc.NoteGrid.Set(40, 5, "3");
    // The space in the name is the reason for the quotes on the command line below.
    const std::filesystem::path file = dir.path().toStdString() + "/twelve staves.qf3";
    ASSERT_TRUE(SaveQf3File(file, doc));
    // One start-up without a file and one that opens the saved score.
    for (const QString& line : {QString(), "\"" + QString::fromStdString(file.string()) + "\""}) {
        // Shown first, so that every redraw of the start-up draws.
        frmMain drawn(std::make_unique<RecordingMidiProvider>(1));
        // Both windows get the same size, since the layout depends on it; the only difference is
        // that this one is shown before Form_Load and the other after.
        drawn.resize(1000, 700);
        drawn.show();
        ASSERT_TRUE(WaitExposed(&drawn));
        drawn.Form_Load(line);
        const ShownState expected = Shown(drawn);
        // Out of the way before the second window comes up, as that one is also grabbed from the
        // screen.
        drawn.hide();

        StartedMain app(line);
        app.window->resize(1000, 700);
        app.window->show();
        const ShownState shown = Shown(*app.window);
        // These checks name the value that differs; the comparison of the whole state at the end
        // also covers the pictures but could not say which part failed.
        EXPECT_EQ(shown.visibleStaffs, expected.visibleStaffs) << line.toStdString();
        EXPECT_EQ(shown.cursor, expected.cursor) << line.toStdString();
        EXPECT_EQ(shown.caption, expected.caption) << line.toStdString();
        EXPECT_TRUE(shown == expected) << line.toStdString();
    }
}

TEST(StartUp, OpensTheSavedDeviceTwiceAndSelectsProgram24) {
    NoStartWindow();
    StartedMain app;
    // Each open is followed by controller 0 set to 0 and a program change to hexadecimal 18, which
    // is 24. The pair comes once more after the second open, so there are nine events in all.
    const std::vector<std::string> expected = {"OPEN 0",   "B0 00 00", "C0 18 00",
                                               "CLOSE",    "OPEN 0",   "B0 00 00",
                                               "C0 18 00", "B0 00 00", "C0 18 00"};
    EXPECT_EQ(app.Capture(), expected);
    EXPECT_TRUE(app.questions.empty());
    EXPECT_EQ(app.window->doc.flSpeed, 480);
    EXPECT_EQ(app.window->doc.TotalTracks, 1);
}

// The hidden options window is made once the first window has been painted, as the start-up's
// own load of it would have left it, and without opening the device again.
TEST(StartUp, TheOptionsWindowFollowsTheFirstPaintAndOpensNothingMore) {
    NoStartWindow();
    QTemporaryDir folder;
    // The folder is shared by the whole process, so the former one is kept and put back at the
    // end.
    const auto previousFolder = SetProgramFolder(folder.path().toStdString());
    StartedMain app({}, 3);
    EXPECT_TRUE(std::filesystem::is_directory(InProgramFolder("languages")));
    EXPECT_EQ(app.window->LoadedWindow("frmOptions"), nullptr);
    // Taken before the window is shown, so that equality later proves that loading the options
    // window sent nothing to the device.
    const std::vector<std::string> opened = app.Capture();
    app.window->show();
    ASSERT_TRUE(WaitExposed(app.window.get()));
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    auto* options = qobject_cast<frmOptions*>(app.window->LoadedWindow("frmOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->lst_Devices.ListCount(), 3);
    // The three devices are listed with none of them selected.
    EXPECT_EQ(options->lst_Devices.ListIndex(), -1);
    EXPECT_EQ(app.Capture(), opened);
    // Read after the options window has loaded, so filling its device list must not have counted
    // as a click.
    EXPECT_EQ(app.window->DeviceClickCount, 2);
    SetProgramFolder(previousFolder);
}

TEST(StartUp, AStaleDeviceIndexStartsOnTheFirstDevice) {
    NoStartWindow();
    // With one device the only valid index is 0, so 99 stands for a device that has since gone.
    // The start-up has to open 0 and also correct the saved setting.
    SaveSetting("ProgramRegistered", "Registered", "99");
    StartedMain app;
    EXPECT_EQ(app.Capture().front(), "OPEN 0");
    EXPECT_EQ(GetSetting("ProgramRegistered", "Registered"), QString("0"));
}

// Two lines that lead to no file: a quoted path with more text after it, and a path where nothing
// exists. Either gives exactly one message and leaves a usable new document.
TEST(StartUp, CommandLinesThatCannotBeReadGiveBadFormatAndAnEmptyDocument) {
    NoStartWindow();
    QTemporaryDir dir;
    for (const QString& line :
         {QString("\"%1/x.qf3\" y").arg(dir.path()), QString("%1/missing.qf3").arg(dir.path())}) {
        StartedMain app(line);
        ASSERT_EQ(app.questions.size(), 1u) << line.toStdString();
        EXPECT_EQ(app.questions[0].toStdString(),
                  "Bad Format: Quillfret cannot open this file. The format is not recognised.");
        EXPECT_EQ(app.window->doc.flTitle, QString("Untitled"));
    }
}

TEST(StartUp, LongFileNameIsAbsoluteForExistingFilesAndEmptyOtherwise) {
    QTemporaryDir dir;
    QFile file(dir.filePath("a b.qf3"));
    // Opening for writing creates the file; it stays empty, since only its existence matters here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(frmMain::LongFileName(dir.filePath("a b.qf3")), dir.filePath("a b.qf3"));
    EXPECT_EQ(frmMain::LongFileName(dir.filePath("none.qf3")), QString());
    EXPECT_EQ(frmMain::LongFileName(""), QString());
}

// Form_Unload returns true when the program may end. When it returns false the MIDI device must
// still be open, because the user goes on working.
TEST(ShutDown, AnswersDecideWhetherTheProgramEnds) {
    NoStartWindow();
    {
        StartedMain app;
        app.answers = {vbCancel};
        EXPECT_FALSE(app.window->Form_Unload());
        EXPECT_TRUE(app.window->Midi().IsOpen());
    }
    {
        // Yes, then the save does not happen: the program goes on rather than lose the work.
        StartedMain app;
        app.answers = {vbYes};
        // The save dialog returns no file name, so the yes cannot be carried out.
        SetDialogAnswerer([](const DialogRequest&) { return std::optional<DialogAnswer>(); });
        EXPECT_FALSE(app.window->Form_Unload());
        SetDialogAnswerer(nullptr);
        EXPECT_TRUE(app.window->Midi().IsOpen());
    }
    {
        StartedMain app;
        app.window->strSaveChanges = "Save changes to";
        // The start-up has already recorded events; counting them first lets the checks look at
        // the shutdown alone.
        const size_t before = app.recorder->events.size();
        app.answers = {vbNo};
        EXPECT_TRUE(app.window->Form_Unload());
        ASSERT_EQ(app.questions.size(), 1u);
        EXPECT_EQ(app.questions[0], QString("Quillfret for Windows: Save changes to Untitled?"));
        const auto capture = app.Capture();
        // 33 is two messages for each of 16 channels plus the close: B0 78 00 is the first, BF 7B
        // 00 the 32nd, and CLOSE comes last, after the notes are silenced.
        ASSERT_EQ(capture.size(), before + 33);
        EXPECT_EQ(capture[before], "B0 78 00");
        EXPECT_EQ(capture[before + 31], "BF 7B 00");
        EXPECT_EQ(capture.back(), "CLOSE");
    }
}
