// Start to main window, watched from outside on a real X display (run under `xvfb-run -a`): from
// starting a fresh qf300 process (settings that skip the start window) to the X server mapping
// its first window, against the same for a separate minimal Qt Widgets program
// (bench/minimal_window.cpp), which links QtWidgets alone. The two run alternately, in pairs;
// the ratio is the median of the pairs' ratios. Goal: under twice the minimal window's time.
// Beside it, the time to the first drawing into that window (the X server's damage report):
// what the user sees of the window before it is a black or empty frame.
// QF_BENCH_PROGRAM names another build's qf300 to time instead, for a comparison.
#include "platform/settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// The server's view of the windows. Under a window manager a program's window is put into a
// frame of the manager's: it is shown once both are mapped.
class Server {
public:
    Server() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        pid_ = Atom("_NET_WM_PID");
        wmCheck_ = Atom("_NET_SUPPORTING_WM_CHECK");
        if (const auto* ext = xcb_get_extension_data(c_, &xcb_damage_id); ext && ext->present) {
            std::free(
                xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
            damageNotify_ = ext->first_event + XCB_DAMAGE_NOTIFY;
        }
    }
    ~Server() { xcb_disconnect(c_); }
    bool Ok() const { return !xcb_connection_has_error(c_) && root_ != 0; }

    // Whether a window manager runs (it names its own window on the root).
    bool HasWindowManager() {
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, root_, wmCheck_, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool has = reply && xcb_get_property_value_length(reply) == 4;
        std::free(reply);
        return has;
    }

    struct Shown {
        double ms;
        int width, height;
        // To the first drawing into the window after it was mapped; 0 when none came.
        double paintedMs = 0;
    };
    // Starts `program` and waits (up to 20 s) for the first window of that process to be shown.
    std::optional<Shown> TimeStart(const char* program) {
        Drain();
        windows_.clear();
        char* args[] = {const_cast<char*>(program), nullptr};
        const auto t0 = Clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, program, nullptr, nullptr, args, environ) != 0)
            return std::nullopt;
        std::optional<Shown> shown;
        xcb_window_t window = 0;
        const auto deadline = t0 + std::chrono::seconds(20);
        while (!window) {
            xcb_generic_event_t* event = NextEvent(deadline);
            if (!event)
                break;
            const auto t1 = Clock::now();
            if (const xcb_window_t mapped = Note(event); mapped && PidOf(mapped) == child) {
                window = mapped;
                shown = Shown{std::chrono::duration<double, std::milli>(t1 - t0).count(), 0, 0};
            }
            std::free(event);
        }
        // The first drawing the server reports for the window after its map.
        while (shown && damageNotify_ && !shown->paintedMs) {
            xcb_generic_event_t* event = NextEvent(deadline);
            if (!event)
                break;
            const auto t1 = Clock::now();
            if ((event->response_type & 0x7F) == damageNotify_ &&
                reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window)
                shown->paintedMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
            else
                Note(event);
            std::free(event);
        }
        if (shown) {
            auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
            if (g) {
                shown->width = g->width;
                shown->height = g->height;
                std::free(g);
            }
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The server has let go of the process's windows before the next start.
        const auto gone = Clock::now() + std::chrono::seconds(5);
        while (window) {
            xcb_generic_event_t* event = NextEvent(gone);
            if (!event)
                break;
            if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
                reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window)
                window = 0;
            std::free(event);
        }
        return shown;
    }

private:
    // A top-level window of a program, and the frame it was put in.
    struct Watched {
        xcb_window_t window, frame = 0;
    };

    // Follows one event; returns the program's window when this event shows it.
    xcb_window_t Note(const xcb_generic_event_t* event) {
        switch (event->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (e->parent == root_ && !e->override_redirect) {
                // Its own map is reported wherever it is mapped, in a frame too.
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(c_, e->window, XCB_CW_EVENT_MASK, &mask);
                // Reports the first drawing into it, from before its map on; the server frees
                // the report with the window.
                if (damageNotify_)
                    xcb_damage_create(c_, xcb_generate_id(c_), e->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                windows_.push_back({e->window});
            }
            return 0;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            for (Watched& w : windows_)
                if (w.window == e->window) {
                    w.frame = e->parent == root_ ? 0 : e->parent;
                    if (Viewable(w.window))
                        return w.window;
                }
            return 0;
        }
        case XCB_MAP_NOTIFY: {
            // The window may have been mapped before its own events were asked for: the
            // server says whether it and its frame are mapped now.
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            for (const Watched& w : windows_)
                if ((w.window == e->window || (w.frame && w.frame == e->window)) &&
                    Viewable(w.window))
                    return w.window;
            return 0;
        }
        default:
            return 0;
        }
    }
    bool Viewable(xcb_window_t window) {
        if (!window)
            return false;
        auto* reply =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
        const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }
    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }
    pid_t PidOf(xcb_window_t window) {
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }
    void Drain() {
        xcb_flush(c_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_))
            std::free(event);
    }
    xcb_generic_event_t* NextEvent(Clock::time_point deadline) {
        xcb_flush(c_);
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(c_))
                return event;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(c_))
                return nullptr;
            pollfd ready{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(left.count()) + 1);
        }
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_atom_t pid_ = 0, wmCheck_ = 0;
    uint8_t damageNotify_ = 0;
    std::vector<Watched> windows_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartToFirstWindow(benchmark::State& state) {
    Server server;
    if (!server.Ok()) {
        state.SkipWithError("no X server");
        return;
    }
    const char* qf300 = std::getenv("QF_BENCH_PROGRAM");
    if (!qf300 || !*qf300)
        qf300 = QF_PROGRAM;
    std::vector<double> program, minimal, ratios, programPainted, minimalPainted, paintedRatios;
    int width = 0, height = 0;
    for (auto _ : state) {
        // Each pair starts with the other one of the two than the last pair did.
        const bool programFirst = program.size() % 2 == 0;
        std::optional<Server::Shown> a, b;
        if (programFirst) {
            a = server.TimeStart(qf300);
            b = server.TimeStart(QF_MINIMAL);
        } else {
            b = server.TimeStart(QF_MINIMAL);
            a = server.TimeStart(qf300);
        }
        if (!a || !b) {
            state.SkipWithError(!a ? "qf300 showed no window" : "the minimal program showed none");
            return;
        }
        if (a->width != b->width || a->height != b->height) {
            std::fprintf(stderr, "qf300 %dx%d, minimal %dx%d\n", a->width, a->height, b->width,
                         b->height);
            state.SkipWithError("the two windows differ in size");
            return;
        }
        width = a->width;
        height = a->height;
        state.SetIterationTime(a->ms / 1000);
        program.push_back(a->ms);
        minimal.push_back(b->ms);
        ratios.push_back(a->ms / b->ms);
        if (a->paintedMs && b->paintedMs) {
            programPainted.push_back(a->paintedMs);
            minimalPainted.push_back(b->paintedMs);
            paintedRatios.push_back(a->paintedMs / b->paintedMs);
        }
    }
    state.counters["qf300_ms"] = Median(program);
    state.counters["minimal_ms"] = Median(minimal);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    if (!paintedRatios.empty()) {
        state.counters["qf300_painted_ms"] = Median(programPainted);
        state.counters["minimal_painted_ms"] = Median(minimalPainted);
        state.counters["painted_ratio"] = Median(paintedRatios);
        state.counters["painted_pairs"] = double(paintedRatios.size());
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}
BENCHMARK(BM_StartToFirstWindow)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// A window manager for the run, when none runs: without one no window is maximized, and the
// two programs would show windows of their designed sizes, not of the screen's.
pid_t StartWindowManager() {
    Server server;
    if (!server.Ok() || server.HasWindowManager())
        return 0;
    char name[] = "openbox";
    char* args[] = {name, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, name, nullptr, nullptr, args, environ) != 0)
        return 0;
    for (int i = 0; i < 100 && !server.HasWindowManager(); ++i)
        ::usleep(50000);
    return pid;
}
} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "These benchmarks show windows: run them under xvfb-run -a "
                             "-s '-screen 0 1280x1024x24'.\n");
        return 1;
    }
    // A settings folder of the run's own, shared by every started process: no start window.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    SaveSetting("Registration", "YesOrNo", "0");
    const pid_t windowManager = StartWindowManager();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (windowManager) {
        ::kill(windowManager, SIGTERM);
        ::waitpid(windowManager, nullptr, 0);
    }
    return 0;
}
