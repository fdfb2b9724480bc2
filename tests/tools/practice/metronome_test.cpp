#include "tools/practice/metronome.h"

#include "practice_test_support.h"

#include <gtest/gtest.h>

namespace {
struct MetronomeLogic : ::testing::Test {
    SoundRig rig;
    Metronome metronome{rig.midi, rig.clock};
    std::vector<int> markers;
    void SetUp() override {
        metronome.onMarker = [this](int picture) { markers.push_back(picture); };
    }
};
} // namespace

TEST_F(MetronomeLogic, AtItsDefaultsItClicksEightBarsOfFourAndStopsOneIntervalLater) {
    metronome.SelectSound();
    const std::vector<MidiMessage> program = {{0xBE, 0, 0}, {0xCE, 115, 0}};
    EXPECT_EQ(rig.recorder->Messages(), program); // bank 128 goes out as 0: seven data bits
    rig.recorder->log.clear();

    metronome.Start(8);
    rig.clock.Advance(20000);
    const auto clicks = rig.recorder->NotesOn(0x9E);
    ASSERT_EQ(clicks.size(), 32u);
    for (size_t i = 0; i < clicks.size(); ++i)
        EXPECT_EQ(clicks[i], std::make_pair(500LL * (long long)(i + 1), 60));

    // Each click ends the one before; the stop comes at +16.5 s.
    const auto& log = rig.recorder->log;
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i].message.status == 0x9E && log[i].message.data2 > 0) {
            EXPECT_EQ(log[i + 1].message, (MidiMessage{0x9E, 60, 0}));
        }
    }
    std::vector<MidiMessage> tail;
    for (const auto& m : log)
        if (m.ms == 16500)
            tail.push_back(m.message);
    std::vector<MidiMessage> expected = {{0x9E, 60, 0}};
    for (const auto& m : SwitchOff(ToolChannel))
        expected.push_back(m);
    EXPECT_EQ(tail, expected);
    EXPECT_FALSE(metronome.Running());

    const std::vector<int> bar = {0, 1, 2, 3};
    ASSERT_EQ(markers.size(), 33u);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(std::vector<int>(markers.begin() + 4 * b, markers.begin() + 4 * b + 4), bar);
    EXPECT_EQ(markers.back(), 0);
}

TEST_F(MetronomeLogic, IntervalsAreTheNearestWholeMillisecond) {
    const std::pair<int, int> table[] = {{120, 500}, {140, 429}, {220, 273},
                                         {960, 62},  {1920, 31}, {30, 2000}};
    for (auto [rate, ms] : table)
        EXPECT_EQ(Metronome::IntervalFor(rate), ms) << rate;
}

TEST_F(MetronomeLogic, ABarCountBelowOneClicksUntilStopAndOneByOneClicksOnce) {
    metronome.Start(0);
    rig.clock.Advance(500 * 300);
    EXPECT_TRUE(metronome.Running());
    EXPECT_EQ(rig.recorder->NotesOn(0x9E).size(), 300u);
    metronome.Stop();
    EXPECT_EQ(markers.back(), 0);

    rig.recorder->log.clear();
    metronome.BeatsPerBar = 1;
    metronome.ClickRate = 60;
    metronome.Start(1);
    EXPECT_EQ(metronome.CurrentBeat, 1);
    EXPECT_EQ(metronome.CurrentBar, 1);
    rig.clock.Advance(1000);
    EXPECT_TRUE(metronome.Running());
    rig.clock.Advance(1000);
    EXPECT_FALSE(metronome.Running());
    EXPECT_EQ(rig.recorder->NotesOn(0x9E).size(), 1u);
}

TEST_F(MetronomeLogic, StopSwitchesTheToolChannelOffAfterTheOthers) {
    metronome.Start(8);
    rig.clock.Advance(700);
    rig.recorder->log.clear();
    metronome.Stop();
    EXPECT_EQ(rig.recorder->Messages(), SwitchOff(ToolChannel));
    rig.clock.Advance(5000);
    EXPECT_EQ(rig.recorder->Messages().size(), SwitchOff(ToolChannel).size());
}

TEST(MetronomeTables, RatesPresetsBarCountsAndMarkerPlaces) {
    const QStringList& rates = MetronomeRates();
    ASSERT_EQ(rates.size(), 24);
    EXPECT_EQ(rates.first(), "30 BPM");
    EXPECT_EQ(rates[19], "220 BPM");
    EXPECT_EQ(rates.mid(20), (QStringList{"240 BPM", "480 BPM", "960 BPM", "1920 BPM"}));
    EXPECT_EQ(RateOfEntry("1920 BPM"), 1920);
    EXPECT_EQ(RateOfEntry("100 BPM"), 100);
    EXPECT_EQ(RateOfEntry("105 BPM"), std::nullopt);

    const auto& presets = MetronomePresets();
    ASSERT_EQ(presets.size(), 40u);
    EXPECT_EQ(presets.front().name, "1/4 Grave (30 BPM)");
    EXPECT_EQ(presets[26].name, "3/4 Allegro (140 BPM)");
    EXPECT_EQ(presets[26].beats, 3);
    EXPECT_EQ(presets.back().name, "4/4 Prestissimo (240 BPM)");
    for (const auto& p : presets)
        EXPECT_TRUE(rates.contains(p.rateText)) << p.name.toStdString();

    const std::pair<const char*, std::optional<int>> bars[] = {
        {"2.5", 2},  {"3.5", 4}, {"8", 8},      {" 12 ", 12},       {"0", 0},     {"-3", -3},
        {"abc", {}}, {"", {}},   {"40000", {}}, {"-32768", -32768}, {"1e2", 100}, {"8x", {}}};
    for (const auto& [text, count] : bars)
        EXPECT_EQ(BarCountOf(text), count) << text;

    EXPECT_EQ(MarkerX(0), 44);
    EXPECT_EQ(MarkerX(1), 80);
    EXPECT_EQ(MarkerX(2), 116);
    EXPECT_EQ(MarkerX(3), 152);
}
