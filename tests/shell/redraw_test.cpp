// What the shown window holds after a session of typing, moving and scrolling is what the same
// document shows when freshly opened and drawn at the same place: every change repaints what it
// changed, and nothing stale is left on the screen.
#include "document/qf3_format.h"
#include "platform/picture_box.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"
#include "shown_main.h"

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
    std::string firstStale;
};

} // namespace

TEST_F(RedrawTest, SessionLeavesWhatAFreshOpenShows) {
    QAction* notation = main->Menus.Item("mnuViewNotation");
    QAction* insertColumn = main->Menus.Item("mnuEditInsertNoteOnAllTracks");
    ASSERT_TRUE(notation && insertColumn);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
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
    const QImage typed = Shown(*main);

    // The same document, saved and opened in a window of its own, scrolled to the same staff
    // and with the cursor clicked onto the same cell.
    const std::filesystem::path file = dir.path().toStdString() + "/session.qf3";
    ASSERT_TRUE(SaveQf3File(file, main->doc));
    frmMain fresh(std::make_unique<RecordingMidiProvider>(1));
    fresh.Midi().MidiOpen(0);
    fresh.MakeNewDocument();
    fresh.resize(main->size());
    fresh.show();
    fresh.Form_Resize();
    for (int i = 0; i < 3 && main->picStandardNotation->isVisibleTo(main.get()) !=
                                 fresh.picStandardNotation->isVisibleTo(&fresh);
         ++i)
        fresh.Menus.Item("mnuViewNotation")->trigger();
    fresh.OpenCommandLineFile(QString::fromStdString(file.string()));
    fresh.VScroll1->Widget()->setValue(main->VScroll1->Value());
    QTest::mouseClick(fresh.picDocument, Qt::LeftButton, {}, main->nCursor.center());
    ASSERT_EQ(fresh.doc.CurrentStaff, main->doc.CurrentStaff);
    ASSERT_EQ(fresh.doc.CurrentNoteNumber, main->doc.CurrentNoteNumber);
    ASSERT_EQ(fresh.doc.StringNumber, main->doc.StringNumber);
    const QImage opened = Shown(fresh);

    ASSERT_FALSE(typed.isNull());
    ASSERT_EQ(typed.size(), opened.size());
    QPoint first;
    EXPECT_FALSE(Differ(typed, opened, &first)) << "first at " << first.x() << "," << first.y();
}
