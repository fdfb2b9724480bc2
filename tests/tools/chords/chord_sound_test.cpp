#include "tools/chords/chord_sound.h"

#include "chord_test_support.h"

#include <gtest/gtest.h>

using Notes = std::vector<std::pair<long long, int>>;

namespace {
struct SoundFixture : ::testing::Test {
    SoundRig rig;
    ChordLabels labels{"0", "3", "2", "0", "1", "0"}; // C Maj, open
    ChordSound sound{rig.midi, rig.clock, labels};
};
using ChordSoundTest = SoundFixture;
} // namespace

TEST(ChordSoundRules, PitchesAndBands) {
    EXPECT_EQ(StringPitch(0, "0"), 40);
    EXPECT_EQ(StringPitch(5, "3"), 67);
    EXPECT_EQ(StringPitch(3, "9"), 64);   // a hand-edited user chord still sounds
    EXPECT_EQ(StringPitch(1, "2.5"), 47); // rounded half to even
    EXPECT_EQ(StringPitch(0, " "), std::nullopt);
    EXPECT_EQ(StringPitch(0, ""), std::nullopt);
    EXPECT_EQ(StringPitch(0, "a"), std::nullopt);

    struct Band {
        int y;
        int string;
    };
    const Band bands[] = {{50, 5},  {164, 5}, {166, 4}, {400, 3},  {500, 2},  {700, 1},
                          {850, 0}, {899, 0}, {0, -1},  {-15, -1}, {900, -1}, {1000, -1}};
    for (const auto& b : bands)
        EXPECT_EQ(StrumBandAt(b.y), b.string) << b.y;
    // The bounds are 11, 21, 31, 41 and 51 pixels at 15 twips a pixel.
    for (const int px : {11, 21, 31, 41, 51})
        EXPECT_EQ(StrumBandAt(px * 15), -1) << px;
}

TEST_F(ChordSoundTest, NoteByNoteAtTheDefaultSpeed) {
    sound.Sound();
    rig.clock.Advance(3000);
    EXPECT_EQ(rig.recorder->Notes(),
              (Notes{{240, 40}, {360, 48}, {480, 52}, {600, 55}, {720, 60}, {840, 64}}));
    EXPECT_EQ(rig.recorder->SwitchOffs(), std::vector<long long>{2520});
    EXPECT_FALSE(sound.Player().Enabled());
    for (const auto& m : rig.recorder->log) {
        if (m.message.status == 0x9E) {
            EXPECT_EQ(m.message.data2, 127);
        }
    }
}

TEST_F(ChordSoundTest, SpeedSliderSetsThePace) {
    struct Case {
        int slider;
        long long step;
    };
    for (const Case c : {Case{700, 50}, Case{50, 700}}) {
        rig.recorder->log.clear();
        sound.SetSpeed(c.slider);
        sound.Sound();
        rig.clock.Advance(30 * c.step);
        const Notes notes = rig.recorder->Notes();
        ASSERT_EQ(notes.size(), 6u);
        const long long start = notes[0].first - 2 * c.step;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(notes[i].first - start, (i + 2) * c.step);
        EXPECT_EQ(rig.recorder->SwitchOffs(), std::vector<long long>{start + 21 * c.step});
    }

    // A new speed while the player runs: it goes on at the new pace from then.
    rig.recorder->log.clear();
    sound.SetSpeed(630);
    const long long t0 = rig.clock.Now();
    sound.Sound();
    rig.clock.Advance(250); // ticks at 120 and 240: low E sounded
    sound.SetSpeed(700);
    rig.clock.Advance(100);
    const Notes notes = rig.recorder->Notes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1].first - t0, 300);
    EXPECT_EQ(notes[2].first - t0, 350);
}

TEST_F(ChordSoundTest, AllAtOnceAndTheStopperThatIsNotRestarted) {
    sound.noteByNote = false;
    sound.Sound();
    EXPECT_EQ(rig.recorder->Notes(), (Notes{{0, 40}, {0, 48}, {0, 52}, {0, 55}, {0, 60}, {0, 64}}));
    rig.clock.Advance(1500);
    sound.Sound(); // a second chord is cut by the first one's countdown
    rig.clock.Advance(2000);
    EXPECT_EQ(rig.recorder->SwitchOffs(), std::vector<long long>{2000});

    rig.recorder->log.clear();
    sound.Sound(/*skipImmediateNotes=*/true);
    EXPECT_TRUE(rig.recorder->Notes().empty());

    sound.playNow = false;
    sound.Sound();
    rig.clock.Advance(5000);
    EXPECT_TRUE(rig.recorder->Notes().empty());
}

TEST_F(ChordSoundTest, StrummingADragAndAClick) {
    sound.StrumDown(50);
    for (int y = 50; y <= 850; y += 10)
        sound.StrumMove(y);
    EXPECT_EQ(sound.Highlighted(), 0);
    rig.clock.Advance(1000);
    sound.StrumUp(850);
    EXPECT_EQ(rig.recorder->Notes(),
              (Notes{{0, 64}, {0, 60}, {0, 55}, {0, 52}, {0, 48}, {0, 40}, {1000, 40}}));
    rig.clock.Advance(2500);
    EXPECT_EQ(rig.recorder->SwitchOffs(), std::vector<long long>{3000});

    // A bound lights nothing and sounds nothing; a band sounds once, on release.
    rig.recorder->log.clear();
    sound.StrumMove(165);
    EXPECT_EQ(sound.Highlighted(), -1);
    sound.StrumDown(165);
    sound.StrumUp(165);
    EXPECT_TRUE(rig.recorder->Notes().empty());
    sound.StrumDown(100);
    sound.StrumUp(100);
    EXPECT_EQ(rig.recorder->Notes(), (Notes{{3500, 64}}));

    // Moving without the button only lights the line.
    sound.StrumMove(700);
    EXPECT_EQ(sound.Highlighted(), 1);
    EXPECT_EQ(rig.recorder->Notes().size(), 1u);
}

TEST_F(ChordSoundTest, AClosedStringNeverSounds) {
    labels = {" ", "3", "2", "0", "1", "0"};
    sound.StrumDown(50);
    for (int y = 50; y <= 890; y += 20)
        sound.StrumMove(y);
    sound.StrumUp(890);
    sound.noteByNote = false;
    sound.Sound();
    sound.noteByNote = true;
    sound.Sound();
    rig.clock.Advance(3000);
    for (const auto& [ms, pitch] : rig.recorder->Notes())
        EXPECT_NE(pitch, 40) << ms;
    EXPECT_EQ(rig.recorder->Notes().size(), 5u + 5u + 5u);
}

TEST_F(ChordSoundTest, ClosingEndsTimersAndSound) {
    sound.Sound();
    rig.clock.Advance(300);
    rig.recorder->log.clear();
    sound.Close();
    rig.clock.Advance(5000);
    std::vector<MidiMessage> sent;
    for (const auto& m : rig.recorder->log)
        sent.push_back(m.message);
    EXPECT_EQ(sent, rig.SwitchOffMessages());
}
