#include "sound/waiting_messages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {
using Clock = WaitingMessages::Clock;

// A test's clock, in milliseconds from an arbitrary start, and a sink that notes when each
// message reached it.
struct Rig {
    Clock::time_point start = Clock::now();
    Clock::duration elapsed{};
    WaitingMessages queue{[this] { return start + elapsed; }};

    struct Heard {
        long long ms;
        uint8_t status, data1, data2;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    WaitingMessages::Sink Sink() {
        return [this](uint8_t s, uint8_t d1, uint8_t d2) { heard.push_back({At(), s, d1, d2}); };
    }
    long long At() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }
    void At(long long ms) { elapsed = std::chrono::milliseconds(ms); }
    // Runs the replay as its thread would, the clock jumping to each due time.
    void PlayAll() {
        while (const auto due = queue.PlayDue())
            elapsed = *due - start;
    }
};
} // namespace

// A typed note's preview and the stopper's all-notes-off 250 ms later, sent before the
// synthesizer could sound: they are heard 250 ms apart from the moment it can. What is sent
// meanwhile goes behind them, as late as they are; once all have been played, sending is
// direct.
TEST(WaitingMessages, ThePlayedMessagesKeepTheirSpacingAndOrder) {
    Rig rig;
    rig.At(100);
    rig.queue.Send(0x90, 69, 127);
    rig.At(350);
    rig.queue.Send(0xB0, 123, 0);
    rig.At(2000);
    rig.queue.Start(rig.Sink());
    const auto due = rig.queue.PlayDue();
    ASSERT_TRUE(due);
    EXPECT_EQ(*due, rig.start + 2250ms);
    rig.At(2100);
    rig.queue.Send(0xC0, 24, 0); // sent 2000 ms after the note: heard 2000 ms after it
    rig.PlayAll();
    rig.At(4100);
    rig.queue.Send(0x90, 64, 100);
    const std::vector<Rig::Heard> heard = {
        {2000, 0x90, 69, 127}, {2250, 0xB0, 123, 0}, {4000, 0xC0, 24, 0}, {4100, 0x90, 64, 100}};
    EXPECT_EQ(rig.heard, heard);
}

// The start-up's program and a preview's sound-offs, sent long before the first note, go out the
// moment the synthesizer can sound; the note typed 1.5 s later is heard then too, not 1.5 s after.
TEST(WaitingMessages, WhatSetsUpTheChannelsDoesNotHoldTheFirstNoteBack) {
    Rig rig;
    rig.queue.Send(0xB0, 0, 0);
    rig.queue.Send(0xC0, 24, 0);
    rig.At(1500);
    rig.queue.Send(0xB0, 123, 0);
    rig.queue.Send(0x90, 64, 0);
    rig.queue.Send(0x90, 69, 127);
    rig.At(1700);
    rig.queue.Send(0x80, 69, 0);
    rig.At(2000);
    rig.queue.Start(rig.Sink());
    rig.PlayAll();
    const std::vector<Rig::Heard> heard = {{2000, 0xB0, 0, 0},   {2000, 0xC0, 24, 0},
                                           {2000, 0xB0, 123, 0}, {2000, 0x90, 64, 0},
                                           {2000, 0x90, 69, 127}, {2200, 0x80, 69, 0}};
    EXPECT_EQ(rig.heard, heard);
}

// A playback begun during the wait and stopped before the synthesizer could sound is never
// heard: its notes go, and of its programs and controllers only the last of each stays, for
// the notes that follow. A note typed after the stop is heard the moment the synthesizer can
// sound, for as long as it was played, and its start's sound-offs hold nothing back.
TEST(WaitingMessages, AStopDuringTheWaitDropsWhatItStopped) {
    Rig rig;
    auto allNotesOff = [&rig] {
        for (uint8_t channel = 0; channel < 16; ++channel) {
            rig.queue.Send(0xB0 + channel, 120, 0);
            rig.queue.Send(0xB0 + channel, 123, 0);
        }
    };
    rig.queue.Send(0xB0, 0, 0); // the program of the start-up
    rig.queue.Send(0xC0, 24, 0);
    for (int tick = 0; tick < 20; ++tick) {
        rig.At(tick * 125);
        rig.queue.Send(0xB0, 7, static_cast<uint8_t>(100 + tick));
        rig.queue.Send(0xB0, 0, 0);
        rig.queue.Send(0xC0, 30, 0);
        rig.queue.Send(0xC1, 30, 0);
        rig.queue.Send(0x90, 64, 0);
        rig.queue.Send(0x90, 64, 127);
        rig.queue.Send(0xE1, 0, 64);
    }
    rig.At(2500);
    rig.queue.DropWaitingNotes();
    allNotesOff();
    rig.At(3000);
    allNotesOff();
    rig.queue.Send(0x90, 69, 127);
    rig.At(3250);
    rig.queue.Send(0xB0, 123, 0);
    rig.At(4000);
    rig.queue.Start(rig.Sink());
    rig.PlayAll();

    std::vector<Rig::Heard> heard = {{4000, 0xB0, 7, 119},
                                     {4000, 0xB0, 0, 0},
                                     {4000, 0xC0, 30, 0},
                                     {4000, 0xC1, 30, 0},
                                     {4000, 0xE1, 0, 64}};
    for (int i = 0; i < 2; ++i)
        for (uint8_t channel = 0; channel < 16; ++channel) {
            heard.push_back({4000, static_cast<uint8_t>(0xB0 + channel), 120, 0});
            heard.push_back({4000, static_cast<uint8_t>(0xB0 + channel), 123, 0});
        }
    heard.push_back({4000, 0x90, 69, 127});
    heard.push_back({4250, 0xB0, 123, 0});
    EXPECT_EQ(rig.heard, heard);
}

// A synthesizer that will never sound takes every message and plays none; one that could not be
// made refuses them, so that the device is reported unusable.
TEST(WaitingMessages, ARefusingSynthesizerPlaysNothing) {
    for (const bool failed : {false, true}) {
        Rig rig;
        EXPECT_TRUE(rig.queue.Send(0x90, 64, 127));
        rig.queue.Refuse(failed);
        rig.queue.Start(rig.Sink());
        EXPECT_EQ(rig.queue.Send(0x90, 64, 127), !failed);
        EXPECT_FALSE(rig.queue.PlayDue());
        EXPECT_TRUE(rig.heard.empty()) << failed;
    }
}

// The replay runs on a thread of its own: it waits for the synthesizer, plays what waits in
// order, and ends once nothing waits, or when the provider goes.
TEST(WaitingMessages, TheReplayEndsOnceDrainedOrStopped) {
    WaitingMessages queue;
    std::vector<int> heard;
    std::thread replay([&] { queue.Replay(); });
    for (int key = 60; key < 64; ++key)
        queue.Send(0x90, static_cast<uint8_t>(key), 100);
    queue.Start([&](uint8_t, uint8_t key, uint8_t) { heard.push_back(key); });
    replay.join();
    EXPECT_EQ(heard, (std::vector<int>{60, 61, 62, 63}));

    WaitingMessages never;
    std::thread waiting([&] { never.Replay(); });
    never.Send(0x90, 60, 100);
    never.Stop();
    waiting.join();
    EXPECT_TRUE(never.Send(0x90, 60, 100));
}

// A stop while a late playback is being played: what still waits of it is dropped and what
// ends the sounding notes goes out at once, not as late as the playback.
TEST(WaitingMessages, AStopDuringTheReplayIsHeardAtOnce) {
    Rig rig;
    rig.queue.Send(0x90, 64, 127);
    rig.At(125);
    rig.queue.Send(0x80, 64, 0);
    rig.queue.Send(0x90, 65, 127);
    rig.At(3000);
    rig.queue.Start(rig.Sink());
    rig.queue.PlayDue();
    rig.At(3050);
    rig.queue.DropWaitingNotes();
    rig.queue.Send(0xB0, 123, 0);
    rig.PlayAll();
    const std::vector<Rig::Heard> heard = {{3000, 0x90, 64, 127}, {3050, 0xB0, 123, 0}};
    EXPECT_EQ(rig.heard, heard);
}
