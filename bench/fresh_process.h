#pragma once
// Samples taken in fresh processes, where every page a piece of work touches is new to the
// process (as at a user's first open after start-up): a child measures its one piece of work and
// prints its figures on one line; the benchmark starts the child and reads them.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fresh {

inline long MinorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The time a piece of work took and the fresh pages it touched (minor faults).
struct Cost {
    double seconds = 0;
    long faults = 0;
};

template <typename Work> Cost Measure(Work&& work) {
    const long faults = MinorFaults();
    const auto t0 = std::chrono::steady_clock::now();
    work();
    const auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), MinorFaults() - faults};
}

// Starts `args` (the program's path first) and returns the numbers it printed; none when it
// could not start or did not exit with 0.
inline std::vector<double> Run(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char chunk[256];
    for (ssize_t n; started && (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    if (!started || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    std::vector<double> numbers;
    const char* p = text.c_str();
    double value = 0;
    for (int used = 0; std::sscanf(p, "%lf%n", &value, &used) == 1; p += used)
        numbers.push_back(value);
    return numbers;
}

} // namespace fresh
