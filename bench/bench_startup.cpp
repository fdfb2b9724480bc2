// Start to main window on a real X display (run under `xvfb-run -a`): from starting a process to
// the first paint of its window, for the program's start-up (settings that skip the start
// window, the device opened as at every start) and for a minimal Qt window. Goal: under twice
// the minimal window's time.
#include "platform/settings.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
constexpr const char* ReadyFdVariable = "QF_BENCH_READY_FD";

// Writes one byte to the parent once `window` has been painted for the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            done_ = true;
            // After the paint pass that this event is part of has gone to the server.
            QTimer::singleShot(0, [] {
                const int fd = std::atoi(std::getenv(ReadyFdVariable));
                const char byte = 1;
                (void)!::write(fd, &byte, 1);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool done_ = false;
};

// The program's own start, as its main does.
int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    frmMain window;
    FirstPaint ready(&window);
    window.Form_Load({});
    if (!window.isVisible())
        window.showMaximized();
    return app.exec();
}

int RunMinimal(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    FirstPaint ready(&window);
    window.showMaximized();
    return app.exec();
}

// Starts this executable with `mode` and times it to its first paint.
void TimeStart(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        setenv(ReadyFdVariable, std::to_string(pipeFds[1]).c_str(), 1);
        char self[] = "/proc/self/exe";
        char* args[] = {self, const_cast<char*>(mode), nullptr};
        const auto t0 = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, self, nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("could not start");
            break;
        }
        ::close(pipeFds[1]);
        pollfd ready{pipeFds[0], POLLIN, 0};
        const bool shown = ::poll(&ready, 1, 10000) == 1;
        const auto t1 = std::chrono::steady_clock::now();
        ::close(pipeFds[0]);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        if (!shown) {
            state.SkipWithError("the window never showed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void BM_StartToMainWindow(benchmark::State& state) {
    TimeStart(state, "--program");
}
void BM_StartToMinimalWindow(benchmark::State& state) {
    TimeStart(state, "--minimal");
}
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMinimalWindow)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--program") == 0)
        return RunProgram(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--minimal") == 0)
        return RunMinimal(argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "These benchmarks show windows: run them under xvfb-run -a.\n");
        return 1;
    }
    // A settings folder of the run's own, shared by every started process: no start window.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    SaveSetting("Registration", "YesOrNo", "0");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
