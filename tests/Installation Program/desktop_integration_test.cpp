/*
 * Tests the launcher text, the merge into the default-applications list, and the files that an
 * association and the shortcuts leave on disk. The text tests call the generating functions
 * directly, and read a launcher back through a small parser or hand it to the system's validator.
 * The file tests share a fixture that points every place at a temporary directory, run one install
 * call with an `InstallActions` that collects failures, then compare the files and the failures
 * found.
 */
#include "Installation Program/desktop_integration.h"

#include "installer_test_support.h"
#include "support/wait_until.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace installer;
using namespace installer_test;

namespace {

// What a desktop makes of an Exec value, by the desktop-entry rules, written apart from the
// code under test: first the string escapes, then the quoting of arguments, then %% and the
// field codes (kept as they stand).
QStringList ExecArguments(const QString& value) {
    // First pass, string escapes. Four backslashes in the value become two here, and the quoting
    // pass below makes one of those. A backslash that ends the value stays as it is.
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            text += next == 's'   ? QChar(' ')
                    : next == 'n' ? QChar('\n')
                    : next == 't' ? QChar('\t')
                    : next == 'r' ? QChar('\r')
                                  : next;
        } else {
            text += value[i];
        }
    }
    QStringList arguments;
    QString current;
    // `any` tells an empty argument from none: `""` gives one empty argument, while two spaces in
    // a row give nothing between them.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes a space belongs to the argument and a backslash takes the next character
        // literally; outside them a backslash is an ordinary character.
        if (quoted) {
            if (c == '\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ' ') {
            if (any)
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last argument has no space after it to end it.
    if (any)
        arguments << current;
    // Done after the split, on each argument: `100%%` becomes `100%`, while `%f` has no double
    // percent and stays.
    for (QString& argument : arguments)
        argument.replace("%%", "%");
    return arguments;
}

QString KeyValue(const QByteArray& entry, const QString& key) {
    for (const QString& line : QString::fromUtf8(entry).split('\n'))
        if (line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    return "<none>";
}

} // namespace

TEST(DesktopEntry, ExecHoldsAnyPathAsOneArgument) {
    // Between them the paths hold what quoting and escaping treat specially: space, dollar,
    // quotes, backslash, backtick, percent, tab and newline. The last also has a real backslash
    // before an `s`, which would come back as a space if it were not escaped.
    const QString paths[] = {
        "/home/u/Quillfret 3.0/qf300",
        "/tmp/dir with space $ \"q\"/Quillfret 3.0/qf300",
        "/tmp/back\\slash/`tick`/100%/qf300",
        "/tmp/Führer\tof\nlines/ \\s/qf300",
    };
    for (const QString& path : paths) {
        const QByteArray entry = LauncherText(path, "/i.png", true, "application/x-quillfret-tab");
        EXPECT_EQ(ExecArguments(KeyValue(entry, "Exec")), QStringList({path, "%f"}))
            << path.toStdString();
        const QByteArray menu = LauncherText(path, "/i.png", false, QString());
        EXPECT_EQ(ExecArguments(KeyValue(menu, "Exec")), QStringList({path})) << path.toStdString();
    }
}

// A second opinion from outside the project; without the tool the test is skipped, not failed.
TEST(DesktopEntry, TheLaunchersAreValidDesktopEntries) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    QTemporaryDir dir;
    const QString program = dir.path() + "/dir with space $ \"q\"/Quillfret 3.0/qf300";
    const QString icon = dir.path() + "/dir with space $ \"q\"/Quillfret 3.0/qf300.png";
    const std::pair<const char*, QByteArray> launchers[] = {
        {"quillfret-qf300.desktop",
         LauncherText(program, icon, true, MimeTypeName("Quillfret Tab"))},
        {"quillfret-3.desktop", LauncherText(program, icon, false, QString())},
    };
    for (const auto& [name, text] : launchers) {
        const fs::path file = fs::path(dir.path().toStdString()) / name;
        WriteBytes(file, text.toStdString());
        QProcess check;
        // Merged, so that complaints on standard error reach `readAll` too.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validator, {QString::fromStdString(file.string())});
        ASSERT_TRUE(check.waitForFinished(kWaitBoundMs));
        EXPECT_EQ(check.exitCode(), 0) << name << ": " << check.readAll().toStdString();
        // Warnings count even with exit code 0. The message above is evaluated only on failure, so
        // after a pass the whole output is still unread here.
        EXPECT_EQ(check.readAll(), QByteArray()) << name;
    }
}

TEST(MimeApps, OurDefaultIsMergedAndEveryOtherLineKept) {
    const std::string key = "application/x-quillfret-tab=quillfret-qf300.desktop;";
    struct Case {
        const char* name;
        std::string before, after;
    };
    // The expected texts fix where the key goes: a missing section is appended after a blank line,
    // an existing one gets the key after its last entry and before the blank line. With two old
    // keys, the first is replaced in place and the second removed, even when spaces surround the
    // `=`. The same key under another section is untouched.
    const Case cases[] = {
        {"no file", "", "[Default Applications]\n" + key + "\n"},
        {"other sections, no line end",
         "# mine\n[Added Associations]\napplication/x-quillfret-tab=other.desktop;",
         "# mine\n[Added Associations]\napplication/x-quillfret-tab=other.desktop;\n\n"
         "[Default Applications]\n" +
             key + "\n"},
        {"a default of its own",
         "[Default Applications]\ntext/plain=ed.desktop;\n\n[Removed Associations]\nx/y=z;\n",
         "[Default Applications]\ntext/plain=ed.desktop;\n" + key +
             "\n\n[Removed Associations]\nx/y=z;\n"},
        {"our key already, twice",
         "[Default Applications]\napplication/x-quillfret-tab = old.desktop;\n# note\n"
         "application/x-quillfret-tab=older.desktop;\nimage/png=eog.desktop;\n",
         "[Default Applications]\n" + key + "\n# note\nimage/png=eog.desktop;\n"},
    };
    for (const Case& c : cases) {
        const QByteArray merged =
            MergeDefaultApplication(QByteArray::fromStdString(c.before),
                                    "application/x-quillfret-tab", "quillfret-qf300.desktop");
        EXPECT_EQ(merged.toStdString(), c.after) << c.name;
        // Merging again must change nothing, so a repeated install does not make the list grow.
        EXPECT_EQ(MergeDefaultApplication(merged, "application/x-quillfret-tab",
                                          "quillfret-qf300.desktop"),
                  merged)
            << c.name;
    }
}

// A fresh root for each test. `SetUp` only names the three places and creates none, so the code
// under test has to make the directories it needs.
struct PlacesFixture : ::testing::Test {
    QTemporaryDir dir;
    fs::path root;
    DesktopPlaces places;
    QString icon; // the installed program's picture, 32 x 32
    void SetUp() override {
        root = dir.path().toStdString();
        places = {root / "data", root / "config", root / "Desktop"};
        icon = dir.filePath("qf300.png");
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::darkYellow);
        ASSERT_TRUE(picture.save(icon));
    }
};

TEST_F(PlacesFixture, TheAssociationWritesTheTypeItsIconTheLauncherAndTheDefault) {
    InstallActions actions(root);
    CreateFileAssociation("qf3", "Quillfret Tab", "/opt/Q 3.0/qf300", icon, places, actions);
    EXPECT_TRUE(actions.Failures().empty());
    const std::string xml = ReadBytes(root / "data/mime/packages/x-quillfret-tab.xml");
    EXPECT_NE(xml.find("<mime-type type=\"application/x-quillfret-tab\">"), std::string::npos);
    EXPECT_NE(xml.find("<comment>Quillfret Tab Document</comment>"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.qf3\"/>"), std::string::npos);
    // The icon the type's name calls for, in the user's theme at the picture's size.
    EXPECT_EQ(
        ReadBytes(root / "data/icons/hicolor/32x32/mimetypes/application-x-quillfret-tab.png"),
        ReadBytes(icon.toStdString()));
    const QByteArray launcher =
        QByteArray::fromStdString(ReadBytes(root / "data/applications/quillfret-qf300.desktop"));
    EXPECT_EQ(KeyValue(launcher, "MimeType"), "application/x-quillfret-tab;");
    EXPECT_EQ(KeyValue(launcher, "NoDisplay"), "true");
    // The launcher names the installed picture by its full path, not the copy in the theme.
    EXPECT_EQ(KeyValue(launcher, "Icon"), icon);
    EXPECT_EQ(KeyValue(launcher, "StartupWMClass"), "qf300");
    EXPECT_EQ(ReadBytes(root / "config/mimeapps.list"),
              "[Default Applications]\napplication/x-quillfret-tab=quillfret-qf300.desktop;\n");
    // `globs2` is written by the system's tool, so it can be expected only where that tool is
    // installed.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(fs::exists(root / "data/mime/globs2"));
    }
}

TEST_F(PlacesFixture, AMimeAppsListThatCannotBeReadIsLeftAloneAndReported) {
    // A directory in the file's place cannot be read as a file, whatever rights the test runs
    // with. The entry inside shows afterwards that it was not cleared away.
    fs::create_directories(root / "config/mimeapps.list/inside");
    InstallActions actions(root);
    CreateFileAssociation("qf3", "Quillfret Tab", "/q/qf300", icon, places, actions);
    // Exactly one failure means the other steps went through; asserted, because the next line
    // indexes the list.
    ASSERT_EQ(actions.Failures().size(), 1u);
    EXPECT_EQ(actions.Failures()[0].path, root / "config/mimeapps.list");
    EXPECT_TRUE(fs::exists(root / "config/mimeapps.list/inside"));
}

// The failure names the source picture, no icon directory is begun, and the launcher is still
// written: one failed step does not end the rest.
TEST_F(PlacesFixture, AMissingPictureLeavesTheTypeWithoutIconAndIsReported) {
    InstallActions actions(root);
    CreateFileAssociation("qf3", "Quillfret Tab", "/q/qf300", "/q/qf300.png", places, actions);
    ASSERT_EQ(actions.Failures().size(), 1u);
    EXPECT_EQ(actions.Failures()[0].path, "/q/qf300.png");
    EXPECT_FALSE(fs::exists(root / "data/icons"));
    EXPECT_TRUE(fs::exists(root / "data/applications/quillfret-qf300.desktop"));
}

TEST_F(PlacesFixture, ShortcutsGoOnTheDesktopOnlyWhenThereIsOne) {
    for (const bool hasDesktop : {false, true}) {
        // Both rounds share one root, so the desktop is reset first; removing a missing directory
        // is no error.
        fs::remove_all(root / "Desktop");
        if (hasDesktop)
            fs::create_directories(root / "Desktop");
        InstallActions actions(root);
        CreateShortcuts("/q/qf300", "/q/qf300.png", places, actions);
        // Having no desktop directory is not a failure; the menu entry is written either way.
        EXPECT_TRUE(actions.Failures().empty());
        const fs::path onDesktop = root / "Desktop/Quillfret 3.desktop";
        EXPECT_EQ(fs::exists(onDesktop), hasDesktop);
        const std::string menu = ReadBytes(root / "data/applications/quillfret-3.desktop");
        EXPECT_NE(menu.find("Name=Quillfret 3\n"), std::string::npos);
        EXPECT_EQ(menu.find("MimeType"), std::string::npos);
        if (hasDesktop) {
            EXPECT_EQ(ReadBytes(onDesktop), menu);
            // The desktop copy must be executable. The mask leaves only the read, write and
            // execute bits to compare.
            EXPECT_EQ(fs::status(onDesktop).permissions() & fs::perms::all, fs::perms(0755));
        }
    }
}
