// Opening and saving the largest document (1023 staves of 8 tracks), dense (every note cell
// filled; argument 0) and sparse (one note in every eighth column; argument 1), against reading
// and splitting, and writing, the same bytes with plain stdio in the same run. Goals: open under
// 1.5 times the plain read and split, save under 1.5 times the plain write with fsync.
#include "bench_support.h"
#include "document/qf3_format.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One folder and one saved file of the largest document for the whole run, of each kind.
struct Fixture {
    ScoreDocument doc;
    fs::path folder;
    fs::path file;
    QByteArray bytes;
    explicit Fixture(bool sparse) : doc(LargestSavedDocument(sparse)) {
        folder = fs::temp_directory_path() /
                 ("qf3-bench-" + std::to_string(::getpid()) + (sparse ? "-sparse" : "-dense"));
        fs::create_directories(folder);
        file = folder / "largest.qf3";
        WriteQf3(doc, &bytes);
        SaveQf3File(file, doc);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};
Fixture& Shared(const benchmark::State& state) {
    static std::map<bool, Fixture> fixtures;
    const bool sparse = state.range(0) != 0;
    return fixtures.try_emplace(sparse, sparse).first->second;
}

void Bytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * Shared(state).bytes.size());
}

void BM_OpenQf3(benchmark::State& state) {
    Fixture& f = Shared(state);
    ScoreDocument doc;
    for (auto _ : state) {
        Qf3Content content;
        if (!ReadQf3File(f.file, &content)) {
            state.SkipWithError("read failed");
            break;
        }
        doc.ResetToNewDocument();
        ApplyQf3(std::move(content), doc);
        benchmark::DoNotOptimize(doc.NoteGrid.View(0, 0));
    }
    Bytes(state);
    const double cells = double(doc.NoteGrid.ColumnCount()) * doc.NoteGrid.RowCount();
    state.counters["bytes_per_cell"] = double(doc.NoteGrid.CellBytes()) / cells;
}
BENCHMARK(BM_OpenQf3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parse alone, from bytes already in memory.
void BM_ParseQf3Bytes(benchmark::State& state) {
    Fixture& f = Shared(state);
    for (auto _ : state) {
        Qf3Content content;
        if (!ParseQf3(f.bytes, &content)) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(content.NoteGrid.View(0, 0));
    }
    Bytes(state);
}
BENCHMARK(BM_ParseQf3Bytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    Fixture& f = Shared(state);
    std::string buffer(size_t(f.bytes.size()), '\0');
    for (auto _ : state) {
        std::FILE* in = std::fopen(f.file.c_str(), "rb");
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        benchmark::DoNotOptimize(n);
    }
    Bytes(state);
}
BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same, into a buffer allocated for each read, as a reader of a whole file does: on machines
// where first touching fresh memory is slow, this is most of the cost of any open.
void BM_PlainReadFreshBuffer(benchmark::State& state) {
    Fixture& f = Shared(state);
    for (auto _ : state) {
        std::FILE* in = std::fopen(f.file.c_str(), "rb");
        std::string buffer(size_t(f.bytes.size()), '\0');
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        benchmark::DoNotOptimize(n);
    }
    Bytes(state);
}
BENCHMARK(BM_PlainReadFreshBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference of an open: the whole file read into a fresh buffer and split into its lines.
void BM_PlainReadAndSplit(benchmark::State& state) {
    Fixture& f = Shared(state);
    for (auto _ : state) {
        std::FILE* in = std::fopen(f.file.c_str(), "rb");
        std::string buffer(size_t(f.bytes.size()), '\0');
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        size_t lines = 0, textBytes = 0;
        const char* p = buffer.data();
        const char* end = p + n;
        while (p < end) {
            const char* q = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            if (!q)
                q = end;
            ++lines;
            textBytes += size_t(q - p) - (q > p && q[-1] == '\r');
            p = q + 1;
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(textBytes);
    }
    Bytes(state);
}
BENCHMARK(BM_PlainReadAndSplit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The save as the program does it: the lines, then a temporary file, fsync and rename.
void BM_SaveQf3(benchmark::State& state) {
    Fixture& f = Shared(state);
    const fs::path target = f.folder / "saved.qf3";
    for (auto _ : state)
        if (!SaveQf3File(target, f.doc)) {
            state.SkipWithError("save failed");
            break;
        }
    Bytes(state);
}
BENCHMARK(BM_SaveQf3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same bytes written by stdio with the same durability (fsync), and without it.
void PlainWrite(benchmark::State& state, bool sync) {
    Fixture& f = Shared(state);
    const fs::path target = f.folder / "plain.qf3";
    for (auto _ : state) {
        std::FILE* out = std::fopen(target.c_str(), "wb");
        std::fwrite(f.bytes.constData(), 1, size_t(f.bytes.size()), out);
        std::fflush(out);
        if (sync)
            ::fsync(::fileno(out));
        std::fclose(out);
    }
    Bytes(state);
}
void BM_PlainWriteSync(benchmark::State& state) {
    PlainWrite(state, true);
}
void BM_PlainWrite(benchmark::State& state) {
    PlainWrite(state, false);
}
BENCHMARK(BM_PlainWriteSync)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The lines alone, without the disk.
void BM_WriteQf3Bytes(benchmark::State& state) {
    Fixture& f = Shared(state);
    for (auto _ : state) {
        qsizetype made = 0;
        WriteQf3(f.doc, [&](QByteArrayView piece) {
            benchmark::DoNotOptimize(piece.data());
            made += piece.size();
            return true;
        });
        benchmark::DoNotOptimize(made);
    }
    Bytes(state);
}
BENCHMARK(BM_WriteQf3Bytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
