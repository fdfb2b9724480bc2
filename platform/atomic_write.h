#pragma once
// Every data file the program writes goes through here: the bytes are written to a temporary
// file in the target's folder, flushed to the disk (fsync), and renamed over the target. On
// failure the target is untouched, no temporary file is left, and the outcome carries a message
// naming the file and the reason, for the caller to show. Temporary files of the same target
// that a save killed half-way left behind are removed by the next save.
#include "platform/outcome.h"

#include <QByteArrayView>

#include <filesystem>

Outcome AtomicWrite(const std::filesystem::path& target, QByteArrayView bytes);
