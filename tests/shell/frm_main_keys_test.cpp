#include "editor/bend_popup.h"
#include "editor/note_entry.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/settings.h"
#include "shell/frm_main.h"
#include "support/wait_until.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A started main window on a recording MIDI output, shown so that its view takes the focus.
struct Window {
    RecordingMidiProvider* recorder;
    std::unique_ptr<frmMain> main;
    Window() {
        SaveSetting("Registration", "YesOrNo", "0");
        auto provider = std::make_unique<RecordingMidiProvider>();
        recorder = provider.get();
        main = std::make_unique<frmMain>(std::move(provider));
        main->Form_Load({});
        main->show();
        main->picDocument->setFocus();
    }
    ~Window() { SetMsgBoxAnswerer(nullptr); }
    ScoreDocument& doc() { return main->doc; }
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              QWidget* target = nullptr) {
        QTest::keyClick(target ? target : main->picDocument, key, modifiers);
    }
};
} // namespace

TEST(NoteEntryWindow, TypedKeysReachTheKeyMapAsVirtualKeys) {
    Window w;
    w.Type(Qt::Key_1);
    w.Type(Qt::Key_5);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 0), "15");
    // "." is not Delete, and "'" is not an arrow.
    w.Type(Qt::Key_Period);
    w.Type(Qt::Key_Apostrophe);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 0), "15");
    EXPECT_EQ(w.doc().StringNumber, 0);
    w.doc().StringNumber = 1;
    w.doc().CurrentNoteNumber = 1;
    // Shift+digit arrives as the shifted symbol and still stores the digit.
    w.Type(Qt::Key_Exclam, Qt::ShiftModifier);
    EXPECT_EQ(w.doc().NoteGrid.Get(1, 1), "1");
    w.Type(Qt::Key_H);
    EXPECT_EQ(w.doc().TechniqueGrid.Get(1, 1), "h");
    w.Type(Qt::Key_Return);
    EXPECT_EQ(w.doc().BarMarks.Get(1), ".");
    w.Type(Qt::Key_Delete);
    EXPECT_EQ(w.doc().NoteGrid.Get(1, 1), "");
    EXPECT_EQ(w.doc().TechniqueGrid.Get(1, 1), "h");
    w.Type(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(w.doc().TechniqueGrid.Get(1, 1), "");
    // Tab stays in the view (no command) instead of moving the focus.
    w.Type(Qt::Key_Tab);
    EXPECT_EQ(w.main->focusWidget(), w.main->picDocument);
}

// A shortcut on a plain digit takes it from the view; the other digits still reach the view.
TEST(NoteEntryWindow, AShortcutOnAPlainKeyStillTakesItFromTheView) {
    Window w;
    w.main->activateWindow();
    ASSERT_TRUE(WaitActive(w.main.get()));
    QAction* extra = new QAction(w.main.get());
    extra->setShortcut(QKeySequence(Qt::Key_7));
    w.main->addAction(extra);
    int fired = 0;
    QObject::connect(extra, &QAction::triggered, [&fired] { ++fired; });
    w.Type(Qt::Key_7);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 0), "");
    w.Type(Qt::Key_3);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 0), "3");
    // The menu's own shortcuts are not plain keys, and still work from the view.
    QAction* notation = w.main->Menus.Item("mnuViewNotation");
    const bool checked = notation->isChecked();
    w.Type(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_NE(notation->isChecked(), checked);
}

TEST(NoteEntryWindow, AltDigitPassesOnAPercussionTrack) {
    Window w;
    w.doc().TrackIsInstrument.Set(0, false);
    w.Type(Qt::Key_5);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 0), "");
    w.Type(Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 0), "5");
}

TEST(NoteEntryWindow, BendPopupTakesTheArrowsWhileTheViewWaits) {
    Window w;
    w.Type(Qt::Key_B);
    BendPopup* popup = w.main->picBend;
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(w.main->picDocument->isEnabled());
    EXPECT_EQ(popup->parentWidget(), w.main.get());
    // A digit sent to the disabled view is not stored; a click on the picture chooses nothing.
    w.Type(Qt::Key_7);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 0), "");
    QTest::mouseClick(popup->Image2, Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(100, 20));
    EXPECT_TRUE(popup->isVisible());
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape})
        w.Type(key, Qt::NoModifier, popup);
    EXPECT_EQ(popup->BendCursor->pos(), QPoint(56, 30));
    EXPECT_TRUE(popup->isVisible());
    w.Type(Qt::Key_Return, Qt::NoModifier, popup);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(w.main->picDocument->isEnabled());
    EXPECT_EQ(w.doc().TechniqueGrid.Get(0, 0), "b1.5");
}

TEST(NoteEntryWindow, NoteMenuAndEditingModeItemsForwardAndKeepTheirMarks) {
    Window w;
    QAction* ccp = w.main->Menus.Item("mnuCCP");
    QAction* standard = w.main->Menus.Item("mnuStandard");
    QAction* intelligent = w.main->Menus.Item("mnuIntelligent");
    QAction* deleteNote = w.main->Menus.Item("mnuNoteDeleteNote");
    ASSERT_TRUE(ccp && standard && intelligent && deleteNote);
    EXPECT_TRUE(standard->isChecked());
    // The caption names Del, but the item leaves the key to the view.
    EXPECT_TRUE(deleteNote->shortcut().isEmpty());

    ccp->trigger();
    ccp->trigger();
    EXPECT_TRUE(ccp->isChecked());
    EXPECT_FALSE(standard->isChecked());
    EXPECT_TRUE(w.main->Editor().PowerChord());
    intelligent->trigger();
    EXPECT_TRUE(intelligent->isChecked());
    EXPECT_TRUE(w.main->Editor().Intelligent());
    intelligent->trigger();
    EXPECT_FALSE(intelligent->isChecked());
    EXPECT_FALSE(w.main->Editor().Intelligent());

    w.doc().StringNumber = 5;
    w.Type(Qt::Key_5);
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 3), "7");
    deleteNote->trigger();
    EXPECT_EQ(w.doc().NoteGrid.Get(0, 5), "");

    const std::pair<void (frmMain::*)(), const char*> marks[] = {
        {&frmMain::mnuInsertSeparator_Click, "."},
        {&frmMain::mnuNoteRemoveBar_Click, ""},
        {&frmMain::mnuInsertOpenRepeat_Click, "r"},
        {&frmMain::mnuInsertClosedRepeat_Click, ""},
    };
    for (const auto& [handler, mark] : marks) {
        (w.main.get()->*handler)();
        EXPECT_EQ(w.doc().BarMarks.Get(0), mark);
    }
    w.doc().TechniqueGrid.Set(0, 5, "v");
    w.main->mnuNoteDeleteTechnique_Click();
    EXPECT_EQ(w.doc().TechniqueGrid.Get(0, 5), "");
}

TEST(NoteEntryWindow, PreviewGoesOutAndTheStopperEndsIt) {
    Window w;
    w.doc().flSpeed = 2000;
    w.recorder->events.clear();
    w.Type(Qt::Key_5);
    const auto sent = w.recorder->Messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(std::find(sent.begin(), sent.end(), MidiMessage{0x90, 69, 127}), sent.end());
    w.recorder->events.clear();
    ASSERT_TRUE(w.main->Editor().tmrsndStopper.Enabled());
    ASSERT_TRUE(WaitUntil([&] { return !w.main->Editor().tmrsndStopper.Enabled(); }));
    const auto later = w.recorder->Messages();
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.back(), (MidiMessage{0xBF, 123, 0}));
}
