#include "tools/practice/frm_lessons.h"

#include "platform/lesson_layout.h"
#include "support/double_click.h"
#include "support/wait_until.h"
#include "window_test_support.h"

#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
struct LessonsWindow : WindowFixture {
    std::unique_ptr<frmLessons> Open() {
        auto w = std::make_unique<frmLessons>();
        w->show();
        return w;
    }
    static void Choose(frmLessons& w, const QString& name) {
        for (int i = 0; i < w.lstLessons->ListCount(); ++i)
            if (w.lstLessons->List(i) == name)
                w.lstLessons->SetListIndex(i);
    }
};
} // namespace

TEST_F(LessonsWindow, OpensWithTheLanguagesTextAndTheSelectorOnTheStatusBar) {
    UseEnglish();
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Quillfret - Guitar Lessons");
    EXPECT_TRUE(w->txtLesson->toPlainText().startsWith("Click the status bar"));
    EXPECT_FALSE(w->Picture1->isVisible());
    EXPECT_TRUE(fs::is_directory(root / "lessons"));
    QTest::mouseClick(w->statusPanel, Qt::LeftButton);
    EXPECT_TRUE(w->Picture1->isVisible());
    EXPECT_EQ(w->Picture1->geometry().bottom() + 1, w->StatusBar1->y());
    EXPECT_EQ(w->Picture1->x(), 0);
}

TEST_F(LessonsWindow, ADoubleClickShowsTheLessonFromItsStart) {
    WriteFile(root / "lessons" / "a.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Bold} plain\\par caf\\'e9\\par}");
    WriteFile(root / "lessons" / "X.RTF", "{\\rtf1 x}");
    WriteFile(root / "lessons" / "notes.txt", "x");
    auto w = Open();
    EXPECT_EQ(w->lstLessons->ListCount(), 2);
    w->StatusBar1_PanelClick();
    Choose(*w, "a.rtf");
    w->lstLessons_DblClick();
    EXPECT_EQ(w->txtLesson->toPlainText(), QString::fromUtf16(u"Bold plain\ncaf\u00e9"));
    EXPECT_EQ(w->txtLesson->textCursor().position(), 0);
    EXPECT_FALSE(w->Picture1->isVisible());
    QTextCursor c(w->txtLesson->document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(7);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);
}

// 37,400 letters at \fs600 once kept Qt's layout of the box busy for ever: chosen with a
// double click, the lesson shows from its start and is laid out to its end.
TEST_F(LessonsWindow, ALessonOfHugeLettersOpensWithADoubleClick) {
    WriteFile(root / "lessons" / "huge.rtf", "{\\rtf1\\fs600 " + std::string(37400, 'x') + "}");
    auto w = Open();
    QTest::mouseClick(w->statusPanel, Qt::LeftButton);
    ASSERT_TRUE(w->Picture1->isVisible());
    QWidget* list = w->lstLessonsWidget->viewport();
    const QPoint at = w->lstLessonsWidget->visualItemRect(w->lstLessonsWidget->item(0)).center();
    DoubleClick(list, at);

    // The box lays out a screen at once and the rest while the window goes on answering (a
    // large lesson in a sanitizer build on a busy machine: twice the usual bound).
    const QTextDocument* doc = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            doc = w->txtLesson->document();
            return !ReadingRtf(*w->txtLesson) && doc->lastBlock().layout()->lineCount() > 0;
        },
        2 * kWaitBoundMs));
    EXPECT_FALSE(w->Picture1->isVisible());
    QString shown = w->txtLesson->toPlainText();
    shown.remove(u'\u200B').remove(u'\n'); // the places to break and the blocks of the paragraph
    EXPECT_EQ(shown, QString(37400, u'x'));
    EXPECT_EQ(w->txtLesson->textCursor().position(), 0);
    const QImage view = w->txtLesson->viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            dark += qGray(view.pixel(x, y)) < 100;
    EXPECT_GT(dark, view.width() * view.height() / 20); // the letters fill the box
}

// A lesson of 40,000 tablature lines shows its start at once; the rest is read while the window
// goes on answering, the caret staying where a key put it.
TEST_F(LessonsWindow, ALargeLessonShowsItsStartAtOnceAndIsReadWhileTheWindowAnswers) {
    const std::string line = "e|---3---5---7---|---3---5---7---|";
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 40000; ++i)
        rtf += line + "\\par ";
    WriteFile(root / "lessons" / "tab.rtf", rtf + "}");
    auto w = Open();
    QTest::mouseClick(w->statusPanel, Qt::LeftButton);
    QWidget* list = w->lstLessonsWidget->viewport();
    const QPoint at = w->lstLessonsWidget->visualItemRect(w->lstLessonsWidget->item(0)).center();
    DoubleClick(list, at);

    QTextEdit& box = *w->txtLesson;
    EXPECT_TRUE(ReadingRtf(box));
    EXPECT_EQ(box.document()->firstBlock().text().toStdString(), line);
    EXPECT_LT(box.document()->blockCount(), 40000);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(box.textCursor().blockNumber(), 1);
    ASSERT_TRUE(WaitUntil([&] { return !ReadingRtf(box); }, 2 * kWaitBoundMs));
    EXPECT_EQ(box.document()->blockCount(), 40000);
    EXPECT_EQ(box.document()->lastBlock().text().toStdString(), line);
    EXPECT_EQ(box.textCursor().blockNumber(), 1);
    EXPECT_EQ(box.textCursor().positionInBlock(), int(line.size()));
}

TEST_F(LessonsWindow, InstallCopiesTheLessonAndSaysSoAndOntoItselfKeepsIt) {
    WriteFile(root / "src" / "New.rtf", "{\\rtf1 new lesson}");
    auto w = Open();
    dialogAnswer = Path(root / "src" / "New.rtf");
    w->Command2_Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Install Lesson");
    EXPECT_EQ(dialogs[0].filter, "Quillfret Lessons (RTF) |*.rtf");
    EXPECT_EQ(dialogs[0].defaultExt, "rtf");
    EXPECT_EQ(ReadFile(root / "lessons" / "New.rtf"), "{\\rtf1 new lesson}");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "The Lesson: New.rtf has been installed successfully.");
    EXPECT_EQ(asked[0].title, "Done");
    EXPECT_EQ(asked[0].buttons, vbInformation);
    EXPECT_EQ(w->lstLessons->ListCount(), 1);

    dialogAnswer = Path(root / "lessons" / "New.rtf");
    w->Command2_Click();
    EXPECT_EQ(ReadFile(root / "lessons" / "New.rtf"), "{\\rtf1 new lesson}");

    asked.clear();
    dialogAnswer.reset();
    w->Command2_Click();
    EXPECT_TRUE(asked.empty());

    dialogAnswer = Path(root / "src" / "Missing.rtf");
    w->Command2_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].prompt.contains("Missing.rtf"));
    EXPECT_NE(asked[0].title, "Done");
}

TEST_F(LessonsWindow, UninstallAsksFirstAndDeletesOnlyOnYes) {
    WriteFile(root / "lessons" / "Old.rtf", "{\\rtf1 old}");
    auto w = Open();
    w->Command3_Click();
    EXPECT_TRUE(asked.empty()); // nothing selected
    Choose(*w, "Old.rtf");
    answer = vbNo;
    w->Command3_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "Are you sure you wish to uninstall the Old.rtf lesson?");
    EXPECT_EQ(asked[0].buttons, vbYesNo);
    EXPECT_EQ(asked[0].title, "Uninstall Lesson");
    EXPECT_TRUE(fs::exists(root / "lessons" / "Old.rtf"));
    Choose(*w, "Old.rtf");
    answer = vbYes;
    w->Command3_Click();
    EXPECT_FALSE(fs::exists(root / "lessons" / "Old.rtf"));
    EXPECT_EQ(w->lstLessons->ListCount(), 0);
}

TEST_F(LessonsWindow, TheBoxFollowsTheWindowsOuterSizeAndAResizeClosesTheSelector) {
    auto w = Open();
    w->StatusBar1_PanelClick();
    w->resize(800, 600);
    const QSize outer = w->frameGeometry().size();
    EXPECT_EQ(w->txtLesson->size(),
              QSize(outer.width() - 24, qRound(outer.height() - 1780 / 15.0)));
    EXPECT_FALSE(w->Picture1->isVisible());
    EXPECT_EQ(w->Label8->geometry().right() + 1, outer.width() - 16);
    const QSize box = w->txtLesson->size();
    w->resize(60, 120); // at most 1000 x 2000 twips: the box keeps its size
    EXPECT_EQ(w->txtLesson->size(), box);
}
