#include "platform/settings.h"
#include "shell/frm_main.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;

struct Sent {
    Clock::time_point at;
    MidiMessage message;
};

// A device that notes when each message arrived.
class TimedProvider : public MidiDeviceProvider {
public:
    explicit TimedProvider(std::vector<Sent>& log) : log_(log) {}
    std::vector<MidiDeviceInfo> Devices() override { return {{"Timed", 0}}; }
    std::unique_ptr<MidiDevice> Open(int) override {
        struct Device : MidiDevice {
            std::vector<Sent>& log;
            explicit Device(std::vector<Sent>& l) : log(l) {}
            bool Send(uint8_t s, uint8_t d1, uint8_t d2) override {
                log.push_back({Clock::now(), {s, d1, d2}});
                return true;
            }
        };
        return std::make_unique<Device>(log_);
    }

private:
    std::vector<Sent>& log_;
};
} // namespace

// Real time, loosely (these machines stall for milliseconds at times): the ticks of the main
// window's timer keep their schedule over the whole document, and the end comes one interval
// after the last column.
TEST(Playback, MainWindowPlaysOnScheduleInRealTime) {
    SaveSetting("Registration", "YesOrNo", "0");
    std::vector<Sent> log;
    frmMain window(std::make_unique<TimedProvider>(log));
    window.Form_Load({});
    window.doc.flSpeed = 1200; // 50 ms a column
    log.clear();

    const auto start = Clock::now();
    window.mnuSoundPlayAll_Click();
    // Started twice, playback would run two timers' worth of columns: the play commands lock.
    EXPECT_FALSE(window.Menus.Item("mnuSoundPlayAll")->isEnabled());
    EXPECT_FALSE(window.Menus.Item("mnuPlayFromHere")->isEnabled());
    EXPECT_TRUE(window.Menus.Item("mnuPlaybackStop")->isEnabled());
    EXPECT_TRUE(window.PlaybackRunning());
    ASSERT_TRUE(WaitUntil([&] { return window.doc.PlayBackNoteNumber == 0 && !log.empty(); }))
        << "playback did not end";

    // An empty staff: 33 ticks of four program-change messages, then 32 notes-off controllers.
    ASSERT_EQ(log.size(), 33u * 4 + 32);
    auto ms = [&](std::size_t i) {
        return std::chrono::duration<double, std::milli>(log[i].at - start).count();
    };
    // Tick k (the 34th is the end) is due k intervals after the timer started, which is a little
    // after `start` (the menus are locked first); it never comes early. How late a busy machine
    // makes it, and that lateness does not add up, is measured by bench_playback_timing.
    for (std::size_t k = 1; k <= 34; ++k)
        EXPECT_GT(ms((k - 1) * 4) - k * 50.0, -2.0) << "tick " << k;
    EXPECT_EQ(log.back().message, (MidiMessage{0xBF, 123, 0}));
    EXPECT_TRUE(window.Menus.Item("mnuSoundPlayAll")->isEnabled());
    EXPECT_FALSE(window.PlaybackRunning());
}
