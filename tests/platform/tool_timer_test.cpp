#include "platform/tool_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// One timer of 100 ms, made switched off, and what is done to it at given times.
struct Step {
    long long at;
    enum { On, Off, Restart, Interval } what;
    int ms = 0;
};
struct Rule {
    const char* name;
    std::vector<Step> steps;
    std::vector<long long> ticks; // clock times of the ticks up to 500 ms
};

std::vector<long long> TicksOf(const Rule& rule) {
    ManualTimerClock clock;
    auto timer = clock.Make(100);
    std::vector<long long> ticks;
    timer->onTick = [&] { ticks.push_back(clock.Now()); };
    for (const Step& s : rule.steps) {
        clock.Advance(s.at - clock.Now());
        switch (s.what) {
        case Step::On:
            timer->SetEnabled(true);
            break;
        case Step::Off:
            timer->SetEnabled(false);
            break;
        case Step::Restart:
            timer->Restart();
            break;
        case Step::Interval:
            timer->SetInterval(s.ms);
            break;
        }
    }
    clock.Advance(500 - clock.Now());
    EXPECT_EQ(clock.Now(), 500);
    return ticks;
}
} // namespace

TEST(ToolTimerRules, OnTheManualClock) {
    using S = Step;
    const std::vector<Rule> rules = {
        {"made switched off", {}, {}},
        {"ticks every interval once on", {{0, S::On}}, {100, 200, 300, 400, 500}},
        {"on while on keeps the count", {{0, S::On}, {60, S::On}}, {100, 200, 300, 400, 500}},
        {"off and on again restarts",
         {{0, S::On}, {60, S::Off}, {60, S::On}},
         {160, 260, 360, 460}},
        {"Restart is off and on", {{0, S::On}, {150, S::Restart}}, {100, 250, 350, 450}},
        {"off stops the ticks", {{0, S::On}, {250, S::Off}}, {100, 200}},
        {"a new interval restarts a running count",
         {{0, S::On}, {60, S::Interval, 50}},
         {110, 160, 210, 260, 310, 360, 410, 460}},
        {"the same interval changes nothing",
         {{0, S::On}, {60, S::Interval, 100}},
         {100, 200, 300, 400, 500}},
        {"a stopped timer counts from its switching on",
         {{10, S::Interval, 200}, {150, S::On}},
         {350}},
        {"interval 0 does not run", {{0, S::Interval, 0}, {0, S::On}}, {}},
        {"a negative interval counts as 0", {{0, S::On}, {50, S::Interval, -5}}, {}},
        {"an interval again after 0 runs from then",
         {{0, S::On}, {50, S::Interval, 0}, {120, S::Interval, 100}},
         {220, 320, 420}},
    };
    for (const Rule& rule : rules)
        EXPECT_EQ(TicksOf(rule), rule.ticks) << rule.name;
}

TEST(ToolTimerRules, NegativeIntervalsReadAsZero) {
    ManualTimerClock clock;
    auto made = clock.Make(-20);
    EXPECT_EQ(made->Interval(), 0);
    made->SetInterval(-1);
    EXPECT_EQ(made->Interval(), 0);
    made->SetInterval(30);
    EXPECT_EQ(made->Interval(), 30);
    EXPECT_FALSE(made->Enabled());
}

// Several timers: ticks in time order, ties in the order the timers were made, a tick that
// switches another timer or ends one, and the test's look after each tick.
TEST(ToolTimerRules, TicksOfSeveralTimersComeInTimeOrder) {
    ManualTimerClock clock;
    std::vector<std::string> log;
    auto a = clock.Make(30);
    auto b = clock.Make(20);
    auto c = clock.Make(60);
    a->onTick = [&] { log.push_back("a" + std::to_string(clock.Now())); };
    b->onTick = [&] {
        log.push_back("b" + std::to_string(clock.Now()));
        if (clock.Now() == 60)
            c->SetEnabled(false); // due at the same moment, later in the list: never ticks
        if (clock.Now() == 80)
            a.reset(); // a timer gone ticks no more
    };
    c->onTick = [&] { log.push_back("c" + std::to_string(clock.Now())); };
    int looks = 0;
    clock.AfterTick = [&] { ++looks; };
    a->SetEnabled(true);
    b->SetEnabled(true);
    c->SetEnabled(true);
    clock.Advance(59);
    EXPECT_EQ(log, (std::vector<std::string>{"b20", "a30", "b40"}));
    EXPECT_EQ(clock.Now(), 59);
    clock.Advance(61);
    EXPECT_EQ(log,
              (std::vector<std::string>{"b20", "a30", "b40", "a60", "b60", "b80", "b100", "b120"}));
    EXPECT_EQ(looks, 8);
}

// A tick that switches its own timer off and on, or gives it a new interval, counts afresh from
// the tick; one that switches itself off ticks no more.
TEST(ToolTimerRules, ATickMaySwitchItsOwnTimer) {
    ManualTimerClock clock;
    std::vector<long long> ticks;
    auto t = clock.Make(100);
    t->onTick = [&] {
        ticks.push_back(clock.Now());
        if (ticks.size() == 1)
            t->SetInterval(40);
        else if (ticks.size() == 2)
            t->Restart();
        else if (ticks.size() == 3)
            t->SetEnabled(false);
    };
    t->SetEnabled(true);
    clock.Advance(1000);
    EXPECT_EQ(ticks, (std::vector<long long>{100, 140, 180}));
    EXPECT_FALSE(t->Enabled());
}
