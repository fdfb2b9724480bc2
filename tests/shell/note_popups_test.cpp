// The note selector, the repeat-count and bend popups and the track chooser on the real main
// window.
#include "editor/bend_popup.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/vb_scroll.h"
#include "shell/frm_main.h"
#include "shown_main.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace {
class NotePopupsTest : public ShownMainTest {
protected:
    std::string Cell() const { return main->doc.NoteGrid.Get(0, 0); }
    // A right press on the cursor's cell opens the selector there.
    void Open() {
        QTest::mousePress(main->picDocument, Qt::RightButton, {}, {25, 27});
        QTest::mouseRelease(main->picDocument, Qt::RightButton, {}, {25, 27});
        ASSERT_TRUE(main->picNoteSelector->isVisible());
    }
    // Moves the highlight onto cell (column k, row r) of the selector and clicks it.
    void ClickCell(int k, int r) {
        const QPoint at(2 + 4 + 20 * k + 8, 2 + 20 + 20 * r + 8);
        QTest::mouseMove(main->picNoteSelector, at);
        QTest::mouseClick(main->picNoteSelector, Qt::LeftButton, {}, at);
    }
};
} // namespace

TEST_F(NotePopupsTest, SelectorOpensAtThePressWithItsNumbersPrinted) {
    Open();
    EXPECT_EQ(main->picNoteSelector->pos(), QPoint(25, 27));
    EXPECT_EQ(main->shpNoteSelector->x(), 2 + 300); // parked off the cells
    // Ink only inside the cells' rows.
    const PictureBox* cells = main->picNoteSelector->findChild<PictureBox*>();
    ASSERT_NE(cells, nullptr);
    const std::int64_t back = cells->Point(0, 0);
    int ink = 0;
    for (int y = 0; y < cells->height(); ++y)
        for (int x = 0; x < cells->width(); ++x)
            if (cells->Point(x, y) != back) {
                ++ink;
                EXPECT_GE(y, 18) << x << "," << y;
            }
    EXPECT_GT(ink, 0);
}

TEST_F(NotePopupsTest, CellsEnterTheirFretAndTheCloseImageOnlyCloses) {
    struct Case {
        int k, r;
        const char* before;
        const char* after;
    };
    for (const Case c : {Case{7, 1, "", "17"}, Case{5, 0, "1", "5"}, Case{9, 2, "3", "29"}}) {
        main->doc.NoteGrid.Set(0, 0, c.before);
        Open();
        ClickCell(c.k, c.r);
        EXPECT_EQ(Cell(), c.after) << c.k << "," << c.r;
        EXPECT_FALSE(main->picNoteSelector->isVisible());
    }

    // Just opened, the highlight is off the cells: a click only clears the note.
    Open();
    QLabel* title = nullptr;
    for (QLabel* label : main->picNoteSelector->findChildren<QLabel*>())
        if (label->text() == "  Note:")
            title = label;
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_EQ(Cell(), "29"); // on the title: nothing
    QTest::mouseClick(main->picNoteSelector, Qt::LeftButton, {}, {100, 75});
    EXPECT_EQ(Cell(), "");

    main->doc.NoteGrid.Set(0, 0, "4");
    Open();
    QLabel* close = main->picNoteSelector->findChild<QLabel*>("Image1");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(main->picNoteSelector->isVisible());
    EXPECT_EQ(Cell(), "4");
}

TEST_F(NotePopupsTest, RepeatCountKeepsItsValueAndEnterStoresIt) {
    main->ShowRepeatPopup({40, 40});
    ASSERT_TRUE(main->picRepeat->isVisible());
    EXPECT_FALSE(main->picDocument->isEnabled());
    QScrollBar* bar = main->picRepeat->findChild<QScrollBar*>("RepeatScroller");
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_TRUE(main->picRepeat->isVisible()); // no cancel
    EXPECT_EQ(main->lblRepeatTimes->text(), "15");
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_FALSE(main->picRepeat->isVisible());
    EXPECT_TRUE(main->picDocument->isEnabled());
    EXPECT_EQ(main->doc.BarMarks.Get(0), "r15");
    main->ShowRepeatPopup({40, 40});
    EXPECT_EQ(main->lblRepeatTimes->text(), "15");
}

TEST_F(NotePopupsTest, TitlesAndHintsComeFromTheLanguageFile) {
    {
        std::ofstream out(ProgramFolder() / "lang.qfl", std::ios::binary);
        for (int n = 1; n <= 114; ++n)
            out << "L" << n << "\r\n";
    }
    main->LoadLanguage();
    const std::pair<QWidget*, QStringList> popups[] = {
        {main->picTrackChooser, {"L99"}},
        {main->picNoteSelector, {"L101"}},
        {main->picRepeat, {"L102", "L103"}},
        {main->picBend, {"L104", "L105"}},
    };
    for (const auto& [popup, lines] : popups) {
        QStringList shown;
        for (const QLabel* label : popup->findChildren<QLabel*>())
            shown << label->text();
        for (const QString& line : lines)
            EXPECT_TRUE(shown.contains(line))
                << popup->objectName().toStdString() << " " << shown.join('|').toStdString();
    }
}
