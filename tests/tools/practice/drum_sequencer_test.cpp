/*
 * Drives the drum machine without a window, through a hand-moved clock and a recorder of the MIDI
 * messages sent. The grid has 16 rows and 1600 steps, cut into 100 patterns of 16. Tests fill
 * cells, start playing, then either advance the clock or call tmrplayback_Timer for single steps,
 * and compare the recorded notes. A note number is the row's drum index plus 35.
 */
#include "tools/practice/drum_sequencer.h"

#include "editor/drum_list.h"
#include "practice_test_support.h"

#include <gtest/gtest.h>

namespace {
struct DrumMachineLogic : ::testing::Test {
    SoundRig rig;
    DrumSequencer machine{rig.midi, rig.clock};
    // A reference into the rig's recorder, so clearing it forgets what was recorded so far; the
    // rig has to be declared first.
    std::vector<TimedMessage>& log = rig.recorder->log;
};
} // namespace

TEST_F(DrumMachineLogic, StartsWithSixteenDrumsFullVolumePatternZeroAndAnEighthStep) {
    ASSERT_EQ(DrumList::Names().size(), DrumList::Count);
    EXPECT_EQ(DrumList::Names()[machine.DrumIndex(0)], "Acoustic Bass Drum");
    EXPECT_EQ(DrumList::Names()[machine.DrumIndex(15)], "High Tom");
    EXPECT_EQ(DrumList::Names().last(), "Open Triangle");
    EXPECT_EQ(DrumList::NumberedNames()[45], "46. Open Triangle");
    for (int r = 0; r < DrumRows; ++r) {
        EXPECT_EQ(machine.DrumIndex(r), r);
        EXPECT_EQ(machine.Volume(r), 100);
        // A stride of 37 samples the grid cheaply and, being odd, lands on different positions
        // within the patterns.
        for (int s = 0; s < DrumSteps; s += 37)
            EXPECT_FALSE(machine.Cell(s, r));
    }
    EXPECT_EQ(machine.Pattern(), 0);
    EXPECT_EQ(machine.TimerInterval(), 125);
    EXPECT_FALSE(machine.Playing());
}

TEST_F(DrumMachineLogic, StepIntervalIsTheNearestWholeMillisecond) {
    // The interval is 60000 / speed: 1100 gives 54.5, so 55, while 960 gives exactly 62.5 and must
    // come out as 62, not 63.
    const std::pair<int, int> table[] = {{480, 125}, {960, 62}, {1100, 55}, {1200, 50}, {20, 3000}};
    for (auto [speed, ms] : table) {
        machine.SetSpeed(speed);
        EXPECT_EQ(machine.TimerInterval(), ms) << speed;
    }
}

TEST_F(DrumMachineLogic, LoopPlaysThePatternOnShowOnTimeAndStopSwitchesEverythingOff) {
    machine.ToggleStep(0, 0);
    machine.ToggleStep(8, 0);
    machine.ToggleStep(4, 2);
    machine.SetSpeed(1200);
    machine.Play();
    // At 50 ms a step, step 0 sounds at 50 and not at 0, because the first tick comes one interval
    // after Play. Step 4 sounds at 250, step 8 at 450, and the pattern repeats 16 * 50 = 800 ms
    // later.
    rig.clock.Advance(2000);
    const std::vector<std::pair<long long, int>> expected = {
        {50, 35}, {250, 37}, {450, 35}, {850, 35}, {1050, 37}, {1250, 35}, {1650, 35}, {1850, 37}};
    EXPECT_EQ(rig.recorder->NotesOn(0x99), expected);
    for (const auto& m : log)
        EXPECT_EQ(m.message.data2, 100);

    log.clear();
    machine.Command1_Click();
    EXPECT_FALSE(machine.Playing());
    EXPECT_EQ(rig.recorder->Messages(), SwitchOff(DrumChannel));
    // More time after the stop adds no message, so the timer has really ended.
    rig.clock.Advance(1000);
    EXPECT_EQ(rig.recorder->Messages().size(), SwitchOff(DrumChannel).size());
}

TEST_F(DrumMachineLogic, LoopStartsAtThePatternOnShowAndWrapsWithinIt) {
    machine.SetPattern(5);
    machine.Play();
    EXPECT_EQ(machine.DrumNumber(), 80);
    std::vector<int> steps;
    for (int i = 0; i < 18; ++i) {
        // A tick plays the current step and then moves DrumNumber on, so the step just played is
        // one less. The sixteenth tick leaves 96; the return to 80 happens in the next tick.
        machine.tmrplayback_Timer();
        steps.push_back(machine.DrumNumber() - 1);
    }
    EXPECT_EQ(steps.front(), 80);
    EXPECT_EQ(steps[15], 95);
    EXPECT_EQ(steps[16], 80);
    EXPECT_EQ(steps[17], 81);
}

TEST_F(DrumMachineLogic, PlayAllRunsEveryStepOnceFromStepZeroThenStopsByItself) {
    for (int p = 0; p < DrumPatterns; ++p)
        machine.SetCell(p * 16 + 15, 3, true);
    machine.SetPattern(42);
    machine.SetPlayAll(true);
    int changes = 0;
    machine.onStateChanged = [&] { ++changes; };
    machine.Play();
    EXPECT_EQ(machine.DrumNumber(), 0);
    for (int i = 0; i < DrumSteps; ++i)
        machine.tmrplayback_Timer();
    EXPECT_EQ(rig.recorder->NotesOn(0x99).size(), 100u);
    // Step 1599 has sounded but the machine still runs; the stop takes one more tick.
    EXPECT_TRUE(machine.Playing());

    log.clear();
    machine.tmrplayback_Timer();
    EXPECT_FALSE(machine.Playing());
    // One change for the start and one for the stop, none for the steps between.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(rig.recorder->Messages(), SwitchOff(DrumChannel)); // no note on the stopping tick
    EXPECT_EQ(machine.Pattern(), 42);
}

TEST_F(DrumMachineLogic, TheButtonsColourDecidesAToggleAndThePatternChangeRedrawsFromTheGrid) {
    machine.SetCell(3, 1, true); // behind the button's back
    EXPECT_FALSE(machine.ButtonOn(1, 3));
    // The button was off, so the toggle switches on and the cell that was already set stays set.
    // Deciding by the cell would have cleared it. Note the order of arguments: step, row here, but
    // row, step for ButtonOn.
    machine.ToggleStep(3, 1);
    EXPECT_TRUE(machine.ButtonOn(1, 3));
    EXPECT_TRUE(machine.Cell(3, 1));
    machine.ToggleStep(3, 1);
    EXPECT_FALSE(machine.Cell(3, 1));

    machine.SetPattern(1);
    machine.ToggleStep(0, 2);
    EXPECT_TRUE(machine.Cell(16, 2));
    machine.SetPattern(0);
    EXPECT_FALSE(machine.ButtonOn(2, 0));
    machine.SetPattern(1);
    EXPECT_TRUE(machine.ButtonOn(2, 0));
    EXPECT_TRUE(log.empty()); // toggling is silent
}

TEST_F(DrumMachineLogic, RowsSoundInOrderAndATypedOverDrumGetsItsRowsDrumBack) {
    machine.SetDrumIndex(4, 2);
    machine.SetVolume(4, 30);
    machine.SetVolume(2, 90);
    machine.SetDrumIndex(7, -1);
    for (int r : {2, 4, 7})
        machine.ToggleStep(0, r);
    std::vector<int> reselected;
    machine.onDrumReselected = [&](int row) { reselected.push_back(row); };
    machine.Play();
    machine.tmrplayback_Timer();
    // Rows 2 and 4 both hold index 2 and sound twice as note 37 with their own volumes; row 7
    // falls back to index 7, note 42.
    const std::vector<MidiMessage> expected = {{0x99, 37, 90}, {0x99, 37, 30}, {0x99, 42, 100}};
    EXPECT_EQ(rig.recorder->Messages(), expected);
    EXPECT_EQ(reselected, std::vector<int>{7});
    EXPECT_EQ(machine.DrumIndex(7), 7);
}

TEST_F(DrumMachineLogic, ASpeedChangeWhilePlayingTakesEffectAtOnce) {
    machine.ToggleStep(0, 0);
    machine.ToggleStep(1, 0);
    machine.Play();
    rig.clock.Advance(125);
    machine.SetSpeed(1200);
    // 50 ms after the change the second step sounds, at 175; had the old interval run out first it
    // would be 250.
    rig.clock.Advance(50);
    EXPECT_EQ(rig.recorder->NotesOn(0x99),
              (std::vector<std::pair<long long, int>>{{125, 35}, {175, 35}}));
}
