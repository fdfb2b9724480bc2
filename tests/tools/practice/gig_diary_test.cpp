#include "tools/practice/gig_diary.h"

#include "platform/file_list.h"
#include "practice_test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
using GigDiary = ProgramFolderFixture;
const QString NotSaved = "not saved";
} // namespace

TEST_F(GigDiary, AGigIsAFileNamedByDateAndNameHoldingItsNotes) {
    const QString name = GigFileName("07", "04", "2002", "Town Hall");
    EXPECT_EQ(name, "07-04-2002 -- Town Hall");
    ASSERT_TRUE(SaveGig(name, "a, b", NotSaved).ok);
    EXPECT_EQ(ReadFile(root / "gigs" / "07-04-2002 -- Town Hall"), "a, b\r\n");
    EXPECT_EQ(ListFiles(GigsFolder(), "*.*"), QStringList{name});

    const GigShown shown = ShowGig(name);
    EXPECT_EQ(shown.title, " Town Hall");
    EXPECT_EQ(shown.text, "07/04/2002: a, b");

    ASSERT_TRUE(SaveGig(name, "first\nsecond, third", NotSaved).ok); // replaced, no question
    EXPECT_EQ(ReadFile(root / "gigs" / name.toStdString()), "first\r\nsecond, third\r\n");
    EXPECT_EQ(ShowGig(name).text, "07/04/2002: first\nsecond, third");

    // Every line end is saved as CR LF; the show gives LF.
    ASSERT_TRUE(SaveGig(name, "a\r\nb\rc\n\nd", NotSaved).ok);
    EXPECT_EQ(ReadFile(root / "gigs" / name.toStdString()), "a\r\nb\r\nc\r\n\r\nd\r\n");
    EXPECT_EQ(ShowGig(name).text, "07/04/2002: a\nb\nc\n\nd");
}

TEST_F(GigDiary, NamesThatAreNoPlainFileNameAreRefusedAndWriteNothing) {
    for (const char* typed : {"a/b", "a?b", "..\\x", "../x", "a:b"}) {
        const Outcome saved = SaveGig(GigFileName("01", "01", "2002", typed), "n", NotSaved);
        EXPECT_FALSE(saved.ok) << typed;
        EXPECT_EQ(saved.error, NotSaved);
    }
    EXPECT_FALSE(SaveGig("../x", "n", NotSaved).ok);
    EXPECT_FALSE(SaveGig("01-01-2002 -- x", QString::fromUtf16(u"\u4e50"), NotSaved).ok);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    EXPECT_FALSE(fs::exists(root.parent_path() / "x"));
}

TEST_F(GigDiary, DatePiecesAreCutByPositionAndShortNamesDoNotBreakTheShow) {
    ASSERT_TRUE(SaveGig(GigFileName("1", "04", "2002", "x"), "n", NotSaved).ok);
    const GigShown shifted = ShowGig("1-04-2002 -- x");
    EXPECT_EQ(shifted.text, "1-/4-/002 : n");
    EXPECT_EQ(shifted.title, "x");

    WriteFile(root / "gigs" / "x", "hand made\r\n");
    EXPECT_EQ(ShowGig("x").text, "x//: hand made");
    EXPECT_EQ(ShowGig("").text, "//: ");
    EXPECT_EQ(ShowGig("12-31-1999 -- gone").text, "12/31/1999: ");
}

TEST_F(GigDiary, TheDateIsPaddedAndDeleteLeavesOtherGigs) {
    const GigDate date = PaddedDate(QDate(987, 3, 9));
    EXPECT_EQ(date.month + date.day + date.year, "03090987");

    EnsureGigsFolder();
    WriteFile(root / "gigs" / "keep", "k\r\n");
    DeleteGig("");
    DeleteGig("missing");
    DeleteGig("..");
    EXPECT_TRUE(fs::exists(root / "gigs" / "keep"));
    DeleteGig("keep");
    EXPECT_FALSE(fs::exists(root / "gigs" / "keep"));
}
