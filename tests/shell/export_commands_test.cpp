/*
 * Drives the MIDI export window, the text export and print path, and a file import through their
 * real widgets and click handlers, then checks the files, messages and on-screen state that
 * result. Message boxes and file dialogs are answered from a script, so a test loads the next file
 * name, triggers the command, and reads back what was asked. Export window and print dialog are
 * modal and block the caller, so their handlers are registered before the key press or click that
 * opens them. The scripted answers sit in global hooks, which have to outlast the windows that use
 * them.
 */
#include "document/score_model.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "shell/frm_export_windows.h"
#include "shell/frm_main.h"
#include "sound/midi_output.h"
#include "support/linked_file.h"
#include "support/list_events.h"
#include "support/pdf_pages.h"
#include "support/scripted_dialogs.h"

#include "shown_main.h"
#include "support/wait_until.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace {

// Installs both hooks for the lifetime of one test. The message hook captures this, so the object
// must stay where it was built, and it is declared ahead of any window so that it is destroyed
// after them.
struct Answers {
    std::vector<QString> messages;
    std::deque<QString> chosen; // "" is Cancel
    std::vector<DialogRequest> dialogs;
    Answers() {
        // Each prompt is recorded and answered with OK; buttons and title are ignored.
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString&) {
            messages.push_back(prompt);
            return int(vbOK);
        });
        // Tests fill chosen after construction and read dialogs later, so the script has to work
        // on these two members themselves, not on copies.
        SetDialogAnswerer(ScriptedDialogs(dialogs, chosen));
    }
    ~Answers() {
        SetMsgBoxAnswerer(nullptr);
        SetDialogAnswerer(nullptr);
    }
};

// Row number and track number agree: the reset document already has track 0, so T3 sits at row 3.
// Adding T1 to T15 gives 16 tracks, one more than the queue accepts.
TEST(MidiExportWindow, QueueAndExportMessagesWriteNothing) {
    Answers answers;
    ScoreDocument doc;
    doc.ResetToNewDocument();
    for (int i = 1; i < 16; ++i)
        doc.TrackNames << QString("T%1").arg(i);
    QString dialogName;
    frmMIDIExport w(doc, dialogName, nullptr);
    EXPECT_EQ(w.lstTracks->item(3)->text(), "3 - T3");

    w.Command7_Click(); // nothing queued: nothing happens
    w.Command6_Click(); // none selected: the first track
    EXPECT_EQ(w.Queue(), QStringList{"0"});
    // Queueing a track moves the selection to the next row, which the loop of 14 clicks below
    // depends on.
    EXPECT_EQ(w.lstTracks->currentRow(), 1);
    // Going back to row 0 offers a track that is already queued; it must be refused with a
    // message, not added twice.
    w.lstTracks->setCurrentRow(0);
    w.Command6_Click();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages.back(), "This track is already in the Exportation Queue.");
    // Starting at row 1, the 14 clicks queue tracks 1 to 14, and with track 0 that makes 15.
    w.lstTracks->setCurrentRow(1);
    for (int i = 0; i < 14; ++i)
        w.Command6_Click();
    EXPECT_EQ(w.Queue().size(), 15);
    // The selection has now reached row 15, a track not yet queued, so the limit is what refuses
    // it and not the duplicate check.
    w.Command6_Click();
    EXPECT_EQ(answers.messages.back(), "No more than 15 tracks may be exported to a MIDI File.");
    EXPECT_EQ(w.Queue().size(), 15);

    w.lsttoUse->setCurrentRow(-1);
    w.Command7_Click(); // nothing selected: the first entry goes
    // Track 0 was at the front, so removing it leaves "1" first.
    EXPECT_EQ(w.Queue().first(), "1");

    answers.chosen = {""}; // cancelled: still no file
    w.Command1_Click();
    EXPECT_EQ(w.Label1->text(), w.Placeholder);
    w.Command2_Click();
    EXPECT_EQ(answers.messages.back(), w.NoFileText);
    // Duplicate, limit and no file make three, so none of the other clicks raised a message.
    EXPECT_EQ(answers.messages.size(), 3u);
}

TEST(MidiExportWindow, EnterExportsAndTabbingChoosesNoTrack) {
    Answers answers;
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.TrackNames << "T1"
                   << "T2";
    QString dialogName;
    frmMIDIExport w(doc, dialogName, nullptr);
    w.show();
    w.activateWindow();
    // Lets the show and activation events arrive before the focus is read.
    QApplication::processEvents();
    // Ten tries bound the search: a broken tab order fails the assertion below instead of looping
    // for ever. While nothing has the focus, the key goes to the window itself.
    for (int i = 0; i < 10 && QApplication::focusWidget() != w.lstTracks; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                        Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.lstTracks);
    // Qt can make a row current when a list takes the focus without selecting it, so the selection
    // is what counts here.
    EXPECT_TRUE(w.lstTracks->selectedItems().isEmpty());

    // Enter is Export's, not the file chooser's.
    QTest::keyClick(w.lstTracks, Qt::Key_Return);
    EXPECT_TRUE(answers.dialogs.empty());
    // The queue is still empty too, yet the one message is about the file.
    EXPECT_EQ(answers.messages, std::vector<QString>{w.NoFileText});

    // Row 2 is T2, after the reset document's own track and T1. The queue holds track numbers as
    // text.
    ClickListItem(w.lstTracks, 2);
    QTest::mouseClick(w.Command6, Qt::LeftButton);
    EXPECT_EQ(w.Queue(), QStringList{"2"});
}

TEST(MidiExportWindow, ExportWritesTheChosenFile) {
    Answers answers;
    QTemporaryDir dir;
    ScoreDocument doc;
    doc.ResetToNewDocument();
    QString dialogName;
    frmMIDIExport w(doc, dialogName, nullptr);
    // With nothing selected this queues the first track, so the export has something to write.
    w.Command6_Click();
    // The script must hold the name before Command1 opens the dialog that takes it.
    answers.chosen = {dir.filePath("song.mid")};
    w.Command1_Click();
    w.Command2_Click();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages.back(), w.DoneText);
    QFile file(dir.filePath("song.mid"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A standard MIDI file begins with the chunk name MThd, which tells a real export from an
    // empty or partial file.
    EXPECT_TRUE(file.readAll().startsWith("MThd"));
}

// A file chosen through a link, or a link to a link: the file it names takes the export.
TEST(MidiExportWindow, ExportThroughALinkWritesTheFileItNames) {
    Answers answers;
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    const LinkedFile song(root / "links", root / "real", "song.mid");
    ScoreDocument doc;
    doc.ResetToNewDocument();
    for (const auto& chosen : {song.link, song.chain}) {
        SCOPED_TRACE(chosen.string());
        // Puts the old content back for each pass, so the second cannot succeed on what the first
        // wrote. The temporary stream closes at the end of the statement, before the export opens
        // the file.
        std::ofstream(song.file) << "old";
        QString dialogName;
        frmMIDIExport w(doc, dialogName, nullptr);
        w.Command6_Click();
        answers.chosen = {QString::fromStdString(chosen.string())};
        w.Command1_Click();
        w.Command2_Click();
        EXPECT_EQ(answers.messages.back(), w.DoneText);
        // Read from the real file: had the export replaced the link with a new file, this would
        // still be "old".
        EXPECT_TRUE(song.Content().starts_with("MThd"));
        song.ExpectLinksKept();
    }
}

// With no printer installed, Print still opens Qt's print dialog, whose print-to-file output
// holds the exported tablature.
struct PrintTest : ShownMainTest {};

// A track of three pages, each half staff with an open repeat (so that its repeat line shows) and
// a fret of its own, printed as exported and after lines were typed above the header: each half
// staff prints whole on one page.
TEST_F(PrintTest, PrintingToAPdfFileKeepsEveryHalfStaffOnOnePage) {
    ScoreDocument& doc = main->doc;
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(doc.AppendStaff());
    // A half staff is 16 columns wide. For h = 7 the repeat goes to column 112 and fret "7" to
    // column 113, row 7 % 6 = 1. Frets repeat only after 30 half staves, which lets the printed
    // blocks be told apart.
    for (int h = 0; h < 2 * doc.TotalStaves; ++h) {
        doc.BarMarks.Set(h * 16, "r");
        doc.NoteGrid.Set(h * 16 + 1, h % 6, std::to_string(h % 30));
    }
    main->refreshdrawing();
    // Three extra lines shift every half staff down the page, so the page breaks fall in other
    // places than in the plain export.
    for (const int typed : {0, 3}) {
        SCOPED_TRACE(typed);
        const QString pdf = dir.filePath(QString("printed tab %1.pdf").arg(typed));
        QString printedText;
        bool dialogCame = false;
        // The window is active before the wait for the export window starts, so a slow
        // activation cannot use up that wait.
        main->activateWindow();
        ASSERT_TRUE(WaitActive(main.get()));
        // Registered before Shift+F1 is sent, because that key press returns only once the export
        // window has closed.
        WhenModal<frmExport>([&](frmExport* w) {
            QPlainTextEdit* box = w->txtfile;
            box->setFocus();
            // Ctrl+Home puts the cursor before the header, so the typed lines land above it.
            QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < typed; ++i) {
                QTest::keyClicks(box, QString("Note %1").arg(i));
                QTest::keyClick(box, Qt::Key_Return);
            }
            // Copied while the window is open; the comparison with the PDF happens after it has
            // gone.
            printedText = box->toPlainText();
            // The print dialog blocks in turn, so its handler is registered before Command3 is
            // clicked.
            WhenModal<QPrintDialog>([&](QPrintDialog* d) {
                dialogCame = true;
                auto* file = d->findChild<QLineEdit*>("filename");
                // A failed ASSERT inside the lambda leaves only the lambda; the test body then
                // continues after the key press.
                ASSERT_NE(file, nullptr);
                ASSERT_TRUE(file->isEnabled()) << "print to file is not chosen";
                file->setFocus();
                // Selects the suggested name so that the typed path replaces it.
                QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(file, pdf);
                QTest::keyClick(file, Qt::Key_Return);
            });
            QTest::mouseClick(w->Command3, Qt::LeftButton);
            // Closes the export window, which lets the key press below return.
            QTest::mouseClick(w->Command2, Qt::LeftButton);
        });
        QTest::keyClick(main.get(), Qt::Key_F1, Qt::ShiftModifier);
        ASSERT_TRUE(dialogCame);

        // The typed lines, the header's seven, then eight lines for each half staff.
        const QStringList lines = printedText.split('\n');
        const int header = typed + 7;
        // The text ends in a newline, so split() yields one empty string more. With 12 staves and
        // nothing typed that is 7 + 8 * 24 + 1 = 200.
        ASSERT_EQ(lines.size(), header + 8 * 2 * doc.TotalStaves + 1);
        // Block 0 is the header with the typed lines, so it too must stay on one page. The loop
        // stops before the empty last string, as no eight lines remain there.
        QList<QStringList> blocks = {lines.mid(0, header)};
        for (int at = header; at + 8 <= lines.size(); at += 8)
            blocks << lines.mid(at, 8);
        // Fret 0 was set in row 0 of the first half staff. Finding it here proves that the header
        // length is right and the blocks are cut at the proper lines.
        ASSERT_TRUE(blocks[1][0].startsWith("|-------0---")) << blocks[1][0].toStdString();
        const QList<QStringList> pages = PdfPages(pdf);
        // Without several pages there would be no break that could split a half staff.
        EXPECT_GE(pages.size(), 3);
        const std::vector<PageSpan> spans = BlockPages(blocks, pages);
        ASSERT_EQ(spans.size(), size_t(blocks.size()));
        for (size_t b = 0; b < spans.size(); ++b)
            EXPECT_EQ(spans[b].first, spans[b].last) << "block " << b << " is split";
    }
}

// A half staff is six lines of 96 characters: the text box shows each whole, its last characters
// drawn inside the box's right edge, with nothing to scroll sideways.
TEST_F(PrintTest, TheTextBoxShowsAWholeTablatureLine) {
    main->doc.NoteGrid.Set(15, 0, "12"); // the last column of the first half staff
    main->refreshdrawing();
    QString line;
    // Starting at -1, scrollable cannot pass for the expected 0 if the window never gets exposed.
    int scrollable = -1, viewWidth = 0, lastEnd = 0;
    QRect last;
    QImage shot;
    main->activateWindow();
    ASSERT_TRUE(WaitActive(main.get()));
    WhenModal<frmExport>([&](frmExport* w) {
        if (WaitExposed(w)) {
            QPlainTextEdit* box = w->txtfile;
            // Looks for the line holding the fret set above; past the last line the block becomes
            // invalid and the search ends.
            QTextBlock block = box->document()->begin();
            while (block.isValid() && !block.text().contains("-12-"))
                block = block.next();
            if (block.isValid()) {
                line = block.text();
                QTextCursor at(block);
                // Position 95 lies before the 96th character and position 96 after it, so the two
                // cursor rectangles give that character's left and right edges in viewport
                // coordinates.
                at.setPosition(block.position() + 95);
                last = box->cursorRect(at);
                at.setPosition(block.position() + 96);
                lastEnd = box->cursorRect(at).x();
            }
            scrollable = box->horizontalScrollBar()->maximum();
            viewWidth = box->viewport()->width();
            shot = box->viewport()->grab().toImage();
        }
        // Clicked whether or not the window was exposed, since the key press below returns only
        // after it closes.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
    });
    QTest::keyClick(main.get(), Qt::Key_F1, Qt::ShiftModifier);

    // Stops here if the line was not found, before the empty rectangle and image are used.
    ASSERT_EQ(line.trimmed().size(), 96) << line.toStdString();
    EXPECT_EQ(scrollable, 0);
    EXPECT_LE(lastEnd, viewWidth);
    // Counts the dark pixels between the two edges. A width check alone would pass for a character
    // that is laid out but not painted.
    int ink = 0;
    for (int y = last.top(); y <= last.bottom(); ++y)
        for (int x = last.x(); x < lastEnd; ++x)
            ink += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(ink, 0) << "the last character is not drawn";
}

TEST(ImportCommand, CancelAndBadFilesLeaveTheDocument) {
    SaveSetting("Registration", "YesOrNo", "0");
    Answers answers;
    QTemporaryDir dir;
    frmMain window(std::make_unique<RecordingMidiProvider>(1));
    window.Form_Load({});
    // A lone fret serves as the marker: an import that cleared or replaced the document would lose
    // it.
    window.doc.NoteGrid.Set(3, 2, "5");

    answers.chosen = {""};
    window.mnuImportQF211_Click();
    EXPECT_EQ(window.doc.NoteGrid.Get(3, 2), "5");
    EXPECT_TRUE(answers.messages.empty());

    const QString bad = dir.filePath("bad.qfx");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"024480    1121212121212x |\"");
    // Closing writes out the buffered bytes before the import opens the file.
    f.close();
    answers.chosen = {bad};
    window.mnuImportQF211_Click();
    EXPECT_EQ(window.doc.NoteGrid.Get(3, 2), "5");
    // The cancelled import raised no message, so this one belongs to the bad file.
    EXPECT_EQ(answers.messages.size(), 1u);
}

} // namespace
