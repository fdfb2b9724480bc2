// What the shown window holds after a session of typing, moving and scrolling is what the same
// document shows when freshly opened and drawn at the same place: every change repaints what it
// changed, and nothing stale is left on the screen.
#include "document/qf3_format.h"
#include "platform/picture_box.h"
#include "platform/vb_color.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"
#include "shown_main.h"
#include "support/wait_until.h"
#include "view/fretboard.h"

#include <QAction>
#include <QKeySequence>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

namespace {
// Whether two images of one size differ, and where first (row by row).
bool Differ(const QImage& a, const QImage& b, QPoint* first) {
    const qsizetype rowBytes = qsizetype(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        if (std::memcmp(ra, rb, std::size_t(rowBytes)) == 0)
            continue;
        int x = 0;
        while (std::memcmp(ra + 4 * x, rb + 4 * x, 4) == 0)
            ++x;
        *first = {x, y};
        return true;
    }
    return false;
}

class RedrawTest : public ShownMainTest {
protected:
    // Each key is painted before the next one, as when the user types, and the screen must then
    // hold what the window draws afresh: a change that does not repaint what it changed leaves
    // old pixels on the screen.
    void Type(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(main->picDocument, key, modifiers);
            Painted();
        }
        CheckScreen(QKeySequence(key).toString().toStdString());
    }
    void Trigger(QAction* action) {
        action->trigger();
        CheckScreen(action->objectName().toStdString());
    }
    static void Painted() {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }

    // The window's client area as the screen shows it (the status bar's clock left out).
    static QImage Shown(frmMain& window) {
        Painted();
        const QImage all = window.screen()->grabWindow(window.winId()).toImage();
        return all.copy(window.centralWidget()->geometry()).convertToFormat(QImage::Format_RGB32);
    }

    // The client area on the screen against the window drawn afresh (every picture brought up
    // to date and every control painted again).
    void CheckScreen(const std::string& step) {
        Painted();
        if (!firstStale.empty())
            return;
        const QRect client = main->centralWidget()->geometry();
        const QImage onScreen = main->screen()->grabWindow(main->winId()).toImage().copy(client);
        const QImage drawn = main->grab(client).toImage();
        QPoint at;
        if (onScreen.size() != drawn.size() ||
            Differ(onScreen.convertToFormat(QImage::Format_RGB32),
                   drawn.convertToFormat(QImage::Format_RGB32), &at))
            firstStale = step + " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
    }

    // The client area that the session's document shows, saved and opened in a window of its
    // own with the strip and the fretboard as shown, scrolled to the same staff and with the
    // cursor clicked onto the same cell.
    QImage OpenedAfresh() {
        const std::filesystem::path file = dir.path().toStdString() + "/session.qf3";
        EXPECT_TRUE(SaveQf3File(file, main->doc));
        frmMain fresh(std::make_unique<RecordingMidiProvider>(1));
        fresh.Midi().MidiOpen(0);
        fresh.MakeNewDocument();
        fresh.resize(main->size());
        fresh.show();
        fresh.Form_Resize();
        const auto showAsMain = [&](const char* item, PictureBox* frmMain::*picture) {
            for (int i = 0; i < 3 && (main.get()->*picture)->isVisibleTo(main.get()) !=
                                         (fresh.*picture)->isVisibleTo(&fresh);
                 ++i)
                fresh.Menus.Item(item)->trigger();
        };
        showAsMain("mnuViewNotation", &frmMain::picStandardNotation);
        showAsMain("mnuVirtualFretboard", &frmMain::picFretboard);
        fresh.OpenCommandLineFile(QString::fromStdString(file.string()));
        fresh.VScroll1->Widget()->setValue(main->VScroll1->Value());
        QTest::mouseClick(fresh.picDocument, Qt::LeftButton, {}, main->nCursor.center());
        EXPECT_EQ(fresh.doc.CurrentStaff, main->doc.CurrentStaff);
        EXPECT_EQ(fresh.doc.CurrentNoteNumber, main->doc.CurrentNoteNumber);
        EXPECT_EQ(fresh.doc.StringNumber, main->doc.StringNumber);
        return Shown(fresh);
    }
    void ExpectShownAsOpenedAfresh() {
        const QImage typed = Shown(*main);
        const QImage opened = OpenedAfresh();
        ASSERT_FALSE(HasFailure());
        ASSERT_FALSE(typed.isNull());
        ASSERT_EQ(typed.size(), opened.size());
        QPoint first;
        EXPECT_FALSE(Differ(typed, opened, &first)) << "first at " << first.x() << "," << first.y();
    }
    std::string firstStale;
};

} // namespace

TEST_F(RedrawTest, SessionLeavesWhatAFreshOpenShows) {
    QAction* notation = main->Menus.Item("mnuViewNotation");
    QAction* insertColumn = main->Menus.Item("mnuEditInsertNoteOnAllTracks");
    ASSERT_TRUE(notation && insertColumn);
    ASSERT_TRUE(WaitExposed(main.get()));
    Painted();
    main->picDocument->setFocus();
    Type(Qt::Key_5);
    Type(Qt::Key_Right, 2);
    Type(Qt::Key_1);
    Type(Qt::Key_2);
    Type(Qt::Key_Down);
    Type(Qt::Key_7);
    Type(Qt::Key_H);
    Type(Qt::Key_Right, 3);
    Type(Qt::Key_Return); // a bar line
    Type(Qt::Key_0);
    Type(Qt::Key_V);
    Trigger(notation); // the strip and the ruler under it come and go
    Trigger(notation);
    // Across two staves, past the bottom of the view, so that it scrolls.
    for (int staff = 0; staff < 7; ++staff) {
        Type(Qt::Key_Right, 29);
        Type(Qt::Key_3);
        Type(Qt::Key_Down);
        Type(Qt::Key_9);
        Type(Qt::Key_Up);
        Type(Qt::Key_Right, 3);
    }
    Trigger(insertColumn);
    Type(Qt::Key_4);
    Type(Qt::Key_Space); // an open repeat
    Type(Qt::Key_U);     // and away again
    Type(Qt::Key_Left, 40);
    Type(Qt::Key_8);
    ASSERT_GT(main->VScroll1->Value(), 1) << "the session should have scrolled";
    EXPECT_EQ(firstStale, "") << "the screen kept old pixels";
    ExpectShownAsOpenedAfresh();
}

// The notation strip and the fretboard are not drawn while hidden; shown again after keys that
// change what they show, they hold what a fresh open shows.
TEST_F(RedrawTest, StripAndFretboardShownAgainHoldWhatAFreshOpenShows) {
    QAction* notation = main->Menus.Item("mnuViewNotation");
    QAction* fretboard = main->Menus.Item("mnuVirtualFretboard");
    ASSERT_TRUE(notation && fretboard);
    ASSERT_TRUE(WaitExposed(main.get()));
    Painted();
    main->picDocument->setFocus();
    for (int i = 0; i < 2 && !main->picStandardNotation->isVisibleTo(main.get()); ++i)
        Trigger(notation);
    ASSERT_TRUE(main->picStandardNotation->isVisibleTo(main.get()));
    ASSERT_FALSE(main->picFretboard->isVisibleTo(main.get()));
    Type(Qt::Key_5);
    Type(Qt::Key_Right, 2);
    Type(Qt::Key_7);
    Trigger(notation);
    // The cursor's staff and column, while both are hidden.
    Type(Qt::Key_3);
    Type(Qt::Key_Down);
    Type(Qt::Key_9);
    Type(Qt::Key_S);
    Type(Qt::Key_Right, 3);
    Type(Qt::Key_1);
    Type(Qt::Key_2);
    Type(Qt::Key_Up);
    Type(Qt::Key_4);
    // The fretboard first: it narrows the view, which draws the strip again in any case.
    Trigger(fretboard);
    Trigger(notation);
    ASSERT_TRUE(main->picStandardNotation->isVisibleTo(main.get()));
    ASSERT_TRUE(main->picFretboard->isVisibleTo(main.get()));
    EXPECT_EQ(firstStale, "") << "the screen kept old pixels";
    ExpectShownAsOpenedAfresh();
}

// Below 480 pixels the fretboard keeps its last picture: put off while hidden, that is still the
// column of the last key at full height, at the size it had then.
TEST_F(RedrawTest, FretboardShownInASmallWindowHoldsItsLastFullHeightDrawing) {
    QAction* fretboard = main->Menus.Item("mnuVirtualFretboard");
    ASSERT_TRUE(fretboard);
    ASSERT_TRUE(WaitExposed(main.get()));
    main->picDocument->setFocus();
    ASSERT_FALSE(main->picFretboard->isVisibleTo(main.get()));
    const int spacing = FretSpacing(main->picFretboard->height());
    Type(Qt::Key_5);
    main->resize(1000, 400);
    Type(Qt::Key_Right);
    Type(Qt::Key_7);
    fretboard->trigger();
    ASSERT_TRUE(main->picFretboard->isVisibleTo(main.get()));
    ASSERT_GT(main->picFretboard->height(), spacing * 7 + 20);
    const QRgb dot = VbColorRgb(main->look.cursorColor) | 0xFF000000u;
    const auto dotAt = [&](int fret) {
        for (int x = 20; x < 76; ++x)
            if (main->picFretboard->PixelRgb(x, spacing * fret + 15) == dot)
                return true;
        return false;
    };
    EXPECT_TRUE(dotAt(5));
    EXPECT_FALSE(dotAt(7));
    CheckScreen("fretboard shown");
    EXPECT_EQ(firstStale, "") << "the screen kept old pixels";
}
