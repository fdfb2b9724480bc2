// Language files and gig notes of hostile size. Goals: after the first, a lookup in a 100 MB
// lang.qfl costs microseconds, not a read of the file; showing a gig costs about a raw read of
// its file, linear in its size. References: a raw read of the same file (QFile::readAll).
#include "bench_support.h"
#include "language/language_file.h"
#include "platform/program_folder.h"
#include "tools/practice/gig_diary.h"

#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

// `megabytes` of short CR LF lines, written an hour ago (as a file found at start-up).
void WriteLines(const fs::path& path, long megabytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    std::string chunk;
    for (int i = 0; chunk.size() < (1 << 20); ++i)
        chunk += "Line of text " + std::to_string(i) + "\r\n";
    for (long i = 0; i < megabytes; ++i)
        out << chunk;
    out.close();
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void RawRead(benchmark::State& state, const fs::path& path) {
    for (auto _ : state) {
        QFile file(QString::fromStdString(path.string()));
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

struct Folder {
    QTemporaryDir dir;
    fs::path root{dir.path().toStdString()};
    Folder() { SetProgramFolder(root); }
};

void BM_LanguageLookupInA100MBFile(benchmark::State& state) {
    Folder folder;
    WriteLines(folder.root / "lang.qfl", 100);
    benchmark::DoNotOptimize(LanguageBlock(303, 13)); // the first lookup reads the file
    for (auto _ : state)
        benchmark::DoNotOptimize(LanguageBlock(303, 13));
}
BENCHMARK(BM_LanguageLookupInA100MBFile)->Unit(benchmark::kMicrosecond);

void BM_ReferenceRawReadOf100MB(benchmark::State& state) {
    Folder folder;
    WriteLines(folder.root / "lang.qfl", 100);
    RawRead(state, folder.root / "lang.qfl");
}
BENCHMARK(BM_ReferenceRawReadOf100MB)->Unit(benchmark::kMillisecond);

// state.range(0): megabytes of notes.
void BM_ShowAGig(benchmark::State& state) {
    Folder folder;
    const QString name = "07-04-2002 -- Big";
    WriteLines(folder.root / "gigs" / name.toStdString(), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ShowGig(name));
}
BENCHMARK(BM_ShowAGig)->Arg(8)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReferenceRawReadOfAGig(benchmark::State& state) {
    Folder folder;
    WriteLines(folder.root / "gig", state.range(0));
    RawRead(state, folder.root / "gig");
}
BENCHMARK(BM_ReferenceRawReadOfAGig)->Arg(8)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
