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
constexpr int MaxLinkHops = 40;     // as the kernel allows when it opens a path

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

// The file a save through `named` replaces: a symbolic link is followed to the file it names,
// and on through a link to a link, so that the link stays and its file takes the new content. A
// relative link is read from the link's own folder. A chain that ends where no file is yet (a
// dangling link) names the file to create.
bool FollowLinks(const fs::path& named, fs::path* file, int* error) {
    fs::path path = named;
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *file = path;
            return true;
        }
        if (hops == MaxLinkHops) {
            *error = ELOOP;
            return false;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || size_t(length) == link.size()) {
            *error = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        link.resize(size_t(length));
        const fs::path next(link);
        path = next.is_absolute() || !path.has_parent_path() ? next : path.parent_path() / next;
    }
}
} // namespace

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (fd_ < 0)
        return;
    // Never committed: the temporary file goes, the target stays as it was.
    ::unlink(temp_.c_str());
    ::close(fd_);
}

Outcome AtomicFile::Open() {
    int error = 0;
    if (!FollowLinks(target_, &file_, &error))
        return Fail(target_, error);
    if (file_.filename().empty())
        return Fail(target_, EISDIR);
    folder_ = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    const std::string stem = TempStem(folder_, file_.filename().string());
    RemoveStaleTemps(folder_, stem);
    // A hidden name, so that no file list shows a half-written file.
    std::string pattern = (folder_ / ("." + stem + TempSuffix)).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        return Fail(target_, errno);
    temp_ = pattern;
    ::flock(fd_, LOCK_EX);
    return Outcome::Success();
}

bool AtomicFile::Write(QByteArrayView bytes) {
    if (fd_ < 0 || error_)
        return false;
    if (!WriteAll(fd_, bytes.data(), bytes.size())) {
        error_ = errno;
        return false;
    }
    // The disk starts on this piece while the caller makes the next; fsync waits for it all.
    ::sync_file_range(fd_, written_, bytes.size(), SYNC_FILE_RANGE_WRITE);
    written_ += bytes.size();
    return true;
}

bool AtomicFile::WriteAt(qsizetype offset, QByteArrayView bytes) {
    if (fd_ < 0 || error_)
        return false;
    if (offset < 0 || offset + bytes.size() > written_) {
        error_ = EINVAL;
        return false;
    }
    const char* data = bytes.data();
    qsizetype size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = errno;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

Outcome AtomicFile::Commit() {
    if (fd_ < 0)
        return Fail(target_, EBADF);
    // The new file gets the target's permissions, or the usual ones for a new file.
    struct stat existing {};
    mode_t mode;
    if (::stat(file_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    int error = error_;
    if (!error && ::fchmod(fd_, mode) != 0)
        error = errno;
    if (!error && ::fsync(fd_) != 0)
        error = errno;
    if (!error && ::rename(temp_.c_str(), file_.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(temp_.c_str());
    // Closing releases the lock, so only after the rename or the removal; the data is already on
    // the disk (fsync), so closing cannot lose it.
    ::close(fd_);
    fd_ = -1;
    if (error)
        return Fail(target_, error);
    // Make the rename itself durable; a failure here no longer endangers the data.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Outcome::Success();
}

Outcome AtomicWrite(const fs::path& target, QByteArrayView bytes) {
    AtomicFile file(target);
    if (Outcome opened = file.Open(); !opened)
        return opened;
    file.Write(bytes);
    return file.Commit();
}
