#include "platform/atomic_write.h"
#include "platform/text_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
size_t EntryCount(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}
} // namespace

TEST(AtomicWrite, WritesAndReplaces) {
    QTemporaryDir dir;
    const fs::path target = fs::path(dir.path().toStdString()) / "song.qf3";
    ASSERT_TRUE(AtomicWrite(target, "first").ok);
    EXPECT_EQ(Slurp(target), "first");
    ::chmod(target.c_str(), 0640);
    const Outcome second = AtomicWrite(target, QByteArray("second\0x", 8));
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_TRUE(second.error.isEmpty());
    EXPECT_EQ(Slurp(target), std::string("second\0x", 8));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntryCount(target.parent_path()), 1u); // no temporary file left
}

TEST(AtomicWrite, FailureLeavesTargetAndNoTemporary) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    // The target is a folder with a file in it: the rename fails (even as root).
    const fs::path target = folder / "Tunings";
    fs::create_directory(target);
    std::ofstream(target / "Drop D") << "kept";
    const Outcome outcome = AtomicWrite(target, "data");
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains("Tunings")) << outcome.error.toStdString();
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(Slurp(target / "Drop D"), "kept");
    EXPECT_EQ(EntryCount(folder), 1u);
}

TEST(AtomicWrite, MissingFolderIsAnError) {
    QTemporaryDir dir;
    const Outcome outcome =
        AtomicWrite(fs::path(dir.path().toStdString()) / "no such folder" / "x.txt", "data");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
}

// What a save killed half-way leaves: its hidden temporary file. The next save of the same target
// removes it, but never a file of another target, a name not of our pattern, or the temporary
// file of a save still running (it holds its lock).
TEST(AtomicWrite, NextSaveRemovesStaleTemporaries) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    const std::string longName = std::string(255 - 4, 'n') + ".qf3";
    const std::string longStale = "." + longName.substr(0, 255 - 8) + ".k1LLed";
    const std::set<std::string> stale = {".song.qf3.AbC123", ".song.qf3.zz9ZZ9", longStale};
    const std::set<std::string> kept = {".song.qf3.AbC12", ".song.qf3.AbC12!",  ".other.qf3.AbC123",
                                        "song.qf3.AbC123", ".song.qf3.running", ".song.qf3.Live01",
                                        "song.qf3"};
    for (const auto& name : stale)
        std::ofstream(folder / name) << "half";
    for (const auto& name : kept)
        std::ofstream(folder / name) << "other";
    const int running = ::open((folder / ".song.qf3.Live01").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ASSERT_TRUE(AtomicWrite(folder / "song.qf3", "new").ok);
    ASSERT_TRUE(AtomicWrite(folder / longName, "long").ok);
    ::close(running);
    std::set<std::string> expected = kept;
    expected.insert(longName);
    EXPECT_EQ(Entries(folder), expected);
    EXPECT_EQ(Slurp(folder / "song.qf3"), "new");
}

// The temporary name is longer than the target's; names up to the system's limit still save,
// including one whose cut would fall inside a character.
TEST(AtomicWrite, SavesNamesUpToTheLongestAllowed) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    std::vector<std::string> names;
    for (size_t length : {247, 248, 250, 254, 255})
        names.push_back(std::string(length - 4, 'a') + ".qf3");
    std::string accented;
    while (accented.size() < 250)
        accented += "\xC3\xA9"; // é
    names.push_back(accented + ".qf3");
    names.push_back("b" + accented + ".qf3");
    for (const auto& name : names) {
        const Outcome outcome = AtomicWrite(folder / name, name);
        ASSERT_TRUE(outcome.ok) << name.size() << ": " << outcome.error.toStdString();
        EXPECT_EQ(Slurp(folder / name), name);
        ASSERT_TRUE(AtomicWrite(folder / name, "again").ok) << name.size();
        EXPECT_EQ(Slurp(folder / name), "again");
    }
    EXPECT_EQ(EntryCount(folder), names.size()); // no temporary file left
    EXPECT_FALSE(AtomicWrite(folder / std::string(256, 'x'), "too long").ok);
}

// A save through a symbolic link writes the file that the link names, beside it and with its
// permissions, and leaves the link a link: links/ holds the user's links to files in real/.
TEST(AtomicWrite, ALinkStaysAndItsFileTakesTheSave) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    const fs::path links = root / "links", real = root / "real";
    fs::create_directories(links);
    fs::create_directories(real);
    std::ofstream(real / "song.qf3") << "old";
    ::chmod((real / "song.qf3").c_str(), 0640);
    fs::create_symlink("../real/song.qf3", links / "song.qf3");
    fs::create_symlink(links / "song.qf3", links / "chain.qf3"); // absolute, to a relative link
    fs::create_symlink("song.qf3", links / "again.qf3");
    fs::create_symlink("../real/new.qf3", links / "new.qf3");
    fs::create_symlink("../nowhere/lost.qf3", links / "lost.qf3");
    fs::create_symlink("loop.qf3", links / "loop.qf3");
    const std::set<std::string> linkNames = {"song.qf3", "chain.qf3", "again.qf3",
                                             "new.qf3",  "lost.qf3",  "loop.qf3"};

    const struct {
        const char* link;
        bool saved;
        const char* file; // in real/, what it holds afterwards
        fs::perms perms;
    } cases[] = {
        {"song.qf3", true, "song.qf3", fs::perms(0640)},
        {"chain.qf3", true, "song.qf3", fs::perms(0640)},
        {"again.qf3", true, "song.qf3", fs::perms(0640)},
        // A dangling link: the file it names is made, as a new file would be.
        {"new.qf3", true, "new.qf3", fs::perms(0666 & ~0022)},
        // Its folder is missing, or the chain never ends: nothing is written.
        {"lost.qf3", false, nullptr, {}},
        {"loop.qf3", false, nullptr, {}},
    };
    const mode_t mask = ::umask(0022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const Outcome outcome = AtomicWrite(links / c.link, c.link);
        EXPECT_EQ(outcome.ok, c.saved) << outcome.error.toStdString();
        if (!c.saved) {
            EXPECT_TRUE(outcome.error.contains(QString::fromStdString((links / c.link).string())))
                << outcome.error.toStdString();
            continue;
        }
        EXPECT_EQ(Slurp(real / c.file), c.link);
        EXPECT_EQ(fs::status(real / c.file).permissions() & fs::perms::all, c.perms);
    }
    ::umask(mask);
    for (const auto& name : linkNames)
        EXPECT_TRUE(fs::is_symlink(links / name)) << name;
    // No temporary file left on either side, and nothing made beside the links.
    EXPECT_EQ(Entries(links), linkNames);
    EXPECT_EQ(Entries(real), (std::set<std::string>{"new.qf3", "song.qf3"}));
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST(TextFile, SplitsOnCrLfAndLf) {
    const struct {
        QByteArray bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},
        {"\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(TextFile, WritesCrLfCp1252AndReadsBack) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "lines.txt";
    const QStringList lines = {u"Tab \u00B2"_qs, "", u"\u20AC"_qs};
    ASSERT_TRUE(WriteTextLines(file, lines).ok);
    EXPECT_EQ(Slurp(file), "Tab \xB2\r\n\r\n\x80\r\n");
    QStringList back;
    ASSERT_TRUE(ReadTextLines(file, &back).ok);
    EXPECT_EQ(back, lines);
    std::vector<std::string> raw;
    ASSERT_TRUE(ReadByteLines(file, &raw).ok);
    EXPECT_EQ(raw, (std::vector<std::string>{"Tab \xB2", "", "\x80"}));
}

TEST(TextFile, RefusesTextCp1252CannotHold) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "lines.txt";
    const Outcome outcome = WriteTextLines(file, {u"snow \u2603"_qs});
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(u"\u2603"_qs));
    EXPECT_FALSE(fs::exists(file));
    QStringList lines{"stale"};
    EXPECT_FALSE(ReadTextLines(file, &lines).ok);
    EXPECT_TRUE(lines.isEmpty());
}
