#pragma once
// Every data file the program writes goes through here: the bytes are written to a temporary
// file in the target's folder, flushed to the disk (fsync), and renamed over the target. On
// failure the target is untouched, no temporary file is left, and the outcome carries a message
// naming the file and the reason, for the caller to show. Temporary files of the same target
// that a save killed half-way left behind are removed by the next save. A target that is a
// symbolic link stays one: the file it names (through any chain of links) is the one replaced,
// with its permissions.
#include "platform/outcome.h"

#include <QByteArrayView>

#include <filesystem>

Outcome AtomicWrite(const std::filesystem::path& target, QByteArrayView bytes);

// The same for bytes made in pieces: each piece goes to the disk as it comes, while the next is
// made. Open, Write each piece, then Commit; a file never committed is removed, and the target
// stays as it was.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    Outcome Open();
    // False once a piece has failed; Commit then reports why.
    bool Write(QByteArrayView bytes);
    // Writes again, in place, bytes already written from `offset` on (a length that is known
    // only once what it measures is written).
    bool WriteAt(qsizetype offset, QByteArrayView bytes);
    qsizetype Written() const { return written_; }
    Outcome Commit();

private:
    std::filesystem::path target_; // the name the user chose, which messages show
    std::filesystem::path file_;   // the file replaced: the target with its links followed
    std::filesystem::path folder_, temp_;
    int fd_ = -1;
    int error_ = 0;
    qsizetype written_ = 0;
};
