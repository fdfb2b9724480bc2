// Measures what the user does from outside the program, as the keyboard and the mouse reach it:
// starts the program, finds its window, sends it keys and clicks through XTest and times each to
// the last pixels it causes (the X server's DAMAGE rectangles), with the program's own CPU time
// (every thread's, from /proc). The same is done to a reference program in turn, each in fresh
// processes, several rounds, so that both see the same machine.
//
//   outside_driver [OPTIONS] CASE -- PROGRAM [ARGUMENTS...] [-- REFERENCE [ARGUMENTS...]]
//   outside_driver --header                     (the line above the cases' lines)
//   outside_driver --wait-for-window-manager    (until one runs, up to 10 s)
//
// Prints one line for the case: the program's and the reference's median latency with the 10th
// and 90th percentiles, the ratio of the medians with the range of the rounds' ratios, the CPU
// time per action of each and their ratio, the pixels drawn per action, and the verdict against
// the goal. OPTIONS: --rounds N (3), --samples N per process (20), --quiet-ms N (100),
// --idle-seconds N (30), --shots DIR (screenshots of where the clicks go, with `import`),
// --log FILE (the programs' own output, else the driver's), --as NAME (the line's name when
// PROGRAM stands in for qf300, as plain_tab does: no verdict).
//
// Cases, PROGRAM being qf300 and a document (key_document dense; for `first` largest, which it
// opens through File > Open after starting without it), the reference key_reference:
//   fret        a digit typed into the cursor's cell          | one glyph
//   arrow       a click on the view's scroll-bar arrow, down   | Page Down / Page Up: the whole
//               and up in turn (one staff)                     | window scrolled by 100 rows
//   thumb       a drag of the thumb by one staff, down and up  | the same
//   right31     Right at column 31 of the last visible staff   | the same
//   insert      Insert Note On All Tracks at the start, where  | the same
//               every visible row changes (removed untimed)
//   insert-few  the same edit near the end of the last staff   | the same
//   first       the first fret after File > Open of the        | later frets of the same process
//               document, a fresh process each round
//   idle        CPU per second with the window shown           | the reference idle, its clock
//                                                              | shown (key_reference --clock)
//   pages       Page Down and Up in turn, to both: with key_reference --busy-ms 10 as PROGRAM, a
//               check that the driver sees 10 ms more (so does `fret`)
//
// When the last pixels came: after an action the driver takes every damage rectangle the server
// reports until none has come for the quiet time; the action's time is that of the last one, the
// quiet time is not counted. A program that drew in parts with a pause longer than the quiet time
// would be cut short: the default 100 ms is far above any pause between the parts of one paint
// (30, 100 and 300 ms gave the same pixels and times). A round trip to the server would only say
// that the server has done what the program sent so far, not that the program has sent all; a
// ping to the program is answered from its event loop, which may run between two paints.
// Rectangles that the program draws twice or more while idle (its clock) are left out, as are
// the idle program's CPU time per second over the action's span. Needs an X server with XTEST and
// DAMAGE and a window manager that focuses new windows (outside.sh runs Xvfb and openbox).
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The programs started and not yet ended: a failure ends them too.
std::vector<pid_t>& Running() {
    static std::vector<pid_t> pids;
    return pids;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "outside_driver: %s\n", what.c_str());
    for (const pid_t pid : Running()) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::exit(1);
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Options {
    int rounds = 3, samples = 20;
    milliseconds quiet{100};
    int idleSeconds = 30;
    std::string shots, log;
    std::string open; // the document to open through the menu
    std::string as;   // the line's name for a stand-in program, which has no goal
};

// ---- the X server ----

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    long long Area() const { return (long long)w * h; }
    bool Contains(const Rect& r) const {
        return r.x >= x && r.y >= y && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    bool operator==(const Rect&) const = default;
};

namespace key {
constexpr xcb_keysym_t Left = 0xff51, Right = 0xff53, PageUp = 0xff55, PageDown = 0xff56,
                       F7 = 0xffc4, F9 = 0xffc6, Shift = 0xffe1, Control = 0xffe3, Alt = 0xffe9,
                       Return = 0xff0d;
} // namespace key

class Display {
public:
    Display() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_))
            Fail("no X display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c_, &xcb_test_id);
        if (!xtest || !xtest->present)
            Fail("the X server has no XTEST extension");
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no DAMAGE extension");
        std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        damageNotify_ = std::uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
        // The keys' codes, read once: no round trip to the server lies inside a timed action.
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto map = Own(xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, std::uint8_t(count)), nullptr));
        if (!map)
            Fail("the keyboard map could not be read");
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int column = 1; column >= 0; --column)
            for (int k = count - 1; k >= 0; --k)
                keycodes_[syms[k * map->keysyms_per_keycode + column]] = {
                    xcb_keycode_t(setup->min_keycode + k), column == 1};
    }
    ~Display() { xcb_disconnect(c_); }
    xcb_connection_t* Connection() const { return c_; }
    xcb_window_t Root() const { return root_; }
    std::uint8_t DamageNotify() const { return damageNotify_; }

    xcb_atom_t Atom(const char* name) {
        auto reply = Own(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Whether a window manager runs (it names its own window on the root).
    bool HasWindowManager() {
        return !Cardinals(root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
    }

    // The viewable windows that the window manager lists for `pid`.
    std::vector<xcb_window_t> WindowsOf(pid_t pid) {
        const xcb_atom_t clients = Atom("_NET_CLIENT_LIST"), wmPid = Atom("_NET_WM_PID");
        std::vector<xcb_window_t> windows;
        for (const std::uint32_t w : Cardinals(root_, clients, XCB_ATOM_WINDOW)) {
            const auto owner = Cardinals(w, wmPid, XCB_ATOM_CARDINAL);
            if (owner.empty() || pid_t(owner[0]) != pid)
                continue;
            auto attributes =
                Own(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                windows.push_back(w);
        }
        return windows;
    }

    // The largest of them, or 0.
    xcb_window_t WindowOf(pid_t pid) {
        xcb_window_t best = 0;
        long long bestArea = 0;
        for (const xcb_window_t w : WindowsOf(pid))
            if (const std::optional<Rect> place = PlaceOf(w); place && place->Area() > bestArea) {
                best = w;
                bestArea = place->Area();
            }
        return best;
    }

    // Gives a window the keyboard, as a click on it would, and waits until the server has.
    void Focus(xcb_window_t w) {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

    // A window's place on the screen and its size.
    std::optional<Rect> PlaceOf(xcb_window_t w) {
        auto geometry = Own(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr));
        auto origin = Own(xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr));
        if (!geometry || !origin)
            return std::nullopt;
        return Rect{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    }

    // The key that types `sym`, and whether with Shift.
    std::pair<xcb_keycode_t, bool> Keycode(xcb_keysym_t sym) const {
        if (const auto known = keycodes_.find(sym); known != keycodes_.end())
            return known->second;
        Fail("no key for keysym " + std::to_string(sym));
    }

    void Fake(std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0) {
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, std::int16_t(x),
                            std::int16_t(y), 0);
    }
    void Flush() { xcb_flush(c_); }

    // The next event, or null when none came before `deadline`.
    xcb_generic_event_t* NextEvent(Clock::time_point deadline) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(c_))
                return event;
            if (xcb_connection_has_error(c_))
                Fail("the X connection broke");
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero())
                return nullptr;
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
            ::poll(&fd, 1, int(us / 1000) + 1);
        }
    }

private:
    std::vector<std::uint32_t> Cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        auto reply = Own(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, property, type, 0, 4096), nullptr));
        if (!reply || reply->format != 32)
            return {};
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    std::uint8_t damageNotify_ = 0;
    std::map<xcb_keysym_t, std::pair<xcb_keycode_t, bool>> keycodes_;
};

// A window's pixels as 0xRRGGBB.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(w) + x]; }
};

// CPU time of every thread of a process so far (the first field of each thread's schedstat);
// a thread that has ended keeps what it had used when last seen.
class ProcessCpu {
public:
    explicit ProcessCpu(pid_t pid) : tasks_("/proc/" + std::to_string(pid) + "/task") {}
    long long Nanos() {
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator(tasks_, ec)) {
            std::ifstream in(task.path() / "schedstat");
            long long ns = 0;
            if (in >> ns)
                seen_[task.path().filename().string()] = ns;
        }
        long long total = 0;
        for (const auto& [task, ns] : seen_)
            total += ns;
        return total;
    }

private:
    std::filesystem::path tasks_;
    std::map<std::string, long long> seen_;
};

// One timed action: from sending it to its last pixels, the CPU time the program spent on it,
// and the pixels of the rectangles drawn (overlaps counted again).
struct Sample {
    double ms = 0, cpuMs = 0;
    long long pixels = 0;
};

// What a run of actions drew.
struct Drawn {
    Clock::time_point last;
    long long pixels = 0;
    int rects = 0;
};

// A started program and its window: input goes to it, and its drawing and CPU are watched.
class Program {
public:
    Program(Display& x, const std::vector<std::string>& argv, const Options& options)
        : x_(x), options_(options) {
        pid_ = fork();
        if (pid_ == 0) {
            if (!options.log.empty()) {
                const int out = ::open(options.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
            }
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            std::perror("outside_driver: exec");
            _exit(127);
        }
        Running().push_back(pid_);
        cpu_.emplace(pid_);
        for (int i = 0; i < 400 && !window_; ++i) {
            std::this_thread::sleep_for(milliseconds(50));
            window_ = x_.WindowOf(pid_);
        }
        if (!window_)
            Fail(argv[0] + " showed no window");
        damage_ = xcb_generate_id(x_.Connection());
        xcb_damage_create(x_.Connection(), damage_, window_,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        x_.Flush();
        // Start-up paints, the focus and any first timers are over before the actions.
        Settle(milliseconds(500));
        // What it draws and spends while idle: its clock's rectangles are no action's.
        const long long cpu0 = cpu_->Nanos();
        const auto t0 = Clock::now();
        std::map<std::tuple<int, int, int, int>, int> idleRects;
        Watch(t0 + milliseconds(2500), [&](const Rect& r) { ++idleRects[{r.x, r.y, r.w, r.h}]; });
        idleNanosPerSecond_ = double(cpu_->Nanos() - cpu0) / (Ms(Clock::now() - t0) / 1000);
        for (const auto& [r, times] : idleRects)
            if (times >= 2)
                idle_.push_back({std::get<0>(r), std::get<1>(r), std::get<2>(r), std::get<3>(r)});
        place_ = *x_.PlaceOf(window_);
    }
    ~Program() {
        xcb_damage_destroy(x_.Connection(), damage_);
        x_.Flush();
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        std::erase(Running(), pid_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    long long CpuNanos() { return cpu_->Nanos(); }

    // ---- input (window coordinates) ----
    void KeyDown(xcb_keysym_t sym) { x_.Fake(XCB_KEY_PRESS, x_.Keycode(sym).first); }
    void KeyUp(xcb_keysym_t sym) { x_.Fake(XCB_KEY_RELEASE, x_.Keycode(sym).first); }
    // Types ASCII text, with Shift where a character needs it.
    void Type(const std::string& text) {
        for (const char c : text) {
            const auto [code, shifted] = x_.Keycode(xcb_keysym_t(static_cast<unsigned char>(c)));
            if (shifted)
                KeyDown(key::Shift);
            x_.Fake(XCB_KEY_PRESS, code);
            x_.Fake(XCB_KEY_RELEASE, code);
            if (shifted)
                KeyUp(key::Shift);
        }
        x_.Flush();
    }

    void Key(xcb_keysym_t sym) {
        KeyDown(sym);
        KeyUp(sym);
        x_.Flush();
    }
    // `count` presses of one key, sent at once.
    void Keys(xcb_keysym_t sym, int count) {
        for (int i = 0; i < count; ++i) {
            KeyDown(sym);
            KeyUp(sym);
        }
        x_.Flush();
    }
    void MoveTo(int x, int y) {
        x_.Fake(XCB_MOTION_NOTIFY, 0, place_.x + x, place_.y + y);
        x_.Flush();
    }
    void Press() {
        x_.Fake(XCB_BUTTON_PRESS, 1);
        x_.Flush();
    }
    void Release() {
        x_.Fake(XCB_BUTTON_RELEASE, 1);
        x_.Flush();
    }
    void Flush() { x_.Flush(); }
    void Click() {
        x_.Fake(XCB_BUTTON_PRESS, 1);
        x_.Fake(XCB_BUTTON_RELEASE, 1);
        x_.Flush();
    }

    // File > Open (Alt+F, O), No to the question whether to save the document before, the
    // file's name typed into the dialog and Enter; returns once the dialog has gone and the
    // document has been drawn.
    void OpenThroughMenu(const std::string& file) {
        KeyDown(key::Alt);
        Key('f');
        KeyUp(key::Alt);
        Key('o');
        const xcb_window_t question = Dialog(0);
        x_.Focus(question);
        Key('n');
        const xcb_window_t dialog = Dialog(question);
        x_.Focus(dialog);
        KeyDown(key::Control);
        Key('a');
        KeyUp(key::Control);
        Type(file);
        Key(key::Return);
        for (int i = 0; i < 400 && Dialog(question, false); ++i)
            std::this_thread::sleep_for(milliseconds(50));
        if (Dialog(question, false))
            Fail("the open dialog stayed");
        x_.Focus(window_);
        // The file is read once the dialog has gone, and only then drawn: that takes a third of
        // the window at least.
        long long drawn = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (drawn < place_.Area() / 3 && Clock::now() < deadline)
            drawn += Watch(deadline, {}, options_.quiet).pixels;
        if (drawn < place_.Area() / 3)
            Fail("the opened document was not drawn");
        Settle();
        Shot("opened");
    }

    // ---- what it draws ----

    // Takes the rectangles drawn (but the idle ones, unless `everything`) until `deadline`, or
    // until none has come for `quiet` once one has, when `quiet` is given.
    Drawn Watch(Clock::time_point deadline, const std::function<void(const Rect&)>& each = {},
                std::optional<milliseconds> quiet = std::nullopt, bool everything = false) {
        Drawn drawn;
        for (;;) {
            const auto until =
                quiet && drawn.rects ? std::min(deadline, drawn.last + *quiet) : deadline;
            xcb_generic_event_t* event = x_.NextEvent(until);
            if (!event)
                return drawn;
            const auto now = Clock::now();
            if ((event->response_type & 0x7F) == x_.DamageNotify()) {
                const auto* e = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                const Rect r{e->area.x, e->area.y, e->area.width, e->area.height};
                if (e->damage == damage_ && (everything || !Idle(r))) {
                    drawn.last = now;
                    drawn.pixels += r.Area();
                    ++drawn.rects;
                    if (each)
                        each(r);
                }
            }
            std::free(event);
        }
    }
    // Waits until nothing has been drawn for `quiet`.
    void Settle(std::optional<milliseconds> quiet = std::nullopt) {
        const milliseconds q = quiet.value_or(options_.quiet);
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Watch(Clock::now() + q).rects)
            if (Clock::now() > deadline)
                Fail("the window never stopped drawing");
    }

    // Sends an action and times it to its last pixels.
    Sample Time(const std::function<void()>& send, const char* what) {
        const long long cpu0 = cpu_->Nanos();
        const auto t0 = Clock::now();
        send();
        const Drawn drawn = Watch(t0 + std::chrono::seconds(5), {}, options_.quiet);
        const auto t1 = Clock::now();
        if (!drawn.rects)
            Fail(std::string(what) + " drew nothing");
        const double cpu = double(cpu_->Nanos() - cpu0) - idleNanosPerSecond_ * Ms(t1 - t0) / 1000;
        return {Ms(drawn.last - t0), cpu / 1e6, drawn.pixels};
    }

    Picture Grab() {
        auto image = Own(xcb_get_image_reply(
            x_.Connection(),
            xcb_get_image(x_.Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0,
                          std::uint16_t(place_.w), std::uint16_t(place_.h), ~0u),
            nullptr));
        if (!image || xcb_get_image_data_length(image.get()) < place_.w * place_.h * 4)
            Fail("the window's pixels could not be read");
        Picture p{place_.w, place_.h, {}};
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        p.pixels.assign(data, data + std::size_t(place_.w) * std::size_t(place_.h));
        for (std::uint32_t& px : p.pixels)
            px &= 0xFFFFFF;
        return p;
    }

    // A screenshot of the screen into the --shots folder, marked where the pointer is to go.
    void Shot(const std::string& name, std::optional<std::pair<int, int>> mark = std::nullopt) {
        if (options_.shots.empty())
            return;
        const std::string file = options_.shots + "/" + name + ".png";
        std::string command = "import -window root '" + file + "'";
        if (mark) {
            const int x = place_.x + mark->first, y = place_.y + mark->second;
            command += " && convert '" + file + "' -stroke red -draw 'line " +
                       std::to_string(x - 12) + "," + std::to_string(y) + " " +
                       std::to_string(x - 3) + "," + std::to_string(y) + "' -draw 'line " +
                       std::to_string(x) + "," + std::to_string(y - 12) + " " + std::to_string(x) +
                       "," + std::to_string(y - 3) + "' '" + file + "'";
        }
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "outside_driver: no screenshot %s\n", file.c_str());
    }

private:
    // A window of the program's other than its main window and `except`: the first shown
    // within 10 s, or (not `wait`) one shown now; 0 when none.
    xcb_window_t Dialog(xcb_window_t except, bool wait = true) {
        for (int i = 0; i < (wait ? 200 : 1); ++i) {
            for (const xcb_window_t w : x_.WindowsOf(pid_))
                if (w != window_ && w != except)
                    return w;
            if (wait)
                std::this_thread::sleep_for(milliseconds(50));
        }
        if (wait)
            Fail("no dialog came");
        return 0;
    }

    bool Idle(const Rect& r) const {
        return std::any_of(idle_.begin(), idle_.end(),
                           [&](const Rect& i) { return i.Contains(r); });
    }

    Display& x_;
    const Options& options_;
    pid_t pid_ = 0;
    std::optional<ProcessCpu> cpu_;
    xcb_window_t window_ = 0;
    xcb_damage_damage_t damage_ = 0;
    Rect place_;
    std::vector<Rect> idle_;
    double idleNanosPerSecond_ = 0;
};

// ---- qf300's window, found from its pixels ----

// The tablature view's background, and the width of a scroll bar's arrow at most.
constexpr std::uint32_t ViewBack = 0xFFFEF2;
constexpr int StaffBand = 100, ArrowAtMost = 17;

struct Qf300Layout {
    Rect view, bar;
    int visibleStaves = 0;
    std::pair<int, int> UpArrow() const { return {bar.x + bar.w / 2, bar.y + 6}; }
    std::pair<int, int> DownArrow() const { return {bar.x + bar.w / 2, bar.Bottom() - 7}; }
    // At the top, the thumb starts below the up arrow.
    std::pair<int, int> ThumbAtTop() const { return {bar.x + bar.w / 2, bar.y + ArrowAtMost + 4}; }
};

// The view is the box of its background's pixels; the scroll bar stands at its right, as high.
Qf300Layout FindLayout(const Picture& p) {
    Rect box{p.w, p.h, 0, 0};
    int right = -1, bottom = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.At(x, y) == ViewBack) {
                box.x = std::min(box.x, x);
                box.y = std::min(box.y, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    box.w = right + 1 - box.x;
    box.h = bottom + 1 - box.y;
    if (right < 0 || box.w < p.w / 2 || box.h < 2 * StaffBand)
        Fail("the tablature view was not found in the window");
    Qf300Layout l;
    l.view = box;
    l.bar = {box.Right(), box.y, std::min(ArrowAtMost, p.w - box.Right()), box.h};
    if (l.bar.w < 10)
        Fail("no room for the scroll bar right of the view");
    l.visibleStaves = box.h / StaffBand;
    return l;
}

// How much of the view's rows now match the rows `dy` below them before: near all of them when
// the view has scrolled down by dy (up for a negative dy), with only the cursor and the status
// text in their old places.
double MatchShifted(const Picture& before, const Picture& after, const Rect& view, int dy) {
    long long same = 0, all = 0;
    for (int y = view.y; y < view.Bottom(); ++y) {
        const int from = y + dy;
        if (from < view.y || from >= view.Bottom())
            continue;
        for (int x = view.x; x < view.Right(); ++x) {
            ++all;
            same += before.At(x, from) == after.At(x, y);
        }
    }
    return all ? double(same) / double(all) : 0;
}

// Checks that an action scrolled the view by one staff (dy +100 down, -100 up): its rows match
// the shifted rows before far better than the unmoved ones (staves look alike, their notes not;
// the cursor's staff keeps its place and its beat marks).
void CheckScrolled(const Picture& before, const Picture& after, const Rect& view, int dy,
                   const char* what) {
    const double shifted = MatchShifted(before, after, view, dy);
    const double unmoved = MatchShifted(before, after, view, 0);
    if (shifted < 0.97 || 1 - shifted > (1 - unmoved) / 2)
        Fail(std::string(what) + " did not scroll the view by one staff (rows matching shifted " +
             std::to_string(shifted) + ", unmoved " + std::to_string(unmoved) + ")");
}

// ---- the cases ----

// Actions sent in turn, each timed.
void Alternate(Program& p, std::vector<Sample>& out, int samples, const char* what,
               const std::function<void(int)>& send) {
    for (int i = 0; i < samples; ++i) {
        p.Settle();
        out.push_back(p.Time([&] { send(i); }, what));
    }
}

void TypeFrets(Program& p, std::vector<Sample>& out, int samples, int first) {
    // The cursor's cell holds 0 (or what was typed last): 3 and 4 in turn change it each time.
    Alternate(p, out, samples, "a digit", [&](int i) { p.Key((first + i) % 2 ? '4' : '3'); });
}

void ReferenceScroll(Program& p, std::vector<Sample>& out, int samples) {
    Alternate(p, out, samples, "Page Down or Up",
              [&](int i) { p.Key(i % 2 ? key::PageUp : key::PageDown); });
}

// Times `send` and, on the first two samples, checks that it scrolled the view by one staff
// (down on even samples, up on odd ones).
Sample TimeScroll(Program& p, const Qf300Layout& l, int i, const char* what,
                  const std::function<void()>& send) {
    if (i >= 2)
        return p.Time(send, what);
    const Picture before = p.Grab();
    const Sample s = p.Time(send, what);
    CheckScrolled(before, p.Grab(), l.view, i % 2 ? -StaffBand : StaffBand, what);
    return s;
}

void ArrowClicks(Program& p, std::vector<Sample>& out, int samples) {
    const Qf300Layout l = FindLayout(p.Grab());
    for (int i = 0; i < samples; ++i) {
        const auto [x, y] = i % 2 ? l.UpArrow() : l.DownArrow();
        p.MoveTo(x, y);
        p.Settle();
        if (i < 2)
            p.Shot(i ? "arrow-up-before" : "arrow-down-before", std::pair{x, y});
        out.push_back(TimeScroll(p, l, i, "a click on a scroll-bar arrow", [&] { p.Click(); }));
        if (i < 2)
            p.Shot(i ? "arrow-up-after" : "arrow-down-after", std::pair{x, y});
    }
}

// The thumb is held and moved a pixel at a time until the view has scrolled twice: the pixels
// between the two scrolls are one staff's. It then stands half a staff past the second, and
// each timed step moves it a staff's pixels down or up again.
void ThumbSteps(Program& p, std::vector<Sample>& out, int samples) {
    const Qf300Layout l = FindLayout(p.Grab());
    auto [x, y] = l.ThumbAtTop();
    p.MoveTo(x, y);
    p.Settle();
    p.Press();
    p.Settle();
    p.Shot("thumb-pressed", std::pair{x, y});
    std::vector<int> scrolledAt;
    for (int dy = 1; scrolledAt.size() < 2; ++dy) {
        if (dy > l.bar.h / 2)
            Fail("moving the thumb did not scroll the view");
        p.MoveTo(x, y + dy);
        if (p.Watch(Clock::now() + milliseconds(200), {}, milliseconds(50)).rects) {
            scrolledAt.push_back(dy);
            p.Settle();
        }
    }
    const int step = scrolledAt[1] - scrolledAt[0];
    y += scrolledAt[1] + step / 2;
    p.MoveTo(x, y);
    p.Settle();
    for (int i = 0; i < samples; ++i) {
        const int to = y + (i % 2 ? 0 : step);
        out.push_back(TimeScroll(p, l, i, "a step of the thumb", [&] { p.MoveTo(x, to); }));
        p.Settle();
        if (i < 2)
            p.Shot(i ? "thumb-step-up" : "thumb-step-down", std::pair{x, to});
    }
    p.Release();
    p.Settle();
}

// The cursor is walked (untimed) to column 31 of the last visible staff; each Right from there
// scrolls the view by one staff and leaves the cursor in column 0 of the new last staff.
void RightAtColumn31(Program& p, std::vector<Sample>& out, int samples) {
    const Qf300Layout l = FindLayout(p.Grab());
    p.Keys(key::Right, 32 * l.visibleStaves - 1);
    for (int i = 0; i < samples; ++i) {
        if (i)
            p.Keys(key::Right, 31);
        p.Settle();
        out.push_back(
            TimeScroll(p, l, i == 0 ? 0 : 2, "Right at column 31", [&] { p.Key(key::Right); }));
    }
}

void ShiftKey(Program& p, xcb_keysym_t sym) {
    p.KeyDown(key::Shift);
    p.KeyDown(sym);
    p.KeyUp(sym);
    p.KeyUp(key::Shift);
    p.Flush();
}

// Insert Note On All Tracks (Shift+F7) at the cursor, timed, and Remove Note From All Tracks
// (Shift+F9) after it, untimed, so that each insert changes what the view shows. `few`: the
// cursor stands on column 24 of the last visible staff and the edit changes only the rest of that
// staff; otherwise at the start, where it changes every staff in view.
void InsertOnAllTracks(Program& p, std::vector<Sample>& out, int samples, bool few) {
    const Qf300Layout l = FindLayout(p.Grab());
    if (few)
        p.Keys(key::Right, 32 * (l.visibleStaves - 1) + 24);
    const long long view = l.view.Area();
    for (int i = 0; i < samples; ++i) {
        p.Settle();
        const Sample s = p.Time([&] { ShiftKey(p, key::F7); }, "Insert Note On All Tracks");
        if (few ? s.pixels > view / 10 : s.pixels < view / 2)
            Fail("Insert Note On All Tracks drew " + std::to_string(s.pixels) + " pixels of the " +
                 std::to_string(view) + " of the view");
        out.push_back(s);
        p.Settle();
        ShiftKey(p, key::F9);
    }
}

// The first fret after File > Open, then later ones in the same process.
void FirstFret(Program& p, std::vector<Sample>& first, std::vector<Sample>& later, int samples,
               const std::string& open) {
    p.OpenThroughMenu(open);
    TypeFrets(p, first, 1, 0);
    TypeFrets(p, later, samples, 1);
}

// One sample per process: CPU per second over the idle time, the pixels drawn per second (its
// clock's too).
void Idle(Program& p, std::vector<Sample>& out, int seconds) {
    const long long cpu0 = p.CpuNanos();
    const auto t0 = Clock::now();
    const Drawn drawn = p.Watch(t0 + std::chrono::seconds(seconds), {}, std::nullopt, true);
    const double s = Ms(Clock::now() - t0) / 1000;
    out.push_back(
        {0, double(p.CpuNanos() - cpu0) / 1e6 / s, (long long)(double(drawn.pixels) / s)});
}

struct Case {
    const char* name;
    // Runs the program's actions into the first list, the reference's into the second; with no
    // reference, one process gives both.
    std::function<void(Program&, std::vector<Sample>&, const Options&)> program, reference;
    std::function<void(Program&, std::vector<Sample>&, std::vector<Sample>&, const Options&)> both;
    double timeGoal = 0, cpuGoal = 0; // ratios; 0: none
    double idleGoal = 0;              // ms of CPU per second; 0: none
};

std::vector<Case> Cases() {
    using V = std::vector<Sample>;
    using O = const Options&;
    const auto frets = [](Program& p, V& v, O o) { TypeFrets(p, v, o.samples, 0); };
    const auto scroll = [](Program& p, V& v, O o) { ReferenceScroll(p, v, o.samples); };
    const auto idle = [](Program& p, V& v, O o) { Idle(p, v, o.idleSeconds); };
    return {
        {"fret", frets, frets, {}},
        {"arrow",
         [](Program& p, V& v, O o) { ArrowClicks(p, v, o.samples); },
         scroll,
         {},
         1.3,
         1.5},
        {"thumb", [](Program& p, V& v, O o) { ThumbSteps(p, v, o.samples); }, scroll, {}, 1.3, 1.5},
        {"right31",
         [](Program& p, V& v, O o) { RightAtColumn31(p, v, o.samples); },
         scroll,
         {},
         1.3,
         1.5},
        {"insert",
         [](Program& p, V& v, O o) { InsertOnAllTracks(p, v, o.samples, false); },
         scroll,
         {},
         1.3,
         1.5},
        {"insert-few",
         [](Program& p, V& v, O o) { InsertOnAllTracks(p, v, o.samples, true); },
         scroll,
         {}},
        {"first",
         {},
         {},
         [](Program& p, V& a, V& b, O o) { FirstFret(p, a, b, o.samples, o.open); },
         1.3},
        {"idle", idle, idle, {}, 0, 0, 0.3},
        {"pages", scroll, scroll, {}},
    };
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

std::vector<double> Field(const std::vector<Sample>& samples, double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : samples)
        v.push_back(s.*field);
    return v;
}

// The columns of a case's line; the idle case gives ms of CPU per second in the first two and
// pixels per second.
const char* const Row = "%-12s %-23s %-23s %-20s %-33s %9s  %s\n";

void PrintHeader() {
    std::printf(Row, "case", "qf300 ms (p10-p90)", "reference ms (p10-p90)", "ratio (rounds)",
                "CPU ms/action qf300 / ref (ratio)", "px/action", "verdict");
}

std::string Spread(const std::vector<double>& v) {
    char text[64];
    std::snprintf(text, sizeof text, "%7.2f (%.2f-%.2f)", Quantile(v, 0.5), Quantile(v, 0.1),
                  Quantile(v, 0.9));
    return text;
}

// Prints the case's line: medians and spreads of both, their ratios, the verdict.
void Report(const Case& c, const std::vector<Sample>& ours, const std::vector<Sample>& theirs,
            const std::vector<double>& roundRatios, const std::string& as) {
    const char* name = as.empty() ? c.name : as.c_str();
    const std::vector<double> ms = Field(ours, &Sample::ms), refMs = Field(theirs, &Sample::ms);
    const std::vector<double> cpu = Field(ours, &Sample::cpuMs);
    const std::vector<double> refCpu = Field(theirs, &Sample::cpuMs);
    std::vector<double> pixels;
    for (const Sample& s : ours)
        pixels.push_back(double(s.pixels));
    char pixelText[32], goal[64];
    std::snprintf(pixelText, sizeof pixelText, "%.0f", Quantile(pixels, 0.5));
    if (c.idleGoal) {
        std::snprintf(goal, sizeof goal, "%s (CPU <= %.1f ms/s)",
                      Quantile(cpu, 0.5) <= c.idleGoal ? "met" : "NOT MET", c.idleGoal);
        std::printf(Row, name, Spread(cpu).c_str(), Spread(refCpu).c_str(), "-",
                    "(the columns before: CPU ms/s)", pixelText, goal);
        return;
    }
    const double ratio = Quantile(ms, 0.5) / Quantile(refMs, 0.5);
    const double cpuRatio = Quantile(cpu, 0.5) / Quantile(refCpu, 0.5);
    std::string verdict = "-";
    if (c.timeGoal && as.empty()) {
        const bool met = ratio <= c.timeGoal && (!c.cpuGoal || cpuRatio <= c.cpuGoal);
        if (c.cpuGoal)
            std::snprintf(goal, sizeof goal, "(<= %.1fx, CPU <= %.1fx)", c.timeGoal, c.cpuGoal);
        else
            std::snprintf(goal, sizeof goal, "(<= %.1fx)", c.timeGoal);
        verdict = std::string(met ? "met " : "NOT MET ") + goal;
    }
    char rounds[48], cpuText[64];
    std::snprintf(rounds, sizeof rounds, "%5.2fx (%.2f-%.2f)", ratio, Quantile(roundRatios, 0),
                  Quantile(roundRatios, 1));
    std::snprintf(cpuText, sizeof cpuText, "%7.2f / %7.2f (%5.2fx)", Quantile(cpu, 0.5),
                  Quantile(refCpu, 0.5), cpuRatio);
    std::printf(Row, name, Spread(ms).c_str(), Spread(refMs).c_str(), rounds, cpuText, pixelText,
                verdict.c_str());
}

[[noreturn]] void Usage() {
    Fail("usage: outside_driver [--rounds N] [--samples N] [--quiet-ms N] [--idle-seconds N] "
         "[--shots DIR] [--log FILE] [--as NAME] CASE -- PROGRAM [ARGUMENTS...] [-- REFERENCE "
         "[ARGUMENTS...]]\n"
         "       outside_driver --header | --wait-for-window-manager");
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--header") {
        PrintHeader();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--wait-for-window-manager") {
        Display x;
        for (int i = 0; i < 200 && !x.HasWindowManager(); ++i)
            std::this_thread::sleep_for(milliseconds(50));
        if (!x.HasWindowManager())
            Fail("no window manager came up");
        return 0;
    }
    Options options;
    std::size_t i = 0;
    for (; i + 1 < args.size() && args[i].rfind("--", 0) == 0 && args[i] != "--"; i += 2) {
        const std::string& value = args[i + 1];
        if (args[i] == "--rounds")
            options.rounds = std::max(1, std::atoi(value.c_str()));
        else if (args[i] == "--samples")
            options.samples = std::max(2, std::atoi(value.c_str()));
        else if (args[i] == "--quiet-ms")
            options.quiet = milliseconds(std::max(1, std::atoi(value.c_str())));
        else if (args[i] == "--idle-seconds")
            options.idleSeconds = std::max(1, std::atoi(value.c_str()));
        else if (args[i] == "--shots")
            options.shots = value;
        else if (args[i] == "--log")
            options.log = value;
        else if (args[i] == "--as")
            options.as = value;
        else
            Usage();
    }
    if (i + 2 >= args.size() || args[i + 1] != "--")
        Usage();
    const std::string name = args[i];
    std::vector<std::string> program, reference;
    auto* into = &program;
    for (i += 2; i < args.size(); ++i) {
        if (args[i] == "--" && into == &program)
            into = &reference;
        else
            into->push_back(args[i]);
    }
    const std::vector<Case> cases = Cases();
    const auto c =
        std::find_if(cases.begin(), cases.end(), [&](const Case& k) { return name == k.name; });
    if (c == cases.end())
        Fail("no case " + name);
    if (program.empty() || (!c->both && reference.empty()))
        Usage();
    // The program starts with no document and opens this one through the menu.
    if (name == "first") {
        options.open = program.back();
        program.pop_back();
    }

    Display x;
    std::vector<Sample> ours, theirs;
    std::vector<double> roundRatios;
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<Sample> a, b;
        if (c->both) {
            Program p(x, program, options);
            c->both(p, a, b, options);
        } else {
            // The two take turns at going first.
            for (int turn = 0; turn < 2; ++turn) {
                const bool oursNow = (turn == 0) == (round % 2 == 0);
                Program p(x, oursNow ? program : reference, options);
                (oursNow ? c->program : c->reference)(p, oursNow ? a : b, options);
            }
        }
        const auto field = c->idleGoal ? &Sample::cpuMs : &Sample::ms;
        roundRatios.push_back(Quantile(Field(a, field), 0.5) / Quantile(Field(b, field), 0.5));
        ours.insert(ours.end(), a.begin(), a.end());
        theirs.insert(theirs.end(), b.begin(), b.end());
    }
    Report(*c, ours, theirs, roundRatios, options.as);
    return 0;
}
