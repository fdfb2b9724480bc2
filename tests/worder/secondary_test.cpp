/*
 * Drives the secondary installer's window through its text field and two buttons, and checks the
 * messages shown, the exit codes reported and the files left on disk. The fixture builds a medium
 * in a temporary folder, and replaces message boxes and program exit with recorders. Each test
 * then clicks a button and compares the recorded prompts, codes or folder tree with what it
 * expects.
 */
#include "worder/form1.h"
#include "worder/secondary_install.h"

#include "../Installation Program/installer_test_support.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace installer;
using namespace installer_test;

namespace {
using Asked = std::pair<QString, QString>; // prompt, title

struct SecondaryFixture : ::testing::Test {
    QTemporaryDir dir;
    fs::path root;
    std::vector<Asked> asked;
    std::vector<int> ended;
    // Declared last so that it is destroyed first, while the vectors its exit callback writes to
    // and the temporary folder still exist.
    std::unique_ptr<secondary::Form1> window;

    void SetUp() override {
        root = dir.path().toStdString();
        MakeMedium(root / "medium");
        SetMsgBoxAnswerer([this](const QString& prompt, int, const QString& title) {
            asked.emplace_back(prompt, title);
            return vbOK;
        });
        window = std::make_unique<secondary::Form1>(root / "medium");
        window->EndProgram = [this](int code) { ended.push_back(code); };
    }
    // click() runs the button's handler before returning, so callers can check the results
    // straight away.
    void InstallInto(const fs::path& destination) {
        window->DestinationDirectory->setText(QString::fromStdString(destination.string()));
        window->Command1->click();
    }
};
} // namespace

TEST_F(SecondaryFixture, StartsOnTheHomeFolder) {
    EXPECT_EQ(window->windowTitle(), "Quillfret Secondary Installation");
    EXPECT_EQ(window->DestinationDirectory->text(), QDir::homePath());
    EXPECT_EQ(window->Command1->text(), "Install");
    EXPECT_EQ(window->Command2->text(), "Cancel");
}

TEST_F(SecondaryFixture, AnUnusableDestinationIsRefusedAndNothingIsWritten) {
    WriteBytes(root / "a file", "x");
    // A missing path, a regular file and an empty text must all be refused alike, with the window
    // staying open.
    for (const fs::path& destination : {root / "nope", root / "a file", fs::path()}) {
        const auto before = Tree(root);
        InstallInto(destination);
        ASSERT_EQ(asked.size(), 1u) << destination;
        EXPECT_EQ(asked[0], Asked("Directory does not exist!", "Error"));
        EXPECT_TRUE(ended.empty());
        EXPECT_EQ(Tree(root), before);
        // The same window serves all three rounds, so the record is emptied to let each round
        // expect exactly one prompt.
        asked.clear();
    }
}

TEST_F(SecondaryFixture, InstallCopiesTheWholeListIntoTheTypedFolder) {
    fs::create_directories(root / "d");
    // The expected tree comes from the manifest alone, so this old content has to be overwritten
    // for the comparison to pass.
    WriteBytes(root / "d/lang.qfl", "an older language");
    InstallInto(root / "d");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Asked("Done", "Installation"));
    EXPECT_EQ(ended, std::vector<int>{0});

    std::map<std::string, std::string> expected;
    for (const auto& entry : InstallManifest()) {
        std::string folder(entry.targetFolder);
        // Two lower-case manifest folders are expected on disk with a capital; other names pass
        // through unchanged.
        if (folder == "lessons")
            folder = "Lessons";
        if (folder == "languages")
            folder = "Languages";
        // Folders are entries of their own, with a trailing slash and empty content: "languages"
        // yields the key "Languages/".
        if (!folder.empty())
            expected[folder + "/"] = "";
        expected[(folder.empty() ? "" : folder + "/") + std::string(entry.targetName)] =
            ContentOf(entry.sourceName);
    }
    // No probe file left, one "Languages", one "Lessons", English current, samples always.
    EXPECT_EQ(Tree(root / "d"), expected);
}

TEST_F(SecondaryFixture, FailuresAreCountedInsteadOfDone) {
    fs::remove(root / "medium/include/qf300");
    fs::remove(root / "medium/include/English");
    fs::create_directories(root / "d");
    InstallInto(root / "d");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].second, "Installation");
    // Two sources were removed but three failures are expected, so the count is not one per
    // missing source.
    EXPECT_TRUE(asked[0].first.startsWith(
        "Installation incomplete: 3 files or folders could not be installed.\n\n"));
    EXPECT_TRUE(asked[0].first.contains(QString::fromStdString((root / "d/qf300").string())));
    EXPECT_EQ(ended, std::vector<int>{1});
}

TEST_F(SecondaryFixture, CancelEndsWithoutWriting) {
    const auto before = Tree(root);
    window->Command2->click();
    // Cancelling reports 0, as a full install does; only the incomplete install above reports 1.
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_EQ(Tree(root), before);
}
