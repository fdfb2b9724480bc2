/*
 * Drives Playback by hand, one Tick at a time, and compares the MIDI messages that each tick
 * sends. Rig joins a score document, a MIDI output with a recorder behind it and a clock that
 * never fires by itself. A test shapes the document, starts playback, then ticks and reads what
 * was recorded since its last look. Where the order of columns matters, the score is filled with
 * drum keys that name their column, so messages translate back into positions. Starting and
 * stopping also show in the clock, the menu callback and PlayBackNoteNumber.
 */
#include "sound/playback.h"

#include "document/score_model.h"
#include "platform/numbers.h"
#include "sound/midi_output.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Messages = std::vector<MidiMessage>;

// The numbers of the C library follow a locale whose decimal point is a comma while this lives.
// One is built for the test (from Debian's locale sources) when none is installed.
class CommaDecimalLocale {
public:
    // Installed locales are tried first; failing that, localedef builds one in the temporary
    // folder and LOCPATH points the C library there. When that fails too, the object stays
    // inactive, so its user has to ask Active() before relying on it.
    CommaDecimalLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (Use(name))
                return;
        const QString folder = dir_.path();
        const QString make = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' 2>/dev/null";
        if (std::system(make.toLocal8Bit().constData()) == 0) {
            setenv("LOCPATH", folder.toLocal8Bit().constData(), 1);
            Use("de_DE.UTF-8");
        }
    }
    // This body runs before dir_ is destroyed, so the process has left the built locale before its
    // files go. Later tests in the same process get the number format of the "C" locale.
    ~CommaDecimalLocale() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    bool Active() const { return active_; }

private:
    bool Use(const char* name) {
        // setlocale returns null for a locale it cannot set, and the && then skips the second
        // check. The decimal point is compared as well, so a locale counts only if it really
        // writes a comma.
        active_ = std::setlocale(LC_NUMERIC, name) &&
                  std::string(std::localeconv()->decimal_point) == ",";
        return active_;
    }
    QTemporaryDir dir_;
    bool active_ = false;
};

// Stands in for the timer: it notes each interval asked for and whether it is running, but calls
// nothing, so ticks come only from the test.
class HandClock : public PlaybackClock {
public:
    void Start(int intervalMs) override {
        started.push_back(intervalMs);
        running = true;
    }
    void Stop() override { running = false; }
    std::vector<int> started;
    bool running = false;
};

// A document, the recorder behind the MIDI output, and playback wired to a clock the test ticks.
struct Rig {
    // Members are built from top to bottom. playback is made from doc, midi and clock, and its
    // callback writes to menus, so these have to stand above it.
    ScoreDocument doc;
    RecordingMidiProvider* recorder;
    MidiOutput midi;
    HandClock clock;
    std::vector<bool> menus;
    Playback playback;
    std::size_t seen = 0;

    Rig()
        : recorder(new RecordingMidiProvider),
          midi(std::unique_ptr<RecordingMidiProvider>(recorder)),
          playback(doc, midi, clock, [this](bool on) { menus.push_back(on); }) {
        doc.ResetToNewDocument();
        midi.MidiOpen(0);
        // Forgets the opening of the device, so that a test starts with an empty record.
        recorder->events.clear();
    }

    // Staves and tracks (true = six-string), every cell empty; six-string tracks play program
    // 24 at velocity 127, percussion at 100.
    void Shape(int staves, std::vector<bool> kinds) {
        doc.TotalStaves = staves;
        doc.TotalTracks = int(kinds.size());
        doc.TrackIsInstrument.Redim(doc.TotalTracks + 1);
        // A staff has 32 columns and a track 6 rows. FileDataXSize is itself a usable column, one
        // past the last staff: a single staff has columns 0 to 32.
        doc.ResizeScoreArrays(staves * 32, doc.TotalTracks * 6);
        doc.NoteGrid.Clear();
        doc.TrackVolumes.clear();
        doc.TrackInstruments.clear();
        for (int t = 0; t < doc.TotalTracks; ++t) {
            doc.TrackIsInstrument.Set(t, kinds[t]);
            doc.TrackVolumes.append(kinds[t] ? "127" : "100");
            doc.TrackInstruments.append("24");
        }
        // 13 leaves the strings at their standard pitch, as the note cases below show; 11 sounds
        // two semitones lower.
        for (int r = 0; r < doc.FileDataYSize; ++r)
            doc.TrackTuning.Set(r, 13);
    }

    // One percussion track whose string 0 sounds drum key c in column c, so the drums of a tick
    // tell which columns it played. Jump marks go on string 1.
    void Columns(int staves) {
        Shape(staves, {false});
        // The remainder keeps the key within a data byte. Column 128 would sound key 0 again, so a
        // key names one column only in scores of up to three staves, whose last column is 96.
        for (int c = 0; c <= doc.FileDataXSize; ++c)
            doc.NoteGrid.Set(c, 0, std::to_string(c % 128));
    }

    // Returns the messages recorded since the previous call and moves seen past them. A check
    // therefore covers only what its own step sent, provided that earlier output was fetched too.
    Messages Fresh() {
        const Messages all = recorder->Messages();
        Messages fresh(all.begin() + long(seen), all.end());
        seen = all.size();
        return fresh;
    }
    Messages TickOnce() {
        playback.Tick();
        return Fresh();
    }
    // The columns each tick played, until playback ends (the ending tick is left out).
    std::vector<std::vector<int>> PlayedColumns(int maxTicks = 2000) {
        // maxTicks bounds a score whose repeats would never end. IsPlaying() is asked again after
        // the tick because the ending tick turns it false, and columns played in that tick are
        // then dropped. Status 0x99 picks out the drum notes and passes over controllers and
        // program changes.
        std::vector<std::vector<int>> ticks;
        for (int i = 0; i < maxTicks && playback.IsPlaying(); ++i) {
            std::vector<int> columns;
            for (const auto& m : TickOnce())
                if (m.status == 0x99)
                    columns.push_back(m.data1);
            if (playback.IsPlaying())
                ticks.push_back(columns);
        }
        return ticks;
    }
};

// The 32 messages that end a playback: controllers 120 and 123 on each channel in turn.
Messages AllOff() {
    Messages m;
    for (int ch = 0; ch < 16; ++ch) {
        m.push_back({uint8_t(0xB0 + ch), 120, 0});
        m.push_back({uint8_t(0xB0 + ch), 123, 0});
    }
    return m;
}

// One tick for each column, both ends included. When first is above last the result is empty,
// which happens when a case already lists the final column.
std::vector<std::vector<int>> Each(int first, int last) {
    std::vector<std::vector<int>> ticks;
    for (int c = first; c <= last; ++c)
        ticks.push_back({c});
    return ticks;
}

std::vector<std::vector<int>> Join(std::vector<std::vector<std::vector<int>>> parts) {
    std::vector<std::vector<int>> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
} // namespace

TEST(Playback, OneTickSendsEveryTrackInOrder) {
    Rig rig;
    rig.Shape(1, {true, false});
    auto& d = rig.doc;
    d.NoteGrid.Set(0, 0, "5");
    d.TechniqueGrid.Set(0, 0, "g");
    d.NoteGrid.Set(0, 1, "x");
    d.NoteGrid.Set(0, 2, "2");
    d.TechniqueGrid.Set(0, 2, "r");
    d.NoteGrid.Set(0, 3, "0");
    d.TechniqueGrid.Set(0, 3, ".");
    d.NoteGrid.Set(0, 6, "36");
    rig.playback.PlayAll();
    // First come the reverberation kill on channel 0 and the bank and program for channels 0 and
    // 1. The dead note on string 1 (0x3B) is sent and silenced ahead of the ghost note on string
    // 0, which is 64 + 5 = 0x45 at half velocity. The ringing note goes to channel 1, the staccato
    // one is followed at once by its note off, and row 6, the first row of the second track, gives
    // the drum.
    const Messages expected = {{0xB0, 0x78, 0},    {0xB0, 0x7B, 0},    {0xB0, 0, 0},
                               {0xC0, 0x18, 0},    {0xB1, 0, 0},       {0xC1, 0x18, 0},
                               {0x90, 0x3B, 0x7F}, {0x90, 0x3B, 0},    {0x90, 0x45, 0x40},
                               {0x91, 0x39, 0x7F}, {0x90, 0x32, 0x7F}, {0x90, 0x32, 0},
                               {0x99, 0x24, 0x64}};
    EXPECT_EQ(rig.TickOnce(), expected);
}

TEST(Playback, NotesByTechniqueTuningAndTrackKind) {
    struct Case {
        const char* what;
        bool sixString;
        int row;
        const char* note;
        const char* technique;
        int tuning;
        const char* volume;
        Messages expected; // after the program changes of a six-string track
    };
    // An open string 0 is key 64 and an open string 5 is key 40; the fret is added, and so is the
    // tuning less 13, so tuning 11 gives 40 - 2 = 38. Halves go to the even neighbour: a ghost
    // note at volume 125 has 62.5 and is sent as 62, at 127 it has 63.5 and is sent as 64. Fret 64
    // makes key 128, just too high. Values at the end of int's range must send nothing rather than
    // wrap round to a playable key.
    const std::vector<Case> cases = {
        {"plain", true, 0, "5", "", 13, "127", {{0x90, 69, 127}}},
        {"ghost", true, 0, "5", "g", 13, "127", {{0x90, 69, 64}}},
        {"ghost rounds to even", true, 0, "5", "g", 13, "125", {{0x90, 69, 62}}},
        {"ring", true, 0, "5", "r", 13, "127", {{0x91, 69, 127}}},
        {"staccato", true, 0, "5", ".", 13, "127", {{0x90, 69, 127}, {0x90, 69, 0}}},
        {"tuned down", true, 5, "0", "", 11, "127", {{0x90, 38, 127}}},
        {"dead note at full velocity",
         true,
         5,
         "x",
         "g",
         13,
         "127",
         {{0x90, 40, 127}, {0x90, 40, 0}}},
        {"staccato without a fret", true, 0, "x", ".", 13, "127", {{0x90, 64, 127}, {0x90, 64, 0}}},
        {"numeric text is rounded", true, 0, " 2.5 ", "", 13, "127", {{0x90, 66, 127}}},
        {"foreign fret", true, 0, "5a", "", 13, "127", {}},
        {"no volume skips the note", true, 0, "5", "", 13, "loud", {}},
        {"drum", false, 0, "36", "", 13, "100", {{0x99, 36, 100}}},
        {"ghost drum", false, 0, "36", "g", 13, "100", {{0x99, 36, 50}}},
        {"drum key not a number", false, 0, "x", "", 13, "100", {}},
        {"key above 127", true, 0, "64", "", 13, "127", {}},
        {"fret at the end of int's range", true, 0, "2147483647", "", 13, "127", {}},
        {"staccato fret beyond int's range", true, 0, "1e300", ".", 13, "127", {}},
        {"dead note on a tuning from a broken file", true, 5, "x", "", 2147483647, "127", {}},
        {"drum key above 127", false, 0, "2147483647", "", 13, "100", {}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.Shape(1, {c.sixString});
        // Without reverberation the tick has no kill messages in front, so the expected list can
        // start with the program changes.
        rig.doc.flreverb = 0;
        rig.doc.NoteGrid.Set(0, c.row, c.note);
        rig.doc.TechniqueGrid.Set(0, c.row, c.technique);
        rig.doc.TrackTuning.Set(c.row, c.tuning);
        rig.doc.TrackVolumes[0] = c.volume;
        rig.playback.PlayAll();
        Messages expected;
        if (c.sixString)
            expected = {{0xB0, 0, 0}, {0xC0, 24, 0}, {0xB1, 0, 0}, {0xC1, 24, 0}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(rig.TickOnce(), expected) << c.what;
    }
}

// Qt sets the user's locale at start-up; a German one writes 1,5. Cells and volumes read "1.5"
// as 1.5 all the same.
TEST(Playback, NumbersReadAlikeInEveryLocale) {
    CommaDecimalLocale comma;
    ASSERT_TRUE(comma.Active()) << "no locale with a decimal comma could be made";
    for (const char* text : {"1.5", " 2.5 ", "+0.6e1"})
        EXPECT_EQ(ReadDecimal(QString(text)), QString(text).trimmed().toDouble()) << text;
    Rig rig;
    rig.Shape(1, {true});
    rig.doc.flreverb = 0;
    rig.doc.NoteGrid.Set(0, 0, "1.5");
    rig.doc.TrackVolumes[0] = "125.5";
    rig.playback.PlayAll();
    // Fret 1.5 rounds to 2, giving key 66, and volume 125.5 rounds to 126. A reader that stopped
    // at the point would give 65 and 125.
    const Messages expected = {
        {0xB0, 0, 0}, {0xC0, 24, 0}, {0xB1, 0, 0}, {0xC1, 24, 0}, {0x90, 66, 126}};
    EXPECT_EQ(rig.TickOnce(), expected);
}

TEST(Playback, ReverberationKillOnlyBeforeSixStringCells) {
    struct Case {
        int reverb;
        bool sixString;
        const char* cell;
        bool killed;
    };
    // A jump mark or a dead note counts as a filled cell just as a fret does; an empty cell, a
    // percussion track or reverberation 0 sends no kill.
    for (const Case c :
         {Case{1, true, ">", true}, Case{1, true, "x", true}, Case{1, true, "", false},
          Case{1, false, "36", false}, Case{0, true, "5", false}}) {
        Rig rig;
        rig.Shape(1, {c.sixString});
        rig.doc.flreverb = c.reverb;
        rig.doc.NoteGrid.Set(0, 4, c.cell);
        rig.playback.PlayAll();
        const Messages tick = rig.TickOnce();
        // The size is tested first because the percussion case sends a single message, and tick[1]
        // would lie outside it.
        const bool killed = tick.size() >= 2 && tick[0] == MidiMessage{0xB0, 120, 0} &&
                            tick[1] == MidiMessage{0xB0, 123, 0};
        EXPECT_EQ(killed, c.killed) << c.reverb << c.sixString << c.cell;
    }
}

TEST(Playback, ProgramWithoutANumberSkipsBothChanges) {
    Rig rig;
    rig.Shape(1, {true});
    rig.doc.TrackInstruments[0] = "";
    rig.doc.NoteGrid.Set(0, 0, "0");
    rig.playback.PlayAll();
    // The bank select is left out along with the program change, on both channels, while the kill
    // and the note are still sent.
    EXPECT_EQ(rig.TickOnce(), (Messages{{0xB0, 120, 0}, {0xB0, 123, 0}, {0x90, 64, 127}}));
}

TEST(Playback, EmptyStaffPlaysTheSpareColumnThenEnds) {
    Rig rig;
    rig.playback.PlayAll();
    EXPECT_EQ(rig.clock.started, std::vector<int>{125});
    EXPECT_EQ(rig.menus, std::vector<bool>{false});
    const Messages programs = {{0xB0, 0, 0}, {0xC0, 24, 0}, {0xB1, 0, 0}, {0xC1, 24, 0}};
    // 33 ticks: the 32 columns of the staff and the spare one. The programs are sent again in
    // every tick, even with no note to play.
    for (int tick = 0; tick <= 32; ++tick)
        ASSERT_EQ(rig.TickOnce(), programs) << tick;
    EXPECT_TRUE(rig.playback.IsPlaying());
    // Playback ends one tick after the spare column, not during it; only this tick resets the
    // position and enables the menus again.
    EXPECT_EQ(rig.TickOnce(), AllOff());
    EXPECT_FALSE(rig.playback.IsPlaying());
    EXPECT_FALSE(rig.clock.running);
    EXPECT_EQ(rig.doc.PlayBackNoteNumber, 0);
    EXPECT_EQ(rig.menus, (std::vector<bool>{false, true}));
    // A tick that was already under way when the timer stopped plays nothing.
    EXPECT_EQ(rig.TickOnce(), Messages{});
}

TEST(Playback, StopSendsEveryNoteOffAndNothingAfter) {
    Rig rig;
    rig.Columns(1);
    rig.playback.PlayAll();
    rig.TickOnce();
    rig.TickOnce();
    // Counts events, not messages, since dropping the waiting notes is an event that Messages()
    // does not show. It is also the index of the first event that Stop() causes.
    const std::size_t before = rig.recorder->events.size();
    rig.playback.Stop();
    ASSERT_GT(rig.recorder->events.size(), before);
    // What the device still holds back of the playback is not played after the stop.
    EXPECT_EQ(rig.recorder->events[before].kind, RecordingMidiProvider::Event::DropWaitingNotes);
    EXPECT_EQ(rig.Fresh(), AllOff());
    EXPECT_FALSE(rig.clock.running);
    EXPECT_EQ(rig.doc.PlayBackNoteNumber, 0);
    EXPECT_EQ(rig.menus, (std::vector<bool>{false, true}));
    EXPECT_EQ(rig.TickOnce(), Messages{});
}

TEST(Playback, IntervalFromTempoAndDoubleTime) {
    struct Case {
        int speed;
        bool boost;
        int interval;
    };
    // The interval is 60000 / flSpeed, rounded, and then halved for flBoost: 470 gives 127.66 and
    // so 128, while 480 gives 125, whose half of 62.5 becomes 62. Before halving it stays within
    // 30 and 3000, so speeds 0 and -7 give 3000 and 5000 gives 30 instead of 12.
    for (const Case c : {Case{480, false, 125}, Case{480, true, 62}, Case{600, false, 100},
                         Case{470, false, 128}, Case{20, true, 1500}, Case{0, false, 3000},
                         Case{-7, false, 3000}, Case{5000, false, 30}, Case{2000, true, 15}}) {
        Rig rig;
        rig.doc.flSpeed = c.speed;
        rig.doc.flBoost = c.boost;
        rig.playback.PlayAll();
        EXPECT_EQ(rig.clock.started, std::vector<int>{c.interval}) << c.speed << c.boost;
        // The limits apply to the interval only; the speed stored in the document keeps its value,
        // even one out of range.
        EXPECT_EQ(rig.doc.flSpeed, c.speed);
    }
}

TEST(Playback, RepeatsAndJumpsChooseTheColumnsOfEachTick) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> marks;
        std::vector<int> jumps;
        std::vector<std::vector<int>> ticks; // the first ticks; the rest run on one by one
        int lastListed;
    };
    // A column reached by a repeat or a jump sounds in the same tick as the one that led there.
    // With r at 4 and r2 at 8, the tick of column 8 also plays 4, and the next tick plays 5; this
    // happens twice, so the section is heard three times. Without an open repeat the music returns
    // to column 0. Once a repeat has sent the music back, jump marks are passed over until it
    // ends: column 3 gives {3, 4} on the first pass and {3} on the second.
    const std::vector<Case> cases = {
        {"plain", {}, {}, Each(0, 64), 64},
        {"open r, closed r2",
         {{4, "r"}, {8, "r2"}},
         {},
         Join({Each(0, 7), {{8, 4}}, Each(5, 7), {{8, 4}}, Each(5, 8)}),
         8},
        {"closed r3 with no open repeat",
         {{8, "r3"}},
         {},
         Join({Each(0, 7), {{8, 0}}, Each(1, 7), {{8, 0}}, Each(1, 7), {{8, 0}}, Each(1, 8)}),
         8},
        {"jump", {}, {10}, Join({Each(0, 9), {{10, 11}}}), 11},
        {"jumps in a row", {}, {3, 4, 5}, Join({Each(0, 2), {{3, 4, 5, 6}}}), 6},
        {"jump not followed in repeated passes",
         {{2, "r"}, {5, "r1"}},
         {3},
         Join({Each(0, 2), {{3, 4}, {5, 2}}, Each(3, 5)}),
         5},
        {"jump on the closing column is followed on the last pass",
         {{2, "r"}, {4, "r1"}},
         {4},
         Join({Each(0, 3), {{4, 2}, {3}, {4, 5}}}),
         5},
        {"the column that jumped back still follows its own jump mark",
         {{0, "r1"}},
         {0},
         {{0, 0, 1, 2}},
         2},
        {"bar lines leave a repeat running",
         {{2, "r"}, {3, "."}, {4, "r1"}},
         {},
         Join({Each(0, 3), {{4, 2}}, Each(3, 4)}),
         4},
        // The second closed repeat sends the music back once; on the way the first one ends
        // that repeat, and the second one, met again, is passed over.
        {"two closed repeats after one open repeat",
         {{0, "r"}, {32, "r1"}, {64, "r1"}},
         {},
         Join({Each(0, 31), {{32, 0}}, Each(1, 63), {{64, 0}}, Each(1, 64)}),
         64},
        {"two closed repeats after each of two open repeats",
         {{0, "r"}, {10, "r1"}, {20, "r1"}, {30, "r"}, {40, "r1"}, {50, "r1"}},
         {},
         Join({Each(0, 9),
               {{10, 0}},
               Each(1, 19),
               {{20, 0}},
               Each(1, 39),
               {{40, 30}},
               Each(31, 49),
               {{50, 30}},
               Each(31, 50)}),
         50},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.Columns(2);
        for (const auto& [column, mark] : c.marks)
            rig.doc.BarMarks.Set(column, mark);
        // String 1 keeps the mark clear of the drum on string 0. With r1 and a jump both on column
        // 0, the tick is {0, 0, 1, 2}: the repeat replays 0, that visit ends the repeat and jumps
        // to 1, and then the first visit's own jump adds 2.
        for (const int column : c.jumps)
            rig.doc.NoteGrid.Set(column, 1, ">");
        rig.playback.PlayAll();
        const auto ticks = rig.PlayedColumns();
        auto expected = c.ticks;
        // After the last listed column nothing is left to repeat or jump, so each remaining column
        // gets a tick of its own.
        const auto rest = Each(c.lastListed + 1, rig.doc.FileDataXSize);
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(ticks, expected) << c.what;
        EXPECT_FALSE(rig.playback.IsPlaying()) << c.what;
    }
}

TEST(Playback, PlayFromHereRepeatsToTheOpenMarkPlayedSinceTheStart) {
    Rig rig;
    rig.Columns(3);
    rig.doc.BarMarks.Set(10, "r"); // before the start: never played
    rig.doc.BarMarks.Set(71, "r1");
    rig.doc.CurrentStaff = 3;
    rig.doc.CurrentNoteNumber = 5;
    // Staff 3, note 5 is column 2 * 32 + 5 = 69. The closed repeat at 71 then goes to column 0,
    // because the open mark at 10 was not passed on the way.
    rig.playback.PlayFromHere();
    const auto ticks = rig.PlayedColumns(3);
    EXPECT_EQ(ticks, (std::vector<std::vector<int>>{{69}, {70}, {71, 0}}));
}

TEST(Playback, AClosedRepeatSendsBackAgainToANewOpenRepeat) {
    // From column 5 the closed repeat goes back to 0; there "r1" ends that repeat, and "r" at
    // 3 opens a new one, so column 10 sends the music back once more, now to 3.
    Rig rig;
    rig.Columns(2);
    rig.doc.BarMarks.Set(1, "r1");
    rig.doc.BarMarks.Set(3, "r");
    rig.doc.BarMarks.Set(10, "r1");
    // The staff keeps its value from the reset, so playback starts in the first staff, at column
    // 5.
    rig.doc.CurrentNoteNumber = 5;
    rig.playback.PlayFromHere();
    EXPECT_EQ(rig.PlayedColumns(),
              Join({Each(5, 9), {{10, 0}}, Each(1, 9), {{10, 3}}, Each(4, 64)}));
    EXPECT_FALSE(rig.playback.IsPlaying());
}

TEST(Playback, EndReachedInsideATickEndsTheWholeTick) {
    // Column 0 repeats itself once and every column jumps on: the first tick runs to the end.
    Rig rig;
    rig.Columns(1);
    rig.doc.BarMarks.Set(0, "r1");
    for (int c = 0; c <= rig.doc.FileDataXSize; ++c)
        rig.doc.NoteGrid.Set(c, 1, ">");
    rig.playback.PlayAll();
    // Column 0 sounds once for itself and once for its repeat; the jumps then carry on through
    // column 32 and past the end. The notes off close the same tick and come only once, although
    // several columns are still being worked through.
    Messages expected = {{0x99, 0, 100}};
    for (int c = 0; c <= 32; ++c)
        expected.push_back({0x99, uint8_t(c), 100});
    const Messages all = AllOff();
    expected.insert(expected.end(), all.begin(), all.end());
    EXPECT_EQ(rig.TickOnce(), expected);
    EXPECT_FALSE(rig.playback.IsPlaying());
    EXPECT_EQ(rig.TickOnce(), Messages{});
}

TEST(Playback, LongRunOfJumpMarksPlaysInOneTick) {
    Rig rig;
    rig.Shape(ScoreDocument::MaxStaves, {false});
    const int last = rig.doc.FileDataXSize;
    // The final column gets neither drum nor mark, so the chain stops there instead of running
    // past the end. This is the longest chain that the largest score allows.
    for (int c = 0; c < last; ++c) {
        rig.doc.NoteGrid.Set(c, 0, "40");
        rig.doc.NoteGrid.Set(c, 1, ">");
    }
    rig.playback.PlayAll();
    EXPECT_EQ(rig.TickOnce().size(), std::size_t(last));
    // The position is past the last column but playback has not ended yet; the following tick does
    // that.
    EXPECT_EQ(rig.doc.PlayBackNoteNumber, last + 1);
    EXPECT_EQ(rig.TickOnce(), AllOff());
}

TEST(Playback, TickFromAFailingDevicesMessageBoxPlaysNothing) {
    // The handler of a failed send runs a modal box whose event loop delivers the next tick.
    Rig rig;
    rig.Columns(1);
    int nested = 0;
    // Calls Tick() while the outer Tick() is still inside its send, which is what a modal box
    // would bring about.
    rig.midi.SetFatalErrorHandler([&] {
        ++nested;
        rig.playback.Tick();
    });
    rig.playback.PlayAll();
    rig.recorder->refuseSends = true;
    rig.playback.Tick();
    EXPECT_EQ(nested, 1);
    // Only the outer tick moved the position. Had the nested one played as well, it would stand at
    // 2 and a column would have been lost behind the message box.
    EXPECT_EQ(rig.doc.PlayBackNoteNumber, 1);
}
