#include "tools/practice/lesson_library.h"

#include "platform/file_list.h"
#include "platform/rich_text.h"
#include "practice_test_support.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
using LessonLibrary = ProgramFolderFixture;
} // namespace

TEST_F(LessonLibrary, InstallCopiesUnderItsOwnNameAndOntoItselfKeepsTheLesson) {
    WriteFile(root / "src" / "New.rtf", "{\\rtf1 new}");
    const LessonInstall installed = InstallLesson(root / "src" / "New.rtf");
    ASSERT_TRUE(installed.outcome.ok) << installed.outcome.error.toStdString();
    EXPECT_EQ(installed.name, "New.rtf");
    EXPECT_EQ(ReadFile(root / "lessons" / "New.rtf"), "{\\rtf1 new}");

    WriteFile(root / "src" / "New.rtf", "{\\rtf1 newer}");
    ASSERT_TRUE(InstallLesson(root / "src" / "New.rtf").outcome.ok);
    EXPECT_EQ(ReadFile(root / "lessons" / "New.rtf"), "{\\rtf1 newer}");

    ASSERT_TRUE(InstallLesson(root / "lessons" / "New.rtf").outcome.ok);
    EXPECT_EQ(ReadFile(root / "lessons" / "New.rtf"), "{\\rtf1 newer}");

    const LessonInstall missing = InstallLesson(root / "src" / "Gone.rtf");
    EXPECT_FALSE(missing.outcome.ok);
    EXPECT_TRUE(missing.outcome.error.contains("Gone.rtf"));
}

TEST_F(LessonLibrary, TheInstallersFolderIsFoundWhateverItsCaseAndListsRtfInAnyCase) {
    WriteFile(root / "Lessons" / "X.RTF", "{\\rtf1 x}");
    WriteFile(root / "Lessons" / "notes.txt", "x");
    ASSERT_TRUE(EnsureLessonsFolder());
    EXPECT_EQ(LessonsFolder(), root / "Lessons");
    EXPECT_FALSE(fs::exists(root / "lessons"));
    EXPECT_EQ(ListFiles(LessonsFolder(), "*.rtf"), QStringList{"X.RTF"});
    UninstallLesson("X.RTF");
    EXPECT_TRUE(ListFiles(LessonsFolder(), "*.rtf").isEmpty());
}

TEST(ShippedLessons, EveryLessonReadsWithItsTitleInBold) {
    const fs::path folder = fs::path(QF_SOURCE_DIR) / "data" / "lessons";
    const QStringList names = ListFiles(folder, "*.rtf");
    ASSERT_EQ(names.size(), 8);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::string bytes = ProgramFolderFixture::ReadFile(folder / name.toStdString());
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(QByteArray::fromStdString(bytes), &doc));
        const QString text = doc.toPlainText();
        EXPECT_TRUE(text.startsWith("Lesson " + name.left(1) + ":"));
        EXPECT_FALSE(text.contains(u'\\') || text.contains(u'{'));
        EXPECT_GT(doc.blockCount(), 5);
        EXPECT_EQ(doc.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    }
}
