#include "platform/atomic_write.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr const char* TempSuffix = ".XXXXXX";
constexpr size_t TempExtra = 1 + 7; // the leading dot and the suffix

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Outcome Fail(const fs::path& target, int error) {
    return Outcome::Failure(QString("Could not save \"%1\": %2.")
                                .arg(QString::fromStdString(target.string()), Reason(error)));
}

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The part of the target's name that the temporary name repeats: all of it, or as much as leaves
// room for the dot and the suffix within the folder's longest name, cut at a character boundary.
std::string TempStem(const fs::path& folder, const std::string& name) {
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    if (name.size() + TempExtra <= size_t(longest))
        return name;
    size_t keep = longest > long(TempExtra) ? size_t(longest) - TempExtra : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep);
}

bool IsTempNameOf(const char* entry, const std::string& stem) {
    const size_t length = std::strlen(entry);
    if (length != stem.size() + TempExtra || entry[0] != '.' ||
        stem.compare(0, std::string::npos, entry + 1, stem.size()) != 0 ||
        entry[1 + stem.size()] != '.')
        return false;
    for (const char* c = entry + 2 + stem.size(); *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

// A save holds a lock on its temporary file until the rename, and the lock dies with the process;
// so a temporary file of this target whose lock is free was left by a save that never finished.
void RemoveStaleTemps(const fs::path& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempNameOf(entry->d_name, stem))
            continue;
        const int fd =
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}
} // namespace

Outcome AtomicWrite(const fs::path& target, QByteArrayView bytes) {
    if (target.filename().empty())
        return Fail(target, EISDIR);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string stem = TempStem(folder, target.filename().string());
    RemoveStaleTemps(folder, stem);
    // A hidden name, so that no file list shows a half-written file.
    std::string pattern = (folder / ("." + stem + TempSuffix)).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(target, errno);
    const fs::path temp = pattern;
    ::flock(fd, LOCK_EX);

    // The new file gets the target's permissions, or the usual ones for a new file.
    struct stat existing {};
    mode_t mode;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    int error = 0;
    if (!WriteAll(fd, bytes.data(), bytes.size()))
        error = errno;
    if (!error && ::fchmod(fd, mode) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(temp.c_str());
    // Closing releases the lock, so only after the rename or the removal; the data is already on
    // the disk (fsync), so closing cannot lose it.
    ::close(fd);
    if (error)
        return Fail(target, error);
    // Make the rename itself durable; a failure here no longer endangers the data.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Outcome::Success();
}
