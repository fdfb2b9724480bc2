// Measures a program's key path from outside, as a user's keyboard reaches it: starts the program,
// finds its window, and types digits into it through XTest, alternately two digits so that each
// press changes what the window shows. For each press it takes the time from sending the key to
// the first pixels that the window draws after it (a Damage notification), and over the whole run
// the program's own CPU time per key (every thread's, from /proc), less what it spends idle.
//
//   key_latency LABEL KEYS DIGIT DIGIT -- PROGRAM [ARGUMENTS...]
//
// Prints one line: LABEL, the latencies (median, 10th and 90th percentile, in microseconds) and
// the CPU time per key. Needs an X server with the XTEST and DAMAGE extensions and a window
// manager that gives the new window the focus (key_path.sh runs openbox under Xvfb).
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "key_latency: %s\n", what);
    std::exit(1);
}

// CPU time of every thread of `pid` so far, in nanoseconds (the first field of schedstat).
long long CpuNanos(pid_t pid) {
    long long total = 0;
    std::error_code ec;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        if (in >> ns)
            total += ns;
    }
    return total;
}

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                     xcb_atom_t type) {
    auto reply =
        Own(xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The largest viewable window that the window manager lists for `pid`, or 0.
xcb_window_t WindowOf(xcb_connection_t* c, xcb_window_t root, pid_t pid) {
    const xcb_atom_t clients = Atom(c, "_NET_CLIENT_LIST"), wmPid = Atom(c, "_NET_WM_PID");
    xcb_window_t best = 0;
    int bestArea = 0;
    for (const std::uint32_t w : Cardinals(c, root, clients, XCB_ATOM_WINDOW)) {
        const auto owner = Cardinals(c, w, wmPid, XCB_ATOM_CARDINAL);
        if (owner.empty() || pid_t(owner[0]) != pid)
            continue;
        auto attributes =
            Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
        auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (const int area = geometry->width * geometry->height; area > bestArea) {
            best = w;
            bestArea = area;
        }
    }
    return best;
}

xcb_keycode_t KeycodeOf(xcb_connection_t* c, char digit) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = Own(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(count)), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < map->keysyms_per_keycode; ++i)
            if (syms[k * map->keysyms_per_keycode + i] == xcb_keysym_t(digit))
                return xcb_keycode_t(setup->min_keycode + k);
    return 0;
}

class Damage {
public:
    Damage(xcb_connection_t* c, xcb_window_t w) : c_(c) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
        if (!ext || !ext->present)
            Fail("the X server has no DAMAGE extension");
        std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        notify_ = std::uint8_t(ext->first_event + XCB_DAMAGE_NOTIFY);
        damage_ = xcb_generate_id(c);
        xcb_damage_create(c, damage_, w, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(c);
    }
    // Forgets what was drawn so far, so that the next drawing notifies again.
    void Reset() {
        xcb_damage_subtract(c_, damage_, XCB_NONE, XCB_NONE);
        xcb_flush(c_);
    }
    // Waits up to `limit` for the window to be drawn on; true when it was.
    bool Wait(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                const bool drawn = (event->response_type & 0x7F) == notify_;
                std::free(event);
                if (drawn)
                    return true;
            }
            if (xcb_connection_has_error(c_))
                Fail("the X connection broke");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() < 0)
                return false;
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&fd, 1, int(left.count()) + 1);
        }
    }
    // Waits until the window has not been drawn on for `quiet`.
    void Settle(std::chrono::milliseconds quiet) {
        do
            Reset();
        while (Wait(quiet));
    }

private:
    xcb_connection_t* c_;
    xcb_damage_damage_t damage_ = 0;
    std::uint8_t notify_ = 0;
};

void Key(xcb_connection_t* c, xcb_window_t root, std::uint8_t type, xcb_keycode_t key) {
    xcb_test_fake_input(c, type, key, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(c);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 7 || std::strcmp(argv[5], "--") != 0)
        Fail("usage: key_latency LABEL KEYS DIGIT DIGIT -- PROGRAM [ARGUMENTS...]");
    const char* label = argv[1];
    const int keys = std::max(1, std::atoi(argv[2]));
    const char digits[2] = {argv[3][0], argv[4][0]};

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        Fail("no X display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (!xtest || !xtest->present)
        Fail("the X server has no XTEST extension");
    const xcb_keycode_t codes[2] = {KeycodeOf(c, digits[0]), KeycodeOf(c, digits[1])};
    if (!codes[0] || !codes[1])
        Fail("no key for a digit");

    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[6], argv + 6);
        std::perror("key_latency: exec");
        _exit(127);
    }
    const auto stop = [pid] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    };
    xcb_window_t window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = WindowOf(c, root, pid);
    }
    if (!window) {
        stop();
        Fail("the program showed no window");
    }
    Damage damage(c, window);
    // Start-up paints, the focus and any first timers are over before the keys.
    damage.Settle(std::chrono::milliseconds(500));

    // What the program spends idle in a second, to take off the run's time.
    const long long idle0 = CpuNanos(pid);
    const auto idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double idlePerSecond = double(CpuNanos(pid) - idle0) /
                                 std::chrono::duration<double>(Clock::now() - idleStart).count();

    std::vector<double> micros;
    const long long cpu0 = CpuNanos(pid);
    const auto runStart = Clock::now();
    for (int k = 0; k < keys; ++k) {
        damage.Reset();
        const auto t0 = Clock::now();
        Key(c, root, XCB_KEY_PRESS, codes[k % 2]);
        if (!damage.Wait(std::chrono::milliseconds(2000))) {
            stop();
            Fail("a key drew nothing");
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        Key(c, root, XCB_KEY_RELEASE, codes[k % 2]);
        damage.Settle(std::chrono::milliseconds(30));
    }
    const double runSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();
    const double cpuPerKey =
        (double(CpuNanos(pid) - cpu0) - idlePerSecond * runSeconds) / keys / 1000.0;
    stop();

    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::size_t(q * double(micros.size() - 1))]; };
    std::printf("%-14s keys %d  key to pixels us: median %.0f  p10 %.0f  p90 %.0f  "
                "client CPU us per key: %.0f  (idle %.0f us/s)\n",
                label, keys, at(0.5), at(0.1), at(0.9), cpuPerKey, idlePerSecond / 1000.0);
    return 0;
}
