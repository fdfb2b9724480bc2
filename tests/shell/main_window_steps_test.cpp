// What a user meets in the first hour of the main window, driven through its controls: the track
// properties with the tuning manager and the patch selector, the add-track image, the cursor box
// after a new document, the right press in the margins and the two export windows.
#include "document/frm_instrument_selector.h"
#include "document/frm_track_properties.h"
#include "document/qf3_format.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "shell/frm_export_windows.h"
#include "shell/frm_file_properties.h"
#include "shell/frm_main.h"
#include "shown_main.h"
#include "support/scripted_dialogs.h"
#include "support/timed_midi.h"
#include "support/wait_until.h"
#include "support/when_modal.h"
#include "tools/scales/frm_tuning_manager.h"
#include "view/overlays.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>

namespace {
// Milliseconds of the steady clock, the time stamp of every message the window sends.
struct SteadyMs {
    long long Now() const {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

class MainWindowStepsTest : public ShownMainTest {
protected:
    MainWindowStepsTest() : ShownMainTest(std::make_unique<TimedRecorder<SteadyMs>>(clock)) {
        midi = static_cast<TimedRecorder<SteadyMs>*>(&main->Midi().Provider());
        QFile names(dir.filePath("genmidi.txt"));
        names.open(QIODevice::WriteOnly);
        for (int i = 0; i < 128; ++i)
            names.write("Program " + QByteArray::number(i) + "\r\n");
        names.close();
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString&) {
            questions.push_back(prompt);
            return int(vbNo);
        });
        SetDialogAnswerer(ScriptedDialogs(requests, chosen));
    }
    ~MainWindowStepsTest() override {
        main.reset();
        SetMsgBoxAnswerer(nullptr);
        SetDialogAnswerer(nullptr);
    }
    // A click on the menu item.
    void Choose(const char* item) { main->Menus.Item(item)->trigger(); }
    void Key(Qt::Key key) { QTest::keyClick(main->picDocument, key); }
    // Messages sent from position `from` of the log on.
    std::vector<MidiMessage> SentSince(std::size_t from) const {
        const auto all = midi->Messages();
        return {all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end()};
    }
    static int Count(const std::vector<MidiMessage>& sent, MidiMessage m) {
        return int(std::count(sent.begin(), sent.end(), m));
    }
    // The times of the first note-on from log position `from` on and of the switch-off after
    // it; -1 for what has not come.
    std::pair<long long, long long> Sounded(std::size_t from) const {
        long long on = -1, off = -1;
        for (std::size_t i = from; i < midi->log.size() && off < 0; ++i) {
            const TimedMessage& m = midi->log[i];
            if (on < 0 && m.message.status == 0x90 && m.message.data2 > 0)
                on = m.ms;
            else if (on >= 0 && m.message == MidiMessage{0xB0, 123, 0})
                off = m.ms;
        }
        return {on, off};
    }

    static constexpr SteadyMs clock{};
    TimedRecorder<SteadyMs>* midi = nullptr;
    std::vector<QString> questions;
    std::deque<QString> chosen; // "" is Cancel
    std::vector<DialogRequest> requests;
};

TEST_F(MainWindowStepsTest, TuningChangeOpensTheTuningManagerOverTheTrackProperties) {
    const std::filesystem::path tunings = InProgramFolder("Tunings");
    ASSERT_FALSE(std::filesystem::exists(tunings));
    bool managerOverProperties = false, folderAtOpening = false;
    int loadsAtOpening = 0;
    QString before, after;
    WhenModal<frmTrackProperties>([&](frmTrackProperties* properties) {
        // Filling the tuning label read the tuning manager's lists: it was made, hidden.
        loadsAtOpening = Count(SentSince(0), {0xCE, 24, 0});
        folderAtOpening = std::filesystem::is_directory(tunings);
        before = properties->lblTuning->text();
        WhenModal<frmTuningManager>([&](frmTuningManager* manager) {
            managerOverProperties = manager->parentWidget() == properties;
            QLineEdit* low = manager->stringBoxes[0]->lineEdit();
            low->setFocus();
            low->selectAll();
            QTest::keyClicks(low, "-D"); // the low string a tone down
            QTest::mouseClick(manager->Command3, Qt::LeftButton);
        });
        QTest::mouseClick(properties->Command1, Qt::LeftButton);
        after = properties->lblTuning->text();
        QTest::mouseClick(properties->Command3, Qt::LeftButton);
    });
    Choose("mnuTrackProps");

    EXPECT_EQ(loadsAtOpening, 1); // the tuning manager's load: program 24 on channel 14
    EXPECT_TRUE(folderAtOpening);
    EXPECT_EQ(Count(SentSince(0), {0xCE, 24, 0}), 1); // the window shown is the one made
    EXPECT_TRUE(managerOverProperties);
    EXPECT_EQ(before, "E A D G B E");
    EXPECT_NE(after, before);
    EXPECT_EQ(after, "-D A D G B E");
    EXPECT_EQ(main->doc.TrackTuning.Get(5), 11); // the lowest string
    EXPECT_EQ(main->doc.TrackTuning.Get(4), 13);
    EXPECT_EQ(main->LoadedWindow("frmTuningManager"), nullptr); // Assign closed it
}

TEST_F(MainWindowStepsTest, PatchSelectorIsFilledAfreshAfterATrackSwitch) {
    std::size_t sampleAt = 0;
    int selectedAtSecondOpening = -2;
    WhenModal<frmTrackProperties>([&](frmTrackProperties* properties) {
        WhenModal<frmInstrumentSelector>([&](frmInstrumentSelector* selector) {
            QListWidget* list = selector->lst_InstrumentWidget;
            // The list lays its items out once it is shown.
            const auto cell = [list] { return list->visualItemRect(list->item(30)); };
            EXPECT_TRUE(WaitUntil([&] { return !cell().isEmpty(); }));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell().center());
            sampleAt = midi->log.size();
            QTest::mouseClick(selector->Command1, Qt::LeftButton);
            EXPECT_TRUE(WaitUntil([&] { return Sounded(sampleAt).second >= 0; }));
            QTest::mouseClick(selector->Command2, Qt::LeftButton);
        });
        QTest::mouseClick(properties->Command2, Qt::LeftButton);
        QTest::mouseClick(properties->Command3, Qt::LeftButton);
    });
    Choose("mnuTrackProps");
    EXPECT_EQ(main->doc.TrackInstruments.value(0), "30");
    // The sample note sounds for 2000 ms from its note-on to the switch-off after it. The
    // upper bound stays loose, since a busy machine holds the event loop up by hundreds of
    // milliseconds; the stopper's interval is checked exactly with the selector alone.
    const auto [on, off] = Sounded(sampleAt);
    ASSERT_GE(on, 0);
    ASSERT_GE(off, 0);
    EXPECT_GE(off - on, 1995);
    EXPECT_LE(off - on, 3000);
    // Done switched to the track again, which unloads the selector.
    EXPECT_EQ(main->LoadedWindow("frmInstrumentSelector"), nullptr);

    // A new document, a new opening: nothing of the old selection shows.
    main->MakeNewDocument();
    WhenModal<frmTrackProperties>([&](frmTrackProperties* properties) {
        WhenModal<frmInstrumentSelector>([&](frmInstrumentSelector* selector) {
            selectedAtSecondOpening = selector->lst_Instrument.ListIndex();
            selector->close();
        });
        QTest::mouseClick(properties->Command2, Qt::LeftButton);
        QTest::mouseClick(properties->Command3, Qt::LeftButton);
    });
    Choose("mnuTrackProps");
    EXPECT_EQ(selectedAtSecondOpening, -1);
}

TEST_F(MainWindowStepsTest, AddTrackImageAddsATrackAlsoDuringPlayback) {
    QWidget* client = main->centralWidget();
    ASSERT_NE(main->AddTrack, nullptr);
    // The image lies under the view: a press on its place is the view's and asks nothing.
    const QPoint inImage = QPoint(184 + 8, 352 + 8 - kToolbarHeight);
    ASSERT_EQ(client->childAt(inImage), main->picDocument);
    for (int staff = 1; staff < 5; ++staff)
        main->doc.AppendStaff();
    main->refreshdrawing();
    const QRect cursorBefore = main->nCursor;
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, client->mapTo(main.get(), inImage));
    EXPECT_EQ(main->doc.TotalTracks, 1);
    EXPECT_TRUE(questions.empty());
    EXPECT_NE(main->nCursor, cursorBefore); // the cell under the press took the cursor

    QTest::mouseClick(main->AddTrack, Qt::LeftButton);
    EXPECT_EQ(main->doc.TotalTracks, 2);
    EXPECT_EQ(main->doc.CurrentTrack, 2);
    ASSERT_EQ(questions.size(), 1u); // percussion? No

    Choose("mnuSoundPlayAll");
    ASSERT_TRUE(main->PlaybackRunning());
    ASSERT_FALSE(main->Menus.Menu("mnuTrack")->menuAction()->isEnabled());
    EXPECT_TRUE(main->AddTrack->isEnabled());
    const std::size_t from = midi->log.size();
    QTest::mouseClick(main->AddTrack, Qt::LeftButton);
    EXPECT_EQ(main->doc.TotalTracks, 3);
    EXPECT_EQ(main->doc.CurrentTrack, 3);
    EXPECT_EQ(Count(SentSince(from), {0xC0, 24, 0}), 1); // the new track's program, once
    Choose("mnuPlaybackStop");
    EXPECT_FALSE(main->PlaybackRunning());
}

// Every command that replaces the document leaves the box on the cursor: staff 1, string 0.
TEST_F(MainWindowStepsTest, CursorBoxStandsOnTheCursorAfterANewDocument) {
    const QString qf3 = dir.filePath("song.qf3");
    ASSERT_TRUE(SaveQf3File(std::filesystem::path(qf3.toStdString()), main->doc).ok);
    QByteArray qfx = "025300    1121212121212";
    for (int i = 0; i < 192; ++i)
        qfx += "  |";
    qfx += "~ 3Ann 4Song";
    QFile file(dir.filePath("old.qfx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("  \"" + qfx + "\"\r\n");
    file.close();

    const struct {
        const char* item;
        QString chosen;
    } paths[] = {{"mnuFileNew", {}}, {"mnuFileOpen", qf3}, {"mnuImportQF211", file.fileName()}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.item);
        main->picDocument->setFocus();
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
            Key(k);
        ASSERT_EQ(main->doc.StringNumber, 3);
        ASSERT_NE(main->nCursorShape->geometry().topLeft(), QPoint(22, 25));
        if (!path.chosen.isEmpty())
            chosen = {path.chosen};
        else
            WhenModal<frmFileProperties>([](frmFileProperties* w) { w->close(); });
        Choose(path.item);
        EXPECT_EQ(main->doc.StringNumber, 0);
        EXPECT_EQ(main->doc.CurrentNoteNumber, 0);
        EXPECT_EQ(main->nCursorShape->geometry(), QRect(22, 25, 13, 10));
        main->picDocument->setFocus();
        Key(Qt::Key_7);
        EXPECT_EQ(main->doc.NoteGrid.Get(0, 0), "7");
        EXPECT_EQ(main->nCursorShape->geometry().topLeft(), QPoint(22, 25));
    }
}

TEST_F(MainWindowStepsTest, RightPressInTheMarginsDoesNothing) {
    const int hs = main->HorizontalSpacing;
    const struct {
        QPoint at;
        bool opens;
    } presses[] = {{{21, 60}, false}, {{22 + 3 * hs, 24}, false}, {{22 + 3 * hs + 2, 56}, true}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.at.x() * 1000 + press.at.y());
        main->picNoteSelector->hide();
        main->nCursor.moveTo(22, 25);
        main->doc.CurrentNoteNumber = 0;
        main->doc.StringNumber = 0;
        main->refreshdrawing();
        QTest::mousePress(main->picDocument, Qt::RightButton, {}, press.at);
        QTest::mouseRelease(main->picDocument, Qt::RightButton, {}, press.at);
        EXPECT_EQ(main->picNoteSelector->isVisible(), press.opens);
        EXPECT_EQ(main->doc.CurrentNoteNumber, press.opens ? 3 : 0);
        EXPECT_EQ(main->doc.StringNumber, press.opens ? 3 : 0);
    }
}

TEST_F(MainWindowStepsTest, TextExportLeavesTheLinesThemselvesInTempTxt) {
    QString shown;
    WhenModal<frmExport>([&](frmExport* w) {
        shown = w->txtfile->toPlainText();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
    });
    Choose("mnuExportText");
    QFile temp(dir.filePath("temp.txt"));
    ASSERT_TRUE(temp.open(QIODevice::ReadOnly));
    const QByteArray bytes = temp.readAll();
    // The box gives every line one blank more; the file has the lines, each ended by CR LF.
    QStringList lines = shown.split('\n');
    ASSERT_EQ(lines.takeLast(), "");
    QByteArray expected;
    for (const QString& line : lines) {
        ASSERT_TRUE(line.endsWith(' '));
        expected += line.chopped(1).toLatin1() + "\r\n";
    }
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(bytes.startsWith("Untitled by Anonymous - Created with Quillfret 3 ("));
    EXPECT_EQ(lines.size(), 7 + 2 * 8);
}

// A value out of range (an import checks none) reads in the export's header as the track
// properties show it.
TEST_F(MainWindowStepsTest, TheTextExportHeaderSaysWhatTheTrackPropertiesShow) {
    struct Case {
        int lowString;
        const char* instrument;
        QString tuning, patch;
    };
    for (const Case& c :
         {Case{30, "200", "? A D G B E", "200"}, Case{11, "30", "-D A D G B E", "Program 30"}}) {
        main->doc.TrackTuning.Set(5, c.lowString);
        main->doc.TrackInstruments[0] = c.instrument;
        QString tuning, patch, shown;
        WhenModal<frmTrackProperties>([&](frmTrackProperties* properties) {
            tuning = properties->lblTuning->text();
            patch = properties->lblPatchDisplay->text();
            QTest::mouseClick(properties->Command3, Qt::LeftButton);
        });
        Choose("mnuTrackProps");
        WhenModal<frmExport>([&](frmExport* w) {
            shown = w->txtfile->toPlainText();
            QTest::mouseClick(w->Command2, Qt::LeftButton);
        });
        Choose("mnuExportText");
        EXPECT_EQ(tuning, c.tuning);
        EXPECT_EQ(patch, c.patch);
        EXPECT_TRUE(shown.contains("\nTuning: " + tuning + " \n")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("\nInstrument: " + patch + " \n")) << shown.toStdString();
    }
}

TEST_F(MainWindowStepsTest, MidiExportWindowKeepsTheDialogsLastFileName) {
    const QString first = dir.filePath("first.mid");
    std::vector<QString> labels;
    const auto opening = [&](std::function<void(frmMIDIExport*)> choices) {
        WhenModal<frmMIDIExport>([&, choices](frmMIDIExport* w) {
            labels.push_back(w->Label1->text());
            choices(w);
            QTest::mouseClick(w->Command3, Qt::LeftButton);
        });
        Choose("mnuExportMidiFile");
    };
    QString title, caption, button;
    opening([&](frmMIDIExport* w) {
        title = w->lblTitle->text();
        caption = w->windowTitle();
        button = w->Command1->text();
        chosen = {first, ""};
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        labels.push_back(w->Label1->text());
        QTest::mouseClick(w->Command1, Qt::LeftButton); // cancelled
        labels.push_back(w->Label1->text());
    });
    opening([&](frmMIDIExport* w) {
        chosen = {""};
        QTest::mouseClick(w->Command1, Qt::LeftButton);
    });
    EXPECT_EQ(caption, "MIDI File Exportation");
    EXPECT_EQ(button, "Choose File...");
    EXPECT_EQ(title, " Untitled  Anonymous...");
    const QString placeholder = "(Please specify a filename)";
    EXPECT_EQ(labels, std::vector<QString>({placeholder, first, placeholder, placeholder}));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].fileName, "");
    EXPECT_EQ(requests[1].fileName, first);
    EXPECT_EQ(requests[2].fileName, first); // the next opening's dialog still has it
}
} // namespace
