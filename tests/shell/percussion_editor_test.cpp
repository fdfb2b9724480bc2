// The percussion editor and the double clicks of the view and the fretboard, on the real main
// window.
#include "document/qf3_format.h"
#include "editor/frm_percussion.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "shell/frm_file_properties.h"
#include "shell/frm_main.h"
#include "shown_main.h"
#include "support/double_click.h"
#include "support/scripted_dialogs.h"
#include "support/when_modal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class PercussionEditorTest : public ShownMainTest {
protected:
    PercussionEditorTest() {
        SetPercussion(true);
        main->doc.StringNumber = 3;
        main->doc.TechniqueGrid.Set(0, 3, "h");
    }
    void SetPercussion(bool percussion) {
        main->doc.TrackIsInstrument.Set(main->doc.CurrentTrack - 1, !percussion);
    }
    std::string Cell(int col) const { return main->doc.NoteGrid.Get(col, 3); }
    frmPercussion& Editor() { return ShowPercussionEditor(*main); }
    void ClickEntry(int index) {
        QListWidget* list = Editor().List1Widget;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(index)).center());
    }
};
} // namespace

TEST_F(PercussionEditorTest, AnEntryWritesAndSoundsItsPositionsKey) {
    struct Case {
        int index;
        const char* cell;
        unsigned char key;
    };
    for (const Case c : {Case{0, "35", 35}, Case{33, "68", 68}, Case{45, "80", 80}}) {
        recorder->events.clear();
        ClickEntry(c.index);
        EXPECT_EQ(Cell(0), c.cell);
        EXPECT_EQ(recorder->Messages(), (std::vector<MidiMessage>{{0x99, c.key, 127}}));
    }
    EXPECT_EQ(main->doc.TechniqueGrid.Get(0, 3), "h");
    EXPECT_EQ(Editor().List1->List(33), "34. Cabasa");
}

TEST_F(PercussionEditorTest, AutoAdvanceAndKeyboardStepsWriteEachDrum) {
    Editor().chkAuto->setChecked(true);
    for (int i = 0; i < 4; ++i)
        ClickEntry(2); // the same entry again still writes
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(Cell(col), "37") << col;
    EXPECT_EQ(main->doc.CurrentNoteNumber, 4);

    QListWidget* list = Editor().List1Widget;
    list->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Cell(4), "38");
    EXPECT_EQ(Cell(5), "39");
    EXPECT_EQ(Cell(6), "40");
    EXPECT_EQ(main->doc.CurrentNoteNumber, 7);
}

TEST_F(PercussionEditorTest, ASixStringTrackTakesNoDrumsButTheImagesStillWork) {
    SetPercussion(false);
    main->doc.NoteGrid.Set(0, 3, "7");
    Editor().chkAuto->setChecked(true);
    recorder->events.clear();
    ClickEntry(5);
    EXPECT_EQ(Cell(0), "7");
    EXPECT_TRUE(recorder->Messages().empty());
    EXPECT_EQ(main->doc.CurrentNoteNumber, 0);

    QTest::mousePress(Editor().Image6, Qt::RightButton);
    EXPECT_EQ(Cell(0), "");
    QTest::mousePress(Editor().Image1, Qt::LeftButton);
    QTest::mousePress(Editor().Image2, Qt::LeftButton);
    EXPECT_EQ(main->doc.CurrentNoteNumber, 1);
    EXPECT_EQ(main->doc.StringNumber, 4);
}

TEST_F(PercussionEditorTest, LayoutFollowsTheInnerSize) {
    frmPercussion& e = Editor();
    const int columnsBefore = e.List1Widget->property("columns").toInt();
    e.Form_Resize(400, 300);
    EXPECT_EQ(e.List1Widget->property("columns").toInt(), 3);
    EXPECT_EQ(e.List1Widget->geometry(), QRect(8, 24, 400, 190));
    EXPECT_EQ(e.Image2->y(), 270);
    EXPECT_EQ(e.Label1->y(), 220);
    e.Form_Resize(100, 300);
    EXPECT_EQ(e.List1Widget->property("columns").toInt(), 3); // below 110 the count stays
    EXPECT_GE(columnsBefore, 1);
}

TEST_F(PercussionEditorTest, TextsComeFromTheLanguageFile) {
    QFile lang(dir.filePath("lang.qfl"));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    for (int line = 1; line <= 279; ++line)
        lang.write(line == 279 ? "Schlagzeug\r\n" : "x\r\n");
    lang.close();
    frmPercussion e(*main, nullptr);
    EXPECT_EQ(e.windowTitle(), "Schlagzeug");
    EXPECT_EQ(e.chkAuto->text(), "Automatically move to the next beat");
}

TEST_F(PercussionEditorTest, DoubleClicksOpenTheEditorAndTheChordWindow) {
    SetPercussion(false);
    DoubleClick(main->picDocument, {100, 60});
    EXPECT_EQ(main->LoadedWindow("frmPercussion"), nullptr);

    SetPercussion(true);
    const int hs = main->HorizontalSpacing;
    DoubleClick(main->picDocument, {22 + 2 * hs + 1, 60});
    EXPECT_EQ(main->doc.CurrentNoteNumber, 2);
    QWidget* editor = main->LoadedWindow("frmPercussion");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), main.get());

    // Neither an opened document nor a new one hides it; the opened percussion track takes its
    // drums, the new document's six-string track does not.
    const QString song = dir.filePath("song.qf3");
    ASSERT_TRUE(SaveQf3File(song.toStdString(), main->doc));
    SetMsgBoxAnswerer([](const QString&, int, const QString&) { return int(vbNo); });
    std::vector<DialogRequest> requests;
    std::deque<QString> chosen{song};
    SetDialogAnswerer(ScriptedDialogs(requests, chosen));
    const auto atCursor = [&] {
        main->doc.GetCurrentXPosition();
        return main->doc.NoteGrid.Get(main->doc.FileXPosition,
                                      (main->doc.CurrentTrack - 1) * 6 + main->doc.StringNumber);
    };
    main->Menus.Item("mnuFileOpen")->trigger();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(editor->isVisible());
    ClickEntry(1);
    EXPECT_EQ(atCursor(), "36");
    WhenModal<frmFileProperties>([](frmFileProperties* w) { w->close(); }); // New shows it
    main->Menus.Item("mnuFileNew")->trigger();
    EXPECT_TRUE(editor->isVisible());
    ClickEntry(0);
    EXPECT_EQ(atCursor(), "");
    SetMsgBoxAnswerer(nullptr);
    SetDialogAnswerer(nullptr);

    // On the fretboard: the first press writes the fret, the double click opens the chord
    // window modally.
    main->mnuVirtualFretboard_Click();
    ASSERT_TRUE(main->picFretboard->isVisible());
    QString modal;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            modal = w->objectName();
            w->close();
        }
    });
    const int spacing = qRound((main->picFretboard->height() - 30) / 29.0);
    const QPoint fret5(40, 27 + 4 * spacing + 2);
    DoubleClick(main->picFretboard, fret5);
    EXPECT_EQ(main->doc.NoteGrid.Get(0, 3), "5");
    EXPECT_EQ(modal, "frmChordWizard");
}
