/*
 * Runs the whole installation against a temporary folder and compares the progress lines, the
 * reported failures and the resulting file tree with what the list predicts. The fixture builds a
 * small medium, a start folder and a desktop, then hands their paths to Install through the
 * context, so the checks stay inside that folder. Each test changes the wizard state or the medium
 * first, runs the installation, and then looks at the disk.
 */
#include "Installation Program/install_steps.h"

#include "installer_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace installer;
using namespace installer_test;

namespace {

// The lines of a run with the options for samples, association and shortcuts on, in the order of
// the stages. "%1" in the first line stands for the installation folder and is filled in by the
// test.
const QStringList AllLines = {
    "Installing to: %1",
    "Creating Program Directories...",
    "Installing Languages...",
    "Installing the English language...",
    "Installing Guitar Lessons...",
    "Installing Program Files...",
    "Installing Dependencies...",
    "Installing Included Tabs...",
    "Installing Drum Machine Beats...",
    "Creating File Association...",
    "Creating Shortcut...",
    "Installation Finished.",
};

struct InstallFixture : ::testing::Test {
    QTemporaryDir dir;
    fs::path root, medium, start;
    WizardState state;
    InstallContext context;
    QStringList lines;

    // The start folder must exist, because a missing parent of the installation folder counts as a
    // failure. The data and config folders are deliberately left uncreated, so their mere presence
    // later shows that something was written there.
    void SetUp() override {
        root = dir.path().toStdString();
        medium = root / "medium";
        start = root / "start";
        MakeMedium(medium);
        fs::create_directories(start);
        fs::create_directories(root / "home" / "Desktop");
        state.InstallDir = InstallFolderFor(QString::fromStdString(start.string()));
        context = {medium, {root / "data", root / "config", root / "home" / "Desktop"}};
    }
    fs::path Target() const { return state.InstallDir.toStdString(); }
    // Clears the lines first, so after several runs they describe the last one. The language
    // position is a copy here: a change Install makes to it is lost, and a test that wants to see
    // it must call Install itself.
    std::vector<InstallFailure> Run(int language = -1) {
        lines.clear();
        return Install(state, language, context, [this](const QString& l) { lines << l; });
    }
    void AllOff() { state.WantShortcuts = state.WantAssociation = state.WantSamples = false; }
};

// The installed program folder the list gives, with the medium's bytes.
std::map<std::string, std::string> ExpectedTree(std::string_view language, bool samples) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : InstallManifest()) {
        if (!samples && (entry.group == Group::Samples || entry.group == Group::DrumPatterns))
            continue;
        std::string folder(entry.targetFolder);
        // Map keys are case-sensitive, so without this the expected tree would hold a "lessons/"
        // folder that the disk does not have.
        if (folder == "lessons")
            folder = "Lessons"; // created so, copied into as "lessons"
        if (!folder.empty())
            tree[folder + "/"] = "";
        const std::string_view source =
            entry.group == Group::CurrentLanguage ? language : entry.sourceName;
        tree[(folder.empty() ? "" : folder + "/") + std::string(entry.targetName)] =
            ContentOf(source);
    }
    return tree;
}

} // namespace

TEST_F(InstallFixture, EverythingOnInstallsTheWholeListAndTheLaunchers) {
    int language = -1;
    const auto failures =
        Install(state, language, context, [this](const QString& l) { lines << l; });
    // The message is evaluated only when the expectation fails, and then there is a first failure
    // to print.
    EXPECT_TRUE(failures.empty()) << failures.front().path << failures.front().reason.toStdString();
    QStringList expected = AllLines;
    expected[0] = expected[0].arg(state.InstallDir);
    EXPECT_EQ(lines, expected);
    // Install takes the position by reference and turns "nothing chosen" (-1) into the entry it
    // used.
    EXPECT_EQ(language, 0); // the list shows English from now on

    // Comparing whole trees also catches surplus files, not just absent or wrong ones.
    EXPECT_EQ(Tree(Target()), ExpectedTree("English", true));
    EXPECT_EQ(fs::status(Target() / "qf300").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    EXPECT_TRUE(fs::exists(root / "data/mime/packages/x-quillfret-tab.xml"));
    EXPECT_TRUE(fs::exists(root / "data/applications/quillfret-qf300.desktop"));
    EXPECT_TRUE(fs::exists(root / "data/applications/quillfret-3.desktop"));
    EXPECT_TRUE(fs::exists(root / "home/Desktop/Quillfret 3.desktop"));
    EXPECT_TRUE(fs::exists(root / "config/mimeapps.list"));
}

TEST_F(InstallFixture, TheChosenLanguageBecomesTheCurrentOne) {
    // The runs share one target folder, so each must overwrite the lang.qfl left by the one
    // before. Positions 4 and 5 follow the displayed list, not the copy order.
    for (const auto& [position, name] :
         {std::pair{1, "Deutsch"}, {4, "Portuguêses"}, {5, "Korean"}}) {
        Run(position);
        EXPECT_EQ(lines[3], QString("Installing the %1 language...").arg(QString::fromUtf8(name)));
        EXPECT_EQ(ReadBytes(Target() / "lang.qfl"), ContentOf(name));
        EXPECT_EQ(Tree(Target()), ExpectedTree(name, true));
    }
}

TEST_F(InstallFixture, EverythingOffCopiesTheProgramOnly) {
    AllOff();
    EXPECT_TRUE(Run().empty());
    const QStringList expected = {"Installing to: " + state.InstallDir,
                                  "Creating Program Directories...",
                                  "Installing Languages...",
                                  "Installing the English language...",
                                  "Installing Guitar Lessons...",
                                  "Installing Program Files...",
                                  "Installing Dependencies...",
                                  "Installation Finished."};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Tree(Target()), ExpectedTree("English", false));
    // Neither folder existed before the run, so absence proves nothing was registered. The desktop
    // did exist, so it has to be empty instead.
    EXPECT_FALSE(fs::exists(root / "data"));
    EXPECT_FALSE(fs::exists(root / "config"));
    EXPECT_TRUE(fs::is_empty(root / "home/Desktop"));
}

TEST_F(InstallFixture, ASecondRunGivesTheSameFiles) {
    fs::create_directories(root / "config");
    // An existing file with a comment and a foreign default must survive: the installer's line is
    // added below them, and the second run must not add it again.
    WriteBytes(root / "config/mimeapps.list",
               "# mine\n[Default Applications]\ntext/plain=ed.desktop;\n");
    Run();
    const auto first = Tree(root);
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Tree(root), first);
    EXPECT_EQ(ReadBytes(root / "config/mimeapps.list"),
              "# mine\n[Default Applications]\ntext/plain=ed.desktop;\n"
              "application/x-quillfret-tab=quillfret-qf300.desktop;\n");
}

// The secondary installer names the language folder "Languages"; setup then uses that folder.
TEST_F(InstallFixture, FoldersThatDifferOnlyInCaseAreOneFolder) {
    // The folders are made with other capitals than the installer uses. The two absence checks
    // below mean something only on a file system that tells upper and lower case apart.
    fs::create_directories(Target() / "Languages");
    fs::create_directories(Target() / "LESSONS");
    AllOff();
    EXPECT_TRUE(Run().empty());
    EXPECT_TRUE(fs::exists(Target() / "Languages/English"));
    EXPECT_TRUE(fs::exists(Target() / "LESSONS/8 - Harmonics.rtf"));
    EXPECT_FALSE(fs::exists(Target() / "languages"));
    EXPECT_FALSE(fs::exists(Target() / "Lessons"));
}

TEST_F(InstallFixture, AMediumWithoutIncludeSaysWhatWasNotInstalled) {
    fs::remove_all(medium / "include");
    AllOff();
    // Samples are on so that their groups count as failures too, while shortcuts and association
    // stay off. The sum is then the group sizes of the list: 7 + 1 + 8 + 3 + 9 + 33 = 61.
    state.WantSamples = true;
    const auto failures = Run();
    for (const char* folder : {"languages", "Lessons", "Sample Tablature", "Drum Machine Beats"})
        EXPECT_TRUE(fs::is_directory(Target() / folder)) << folder;
    EXPECT_EQ(failures.size(), 7u + 1 + 8 + 3 + 9 + 33);
    // Every stage is still reported; the end says how many failed instead of "Finished".
    EXPECT_TRUE(lines.contains("Installing Drum Machine Beats..."));
    EXPECT_FALSE(lines.contains("Installation Finished."));
    EXPECT_EQ(lines.back(),
              QString("Installation incomplete: %1 files or folders could not be installed.")
                  .arg(failures.size()));
    // The current language is reported under its target name, lang.qfl, but the reason names the
    // source, English.
    EXPECT_TRUE(lines.contains(
        QString("Not installed: %1/lang.qfl (cannot read %2/English: No such file or directory)")
            .arg(state.InstallDir, QString::fromStdString((medium / "include").string()))));
}

TEST_F(InstallFixture, AMissingParentFolderIsAFailure) {
    state.InstallDir = QString::fromStdString((root / "no such folder" / "Quillfret 3.0").string());
    AllOff();
    const auto failures = Run();
    ASSERT_FALSE(failures.empty());
    // The first failure is the program folder itself. Its parent must not be created on the way,
    // which the next check confirms.
    EXPECT_EQ(failures.front().path, Target());
    EXPECT_FALSE(fs::exists(root / "no such folder"));
}

TEST(DependencyFolder, OnlyAnAbsoluteSystemFolderIsUsed) {
    struct Case {
        bool registering;
        const char* systemDir;
        const char* expected;
    };
    // The system folder counts only when registering is on and the path is absolute. An empty or
    // relative path falls back to the installation folder.
    const Case cases[] = {
        {false, "/opt/sys", "/home/u/Quillfret 3.0"},
        {true, "/opt/sys", "/opt/sys"},
        {true, "", "/home/u/Quillfret 3.0"}, // Cancel at the prompt: never the root folder
        {true, "sys", "/home/u/Quillfret 3.0"},
    };
    for (const Case& c : cases) {
        WizardState state;
        state.InstallDir = "/home/u/Quillfret 3.0";
        state.WantRegisterDependencies = c.registering;
        state.SystemDir = c.systemDir;
        EXPECT_EQ(DependencyFolder(state), fs::path(c.expected)) << c.systemDir;
    }
}

TEST_F(InstallFixture, RegisteringNamesItsStage) {
    AllOff();
    state.WantRegisterDependencies = true;
    Run();
    EXPECT_EQ(lines[6], "Registering Dependencies...");
}
