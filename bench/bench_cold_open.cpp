// The largest document (1023 staves of 8 tracks) opened in fresh processes, where every page the
// open touches is new to the process, as at a user's first open after start-up. The files stay in
// the page cache throughout: it is the process that is cold, not the disk.
//
// BM_ColdOpen: dense (every note cell filled; argument 0) and sparse (one note in every eighth
// column; argument 1). Each sample starts two processes, alternating which goes first: this
// program opening the file into a new document, and read_and_split, the reference, reading the
// same file in 256 KB pieces and finding every line end: the floor of any reader. Both time only
// that work. Goal: the open under 1.5 times the reference, in time (the pairwise ratio) and near
// it in fresh pages. outside.sh runs the dense one beside the outside benchmarks.
//
// BM_FirstEditAfterOpen: a column inserted (argument 0) or removed (1) on all tracks right after
// an open, at the cursor as the open leaves it (the start; third argument 0) or on the last staff
// (1), in the document with every staff but the last filled (second argument 0) or the sparse
// one (1); each sample is a fresh process. The later edits are the same edit at the same place
// again, each undone untimed; on the last staff also the same edit right after one at the start
// (later_after_start), which moves the gap across the document as the first one there does.
// Goal: the first costs what the later ones cost.
#include "bench_support.h"
#include "document/qf3_format.h"
#include "document/score_edits.h"
#include "fresh_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- the children ----

Outcome Open(const char* file, ScoreDocument& doc) {
    Qf3Content content;
    const Outcome read = ReadQf3File(file, &content);
    if (!read)
        return read;
    doc.ResetToNewDocument();
    ApplyQf3(std::move(content), doc);
    return Outcome::Success();
}

// Prints the open's seconds and fresh pages.
int OpenOnce(const char* file) {
    ScoreDocument doc;
    Outcome opened = Outcome::Success();
    const fresh::Cost cost = fresh::Measure([&] { opened = Open(file, doc); });
    if (!opened)
        return 1;
    std::printf("%.9f %ld\n", cost.seconds, cost.faults);
    std::fflush(stdout);
    std::_Exit(0); // the document's memory goes with the process: freeing it is no part of an open
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Prints the first edit's seconds, the later ones' median, and the fresh pages of the first and
// of all the later ones together.
int EditAfterOpen(const char* file, bool remove, bool onLastStaff) {
    ScoreDocument doc;
    if (!Open(file, doc))
        return 1;
    if (onLastStaff)
        doc.CurrentStaff = doc.TotalStaves;
    doc.CurrentNoteNumber = 0;
    bool refused = false;
    const auto edit = [&](bool removing) {
        if (removing)
            RemoveColumn(doc, true);
        else
            refused |= !InsertColumn(doc, true);
    };
    const fresh::Cost first = fresh::Measure([&] { edit(remove); });
    edit(!remove);
    std::vector<double> later;
    long laterFaults = 0;
    for (int i = 0; i < 30; ++i) {
        const fresh::Cost again = fresh::Measure([&] { edit(remove); });
        edit(!remove);
        later.push_back(again.seconds);
        laterFaults += again.faults;
    }
    // On the last staff, the first edit moves the gap across the document: so does a later
    // edit there that follows one at the start.
    std::vector<double> across;
    for (int i = 0; onLastStaff && i < 10; ++i) {
        doc.CurrentStaff = 1;
        edit(remove);
        edit(!remove);
        doc.CurrentStaff = doc.TotalStaves;
        across.push_back(fresh::Measure([&] { edit(remove); }).seconds);
        edit(!remove);
    }
    if (refused)
        return 1;
    std::printf("%.9f %.9f %ld %ld %.9f\n", first.seconds, Median(later), first.faults, laterFaults,
                Median(across));
    std::fflush(stdout);
    std::_Exit(0);
}

// ---- the benchmarks ----

// The saved documents, written once for the run.
struct Files {
    fs::path folder, dense, sparse, lastStaffEmpty;
    Files() {
        folder = fs::temp_directory_path() / ("qf3-cold-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        dense = folder / "dense.qf3";
        sparse = folder / "sparse.qf3";
        lastStaffEmpty = folder / "last-staff-empty.qf3";
        SaveQf3File(dense, LargestSavedDocument(false));
        SaveQf3File(sparse, LargestSavedDocument(true));
        SaveQf3File(lastStaffEmpty, LargestSavedDocument(false, (LargestStaves - 1) * 32));
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};
Files& SharedFiles() {
    static Files files;
    return files;
}

std::string Self() {
    return fs::read_symlink("/proc/self/exe").string();
}

void BM_ColdOpen(benchmark::State& state) {
    const std::string file = (state.range(0) ? SharedFiles().sparse : SharedFiles().dense).string();
    const std::string reference = (fs::path(Self()).parent_path() / "read_and_split").string();
    std::vector<double> open, ref, ratio, openFaults, refFaults;
    for (auto _ : state) {
        std::vector<double> ours, theirs;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (open.size() % 2 == 0))
                ours = fresh::Run({Self(), "--open", file});
            else
                theirs = fresh::Run({reference, file});
        }
        if (ours.size() < 2 || theirs.size() < 2) {
            state.SkipWithError("a child failed");
            break;
        }
        state.SetIterationTime(ours[0]);
        open.push_back(ours[0] * 1e3);
        ref.push_back(theirs[0] * 1e3);
        ratio.push_back(ours[0] / theirs[0]);
        openFaults.push_back(ours[1]);
        refFaults.push_back(theirs[1]);
    }
    if (open.empty())
        return;
    state.counters["open_ms"] = Median(open);
    state.counters["reference_ms"] = Median(ref);
    state.counters["ratio"] = Median(ratio);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["open_faults"] = Median(openFaults);
    state.counters["reference_faults"] = Median(refFaults);
}
BENCHMARK(BM_ColdOpen)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_FirstEditAfterOpen(benchmark::State& state) {
    const std::string file =
        (state.range(1) ? SharedFiles().sparse : SharedFiles().lastStaffEmpty).string();
    const std::string kind = state.range(0) ? "remove" : "insert";
    const std::string where = state.range(2) ? "last" : "start";
    std::vector<double> first, later, firstFaults, laterFaults, across;
    for (auto _ : state) {
        const std::vector<double> got = fresh::Run({Self(), "--edit", file, kind, where});
        if (got.size() < 5) {
            state.SkipWithError("a child failed");
            break;
        }
        state.SetIterationTime(got[0]);
        first.push_back(got[0] * 1e6);
        later.push_back(got[1] * 1e6);
        firstFaults.push_back(got[2]);
        laterFaults.push_back(got[3]);
        across.push_back(got[4] * 1e6);
    }
    if (first.empty())
        return;
    state.counters["first_us"] = Median(first);
    state.counters["later_us"] = Median(later);
    state.counters["first_max_us"] = *std::max_element(first.begin(), first.end());
    state.counters["first_faults"] = Median(firstFaults);
    state.counters["later_faults_all"] = Median(laterFaults);
    if (state.range(2))
        state.counters["later_after_start_us"] = Median(across);
}
BENCHMARK(BM_FirstEditAfterOpen)
    ->ArgNames({"remove", "sparse", "last_staff"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0)
        return OpenOnce(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "--edit") == 0)
        return EditAfterOpen(argv[2], std::strcmp(argv[3], "remove") == 0,
                             std::strcmp(argv[4], "last") == 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
