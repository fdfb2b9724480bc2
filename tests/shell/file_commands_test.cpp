/*
 * Runs the main window's New, Open, Save and Save As commands, and its start from a command line,
 * against real files in temporary folders. Questions and file dialogs take their replies from
 * queues that a test fills before each command, and what was asked is recorded for checking
 * afterwards. Expected files are built from a separate document through the format functions, so
 * the window's own reading and writing is measured against something it did not produce. Much
 * turns on one piece of state: whether the document has a file name, which decides if Save asks or
 * writes at once.
 */
#include "document/qf3_format.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/settings.h"
#include "shell/frm_file_properties.h"
#include "shell/frm_main.h"
#include "support/linked_file.h"
#include "support/scripted_dialogs.h"
#include "support/shows_literally.h"
#include "support/unexpected_questions.h"
#include "support/wait_until.h"
#include "support/when_modal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <utility>

namespace {

// A file that cannot be opened gives the same empty result as an empty one; callers compare with
// text that is not empty, so both fail there.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, not the calling
// test. The file is closed, and its bytes written out, when the QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A started main window whose questions and file dialogs are answered from scripts. A dialog
// that the script did not expect is cancelled and recorded, so no test ever waits.
struct App {
    // Held by pointer so that it can be made after the hooks are set and destroyed before they are
    // removed.
    std::unique_ptr<frmMain> window;
    std::vector<QString> messages;
    // Used from the front, one for each message box. Once it is empty every box gets OK, so plain
    // notices need no entry.
    std::deque<int> answers;
    std::vector<DialogRequest> dialogs;
    std::deque<QString> chosen; // "" cancels

    App() {
        SaveSetting("Registration", "YesOrNo", "0");
        // Set before the window exists, so that a message during start-up is caught as well. The
        // title is kept with the prompt because tests tell a "Bad Format" notice from the save
        // question by it.
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString& title) {
            messages.push_back(title + ": " + prompt);
            if (answers.empty())
                return int(vbOK);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        SetDialogAnswerer(ScriptedDialogs(dialogs, chosen));
        window = std::make_unique<frmMain>(std::make_unique<RecordingMidiProvider>(1));
        window->Form_Load({});
        // Set after Form_Load so that the question has a known wording, whatever text start-up put
        // there.
        window->strSaveChanges = "Save changes to";
    }
    ~App() {
        // The window goes first, while the hooks that refer to this object still answer for it.
        window.reset();
        SetMsgBoxAnswerer(nullptr);
        SetDialogAnswerer(nullptr);
    }
    ScoreDocument& doc() { return window->doc; }
};

// Puts a recognisable document into the window.
void Compose(ScoreDocument& doc) {
    // Tests look for this title and the fret at column 3, row 2 to see that a refused or cancelled
    // command left the document alone.
    doc.flTitle = "Mine";
    doc.NoteGrid.Set(3, 2, "5");
}

} // namespace

TEST(FileCommands, NewThenSaveWritesTheNewDocumentAndLaterSavesAreSilent) {
    QTemporaryDir dir;
    App app;
    const QString path = dir.filePath("first.qf3");
    // Answers New's question about saving the current document.
    app.answers = {vbNo};
    // New shows the properties window modally, so the handler that presses its button must be
    // waiting beforehand.
    WhenModal<frmFileProperties>([](frmFileProperties* w) { w->Command1_Click(); });
    app.window->mnuFileNew_Click();

    app.chosen = {dir.filePath("first")}; // the dialog adds the extension
    EXPECT_EQ(app.window->mnuFileSave_Click(), SaveResult::Saved);
    ASSERT_EQ(app.dialogs.size(), 1u);
    EXPECT_EQ(app.dialogs[0].kind, DialogKind::Save);
    EXPECT_EQ(app.dialogs[0].filter, QString("Quillfret Tablatures |*.qf3"));
    EXPECT_EQ(app.dialogs[0].defaultExt, QString("qf3"));
    // Read from the name with the extension, although the script answered "first".
    const QByteArray bytes = FileBytes(path);
    // Pins the line count and line endings of an untouched new document; any change to the layout
    // of the format shows up here.
    EXPECT_EQ(bytes.count("\r\n"), 436);
    EXPECT_TRUE(bytes.startsWith("Untitled\r\nAnonymous\r\n1\r\n 480 \r\n\r\nFalse\r\n"));

    app.doc().flTitle = "Second";
    EXPECT_EQ(app.window->mnuFileSave_Click(), SaveResult::Saved);
    // Still one dialog: the first save gave the document its name, and the changed title proves
    // that the second one really wrote.
    EXPECT_EQ(app.dialogs.size(), 1u);
    EXPECT_TRUE(FileBytes(path).startsWith("Second\r\n"));

    // Save As always asks, starting from the last name.
    app.chosen = {""};
    EXPECT_EQ(app.window->mnuSaveAs_Click(), SaveResult::Cancelled);
    ASSERT_EQ(app.dialogs.size(), 2u);
    EXPECT_EQ(app.dialogs[1].fileName, path);
}

TEST(FileCommands, OpenReadsTheFileAndTheFirstSaveAsksWithItsPath) {
    QTemporaryDir dir;
    const QString path = dir.filePath("song.qf3");
    {
        ScoreDocument source;
        source.ResetToNewDocument();
        source.flTitle = "Song";
        source.flNotes = "two\r\nlines";
        // A staff is two half staves of 16 columns, so column 40 needs the second staff, where it
        // is column 40 - 32 = 8.
        source.AppendStaff();
        source.NoteGrid.Set(40, 1, "12");
        source.TrackNames[0] = "Lead";
        ASSERT_TRUE(SaveQf3File(path.toStdString(), source).ok);
    }
    App app;
    app.answers = {vbNo};
    app.chosen = {path};
    app.window->mnuFileOpen_Click();
    // The first track's name is panel 1's own text, with no passing message drawn over it.
    EXPECT_EQ(app.window->StatusBar1Panel[0]->text(), "Lead " + app.doc().strClickToChange);
    // A temporary status message would cover the panel text without changing it, so checking the
    // panel alone is not enough.
    EXPECT_EQ(app.window->statusBar()->currentMessage(), QString());
    ASSERT_EQ(app.dialogs.size(), 1u);
    EXPECT_EQ(app.dialogs[0].kind, DialogKind::Open);
    EXPECT_EQ(app.messages.size(), 1u); // the save question only
    EXPECT_EQ(app.doc().flTitle, QString("Song"));
    EXPECT_EQ(app.doc().TotalStaves, 2);
    EXPECT_EQ(app.doc().NoteGrid.Get(40, 1), "12");
    EXPECT_EQ(app.window->windowTitle(), QString("Quillfret - Song by Anonymous"));
    // Opening does not make the path the save target, which is why the first save below asks.
    EXPECT_FALSE(app.doc().HasFileName);

    app.chosen = {path};
    EXPECT_EQ(app.window->mnuFileSave_Click(), SaveResult::Saved);
    ASSERT_EQ(app.dialogs.size(), 2u);
    // The dialog still starts from the opened path, so accepting it writes back to the same file.
    EXPECT_EQ(app.dialogs[1].fileName, path);
    // Opened and saved again: the same bytes.
    ScoreDocument again;
    // Builds the source document again and writes it to memory. Equal bytes show that opening and
    // saving neither lost nor added anything.
    again.ResetToNewDocument();
    again.flTitle = "Song";
    again.flNotes = "two\r\nlines";
    again.AppendStaff();
    again.NoteGrid.Set(40, 1, "12");
    again.TrackNames[0] = "Lead";
    QByteArray expected;
    ASSERT_TRUE(WriteQf3(again, &expected).ok);
    EXPECT_EQ(FileBytes(path), expected);
}

// A song kept behind a link (a synced folder, a set list): opened through the link, a note typed
// and saved, the file the link names holds the note and the link stays; so through a link to it.
TEST(FileCommands, SavingThroughALinkWritesTheFileItNames) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    const LinkedFile song(root / "links", root / "real", "song.qf3");
    App app;
    // Shown so that the drawing area can take the focus for the typed fret.
    app.window->show();
    // Each pass types a different fret, so the second cannot pass on the note left by the first.
    for (const auto& [name, fret] : {std::pair{song.link, Qt::Key_7}, {song.chain, Qt::Key_9}}) {
        SCOPED_TRACE(name.string());
        {
            ScoreDocument source;
            source.ResetToNewDocument();
            source.flTitle = "Song";
            // Rewrites the real file without a note before each pass.
            ASSERT_TRUE(SaveQf3File(song.file, source).ok);
        }
        const QString path = QString::fromStdString(name.string());
        app.answers = {vbNo};
        app.chosen = {path};
        app.window->mnuFileOpen_Click();
        ASSERT_EQ(app.doc().flTitle, QString("Song"));
        app.window->picDocument->setFocus();
        QTest::keyClick(app.window->picDocument, fret);
        // Needed in both passes, as each opening leaves the document without a save path and Save
        // asks again.
        app.chosen = {path};
        EXPECT_EQ(app.window->mnuFileSave_Click(), SaveResult::Saved);
        Qf3Content saved;
        // Read by the real file's own path: if saving had put a new file in place of the link, the
        // note would not be here.
        ASSERT_TRUE(ReadQf3File(song.file, &saved).ok);
        ScoreDocument back;
        back.ResetToNewDocument();
        ApplyQf3(std::move(saved), back);
        // After opening, typing starts at column 0, row 0, also in the second pass.
        EXPECT_EQ(back.NoteGrid.Get(0, 0), fret == Qt::Key_7 ? "7" : "9");
        // The right content is not enough; the links themselves must still be in place.
        song.ExpectLinksKept();
    }
}

TEST(FileCommands, AFileThatCannotBeReadKeepsTheDocumentAndItsOwnSavePath) {
    QTemporaryDir dir;
    const QString own = dir.filePath("own.qf3");
    const QString cut = dir.filePath("cut.qf3");
    // Ends in the middle of the notes, with no line after them.
    WriteFile(cut, "T\r\nA\r\n1\r\n 480 \r\nnotes cut he");
    const QString huge = dir.filePath("huge.qf3");
    WriteFile(huge, "T\r\nA\r\n1\r\n 480 \r\n\r\nFalse\r\n 5000 \r\n 1 \r\n 1 \r\n 60000 \r\n");
    const QString binary = dir.filePath("binary.qf3");
    // The length 7 is given because the data starts with a zero byte, which would otherwise end
    // the string at once. Repeated 300 times it makes 2100 bytes.
    WriteFile(binary, QByteArray("\x00\xFF\x13\x37\r\n\x01", 7).repeated(300));
    // A folder named like a song: the path exists but cannot be read as a file.
    QDir(dir.path()).mkdir("folder.qf3");

    App app;
    Compose(app.doc());
    app.chosen = {own};
    // Gives the document a save path of its own, which the failed openings below must not disturb.
    ASSERT_EQ(app.window->mnuFileSave_Click(), SaveResult::Saved);
    // Changed only in memory, so the last save can be told from this first one.
    app.doc().flAuthor = "changed since";

    for (const QString& name :
         {cut, huge, binary, dir.filePath("folder.qf3"), dir.filePath("missing.qf3")}) {
        app.messages.clear();
        app.answers = {vbNo};
        app.chosen = {name};
        app.window->mnuFileOpen_Click();
        // The save question takes the vbNo, and the format notice finds the queue empty and gets
        // OK.
        ASSERT_EQ(app.messages.size(), 2u) << name.toStdString();
        EXPECT_EQ(app.messages[1],
                  QString("Bad Format: Quillfret cannot open this file. The format is not "
                          "recognised."));
        EXPECT_EQ(app.doc().flTitle, QString("Mine"));
        EXPECT_EQ(app.doc().NoteGrid.Get(3, 2), "5");
    }
    const size_t asked = app.dialogs.size();
    EXPECT_EQ(app.window->mnuFileSave_Click(), SaveResult::Saved);
    // No new dialog, so the document kept its name through all five failures.
    EXPECT_EQ(app.dialogs.size(), asked);
    EXPECT_TRUE(FileBytes(own).startsWith("Mine\r\nchanged since\r\n"));
    // The save went to the document's own file and not to the last name tried or any refused one;
    // the cut file still has its bytes.
    EXPECT_TRUE(FileBytes(cut).startsWith("T\r\nA\r\n1\r\n 480 \r\nnotes cut he"));
}

TEST(FileCommands, TheSaveQuestionGoesOnOnlyAfterNoOrASave) {
    QTemporaryDir dir;
    // One way through the save question. goesOn tells whether the open dialog must follow.
    struct Case {
        const char* what;
        int answer;
        QString chosen; // the save dialog's answer after Yes
        bool goesOn;
    } cases[] = {
        {"Cancel", vbCancel, {}, false},
        {"Yes, then Cancel in the dialog", vbYes, "", false},
        {"Yes, then a failed save", vbYes, dir.filePath("no folder/x.qf3"), false},
        {"Yes, then a save", vbYes, dir.filePath("kept.qf3"), true},
        {"No", vbNo, {}, true},
    };
    for (const Case& c : cases) {
        // A new window for each case, since a successful save would leave a file name behind for
        // the next one.
        App app;
        Compose(app.doc());
        app.answers = {c.answer};
        // Only Yes leads to a save dialog. In the other cases an extra entry would be taken by the
        // open dialog instead.
        if (c.answer == vbYes)
            app.chosen = {c.chosen};
        // For "Yes, then a save" the queue is now kept.qf3 and "": the save dialog takes the first
        // and the open dialog is cancelled by the second.
        app.chosen.push_back(""); // the open dialog, when reached
        app.window->mnuFileOpen_Click();
        EXPECT_EQ(app.messages.front(), QString("Quillfret for Windows: Save changes to Mine?"))
            << c.what;
        // The last dialog decides: after Yes and Cancel it is the save dialog, and after Cancel
        // alone there is none.
        const bool opened = !app.dialogs.empty() && app.dialogs.back().kind == DialogKind::Open;
        EXPECT_EQ(opened, c.goesOn) << c.what;
        // Holds in every case, because the open dialog is either not reached or cancelled.
        EXPECT_EQ(app.doc().flTitle, QString("Mine")) << c.what;
        if (QString(c.what).contains("failed")) {
            ASSERT_EQ(app.messages.size(), 2u);
            // The folder does not exist, so the save fails. The message must name the path, and
            // the document must not take that path as its own.
            EXPECT_TRUE(app.messages[1].contains("no folder/x.qf3"))
                << app.messages[1].toStdString();
            EXPECT_FALSE(app.doc().HasFileName);
        }
    }
}

// A title is the user's or a file's text: in the real question, as New meets it, markup in the
// title neither draws nor loads anything, and the question comes up at once.
TEST(FileCommands, TheSaveQuestionShowsAMarkupTitleAsItsCharacters) {
    for (const QString& title : {QString("<b>x</b>"), QString("<img src=\"/dev/zero\">")}) {
        App app;
        // Both the scripted answerer and the fallback are cleared, as the test needs the real
        // QMessageBox on the screen.
        SetMsgBoxAnswerer(nullptr);
        SetMsgBoxFallback(nullptr);
        app.doc().flTitle = title;
        app.window->show();
        app.window->activateWindow();
        ASSERT_TRUE(WaitActive(app.window.get()));
        ShownBox box;
        // Set up before Ctrl+N, which returns only when the box has closed. The box is recorded
        // while it is open, then Escape answers Cancel.
        RecordNextMessageBox(&box,
                             [](QMessageBox* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        QTest::keyClick(app.window.get(), Qt::Key_N, Qt::ControlModifier);
        FailUnexpectedQuestions();
        EXPECT_EQ(box.text, "Save changes to " + title + "?");
        // Qt's default format guesses from the text and would treat these titles as rich text.
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_TRUE(box.literal) << title.toStdString();
        EXPECT_EQ(app.doc().flTitle, title); // Cancel kept the document
    }
}

TEST(FileCommands, CommandLineFormsOpenTheDocumentOrReportBadFormat) {
    QTemporaryDir dir;
    // The blank in the name catches code that splits the command line at blanks.
    const QString path = dir.filePath("with blank.qf3");
    ScoreDocument source;
    source.ResetToNewDocument();
    source.flTitle = "From the command line";
    ASSERT_TRUE(SaveQf3File(path.toStdString(), source).ok);
    // A path is accepted with or without quotes, but text after the closing quote spoils it, as
    // does a file that does not exist.
    struct Case {
        QString line;
        bool opens;
    } cases[] = {
        {"\"" + path + "\"", true},
        {path, true},
        {"\"" + path + "\" extra", false},
        {dir.filePath("missing.qf3"), false},
    };
    for (const Case& c : cases) {
        SaveSetting("Registration", "YesOrNo", "0");
        std::vector<QString> messages;
        // App is not used here because it always starts with an empty command line. This hook
        // refers to messages, which lives for one pass only, and so it is removed at the end of
        // the pass.
        SetMsgBoxAnswerer([&](const QString& prompt, int, const QString& title) {
            messages.push_back(title + ": " + prompt);
            return int(vbOK);
        });
        frmMain window(std::make_unique<RecordingMidiProvider>(1));
        window.Form_Load(c.line);
        // A refused command line leaves the new document with its default title, plus one message.
        EXPECT_EQ(window.doc.flTitle, c.opens ? QString("From the command line") : "Untitled")
            << c.line.toStdString();
        EXPECT_EQ(messages.size(), c.opens ? 0u : 1u) << c.line.toStdString();
        if (c.opens) {
            // The stored name has no quotes, whichever form was given.
            EXPECT_EQ(window.DocumentFileName, path);
        }
        SetMsgBoxAnswerer(nullptr);
    }
}
