/*
 * Checks note entry from key code to stored cell, drawn glyph and previewed sound. The Editor
 * fixture joins a new document, a MIDI output that records its messages and a view that mostly
 * counts calls, so one key can be judged by all its effects. Keys go through picDocument_KeyDown,
 * or codes go straight to DrawAndStoreNote, which does not ask for the full redraw. The Drawn
 * fixture adds real pictures for checking pixels. Messages pile up in the recorder until Sent
 * empties it, so a test drains it before the step that it judges.
 */
#include "editor/note_entry.h"

#include "document/score_model.h"
#include "platform/picture_box.h"
#include "sound/midi_output.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The window as note entry sees it: counts what it was asked to do. Its MoveCursor only walks
// the document's cursor, enough to see where a later store lands.
struct FakeView : NoteEntryView {
    explicit FakeView(ScoreDocument& d) : doc(d) {}
    ScoreDocument& doc;
    int redraws = 0, refreshes = 0, statusUpdates = 0, bendCloses = 0, focuses = 0;
    std::vector<QString> moves;
    std::optional<QPoint> repeatPopup, bendPopup, bendCursor;
    QRect cursor{22, 25, 13, 10};
    QRect document{0, 38, 737, 300};
    int spacing = 30;
    PictureBox* picture = nullptr;
    const PictureBox* source = nullptr;

    void MoveCursor(const QString& direction) override {
        moves.push_back(direction);
        if (direction == "right" && ++doc.CurrentNoteNumber == 32) {
            doc.CurrentNoteNumber = 0;
            ++doc.CurrentStaff;
        }
    }
    void refreshdrawing() override { ++redraws; }
    void SetDebugLabel() override { ++statusUpdates; }
    void RefreshDocument() override { ++refreshes; }
    QRect CursorBox() const override { return cursor; }
    QRect DocumentBox() const override { return document; }
    int HorizontalSpacing() const override { return spacing; }
    PictureBox* DocumentPicture() override { return picture; }
    const PictureBox* SourcePicture() const override { return source; }
    void OpenRepeatPopup(QPoint place) override { repeatPopup = place; }
    void OpenBendPopup(QPoint place) override { bendPopup = place; }
    void CloseBendPopup() override { ++bendCloses; }
    void PlaceBendCursor(QPoint topLeft) override { bendCursor = topLeft; }
    void FocusDocument() override { ++focuses; }
};

// Gives the messages that AllNotesOff sends, taken from a real MidiOutput so that the tests need
// not list them. Nothing is cleared after MidiOpen, so the comparisons rely on opening adding no
// messages of its own.
std::vector<MidiMessage> AllNotesOffBlock() {
    auto provider = std::make_unique<RecordingMidiProvider>();
    auto* recorder = provider.get();
    MidiOutput reference(std::move(provider));
    reference.MidiOpen(0);
    reference.AllNotesOff();
    return recorder->Messages();
}

// A new document with its note entry on a recording MIDI output.
struct Editor {
    ScoreDocument doc;
    RecordingMidiProvider* recorder;
    std::unique_ptr<MidiOutput> midi;
    FakeView view{doc};
    // Built from doc, midi and view, so it is declared last and is destroyed before them.
    std::unique_ptr<NoteEntry> entry;

    Editor() {
        auto provider = std::make_unique<RecordingMidiProvider>();
        recorder = provider.get();
        midi = std::make_unique<MidiOutput>(std::move(provider));
        midi->MidiOpen(0);
        doc.ResetToNewDocument();
        entry = std::make_unique<NoteEntry>(doc, *midi, view);
    }
    int Row() const { return ScoreDocument::RowOf(doc.CurrentTrack, doc.StringNumber); }
    // Note, Technique and Mark read the column last left in FileXPosition; setting
    // CurrentNoteNumber alone does not change what they return.
    std::string Note() const { return doc.NoteGrid.Get(doc.FileXPosition, Row()); }
    std::string Technique() const { return doc.TechniqueGrid.Get(doc.FileXPosition, Row()); }
    std::string Mark() const { return doc.BarMarks.Get(doc.FileXPosition); }
    void Key(int code, int shift = 0) { entry->picDocument_KeyDown(code, shift); }
    // Returns the messages recorded since the last call and forgets them, so a call with its
    // result ignored drops what the setup sent.
    std::vector<MidiMessage> Sent() {
        auto messages = recorder->Messages();
        recorder->events.clear();
        return messages;
    }
    // A second track, percussion or six-string, with its own lists.
    void AddTrack(bool instrument, const char* volume, const char* program = "24") {
        // Two tracks need 12 rows, and the second one's tuning lives in rows 6 to 11. CurrentTrack
        // stays as it was, so a test that edits the second track has to select it.
        doc.TotalTracks = 2;
        doc.ResizeScoreArrays(doc.FileDataXSize, 12);
        doc.TrackIsInstrument.RedimPreserve(3);
        doc.TrackIsInstrument.Set(1, instrument);
        for (int row = 6; row < 12; ++row)
            doc.TrackTuning.Set(row, 13);
        doc.TrackNames.append("Track 2");
        doc.TrackVolumes.append(volume);
        doc.TrackInstruments.append(program);
    }
};
} // namespace

TEST(NoteEntryKeys, KeyMapOnSixStringAndPercussionTracks) {
    struct Case {
        bool percussion;
        int key, shift;
        const char *note, *technique, *mark; // before the key
        const char *wantNote, *wantTechnique, *wantMark;
        int redraws, statusUpdates;
        const char* move = "";
        bool repeatPopup = false;
    };
    // Each row gives the cell before and after one key. A digit joins a 1 already there: 5 makes
    // 15. Shift 1 turns Delete from the note to the technique, and turns Space from storing r to
    // clearing the mark and opening the popup. In the percussion rows a digit counts only with
    // shift 4 or 5.
    const Case cases[] = {
        // six-string track; a technique key redraws once (its store redraws, the key does not)
        {false, 49, 0, "", "", "", "1", "", "", 1, 1},
        {false, 53, 1, "1", "", "", "15", "", "", 1, 1},
        {false, 50, 2, "", "", "", "2", "", "", 1, 1},
        {false, 88, 0, "7", "h", "", "x", "h", "", 1, 1},
        {false, 74, 2, "", "", "", ">", "", "", 1, 1},
        {false, 46, 0, "7", "h", "", "", "h", "", 1, 1},
        {false, 46, 4, "7", "", "", "", "", "", 1, 1},
        {false, 46, 1, "7", "p2.0", "", "7", "", "", 1, 1},
        {false, 8, 0, "7", "p2.0", "", "7", "", "", 1, 1},
        {false, 46, 2, "7", "h", "", "7", "h", "", 1, 1},
        {false, 13, 0, "", "", "r", "", "", ".", 1, 1},
        {false, 32, 0, "", "", ".", "", "", "r", 1, 1},
        {false, 32, 4, "", "", "", "", "", "r", 1, 1},
        {false, 32, 2, "", "", "r", "", "", "r", 1, 1},
        {false, 32, 1, "", "", ".", "", "", "", 1, 1, "", true},
        {false, 32, 5, "", "", "", "", "", "", 1, 1, "", true},
        {false, 85, 0, "", "", "r12", "", "", "", 1, 1},
        {false, 85, 0, "", "", ".", "", "", "", 1, 1},
        {false, 85, 0, "", "", "", "", "", "", 1, 1},
        {false, 75, 0, "", "", "", "", "\xB2", "", 1, 1},
        {false, 90, 0, "5", "", "", "5", ".", "", 1, 1},
        {false, 81, 0, "5", "h", ".", "5", "h", ".", 1, 1},
        {false, 96, 0, "5", "", "", "5", "", "", 1, 1},
        {false, 38, 1, "5", "", "", "5", "", "", 0, 1, "up"},
        {false, 37, 0, "", "", "", "", "", "", 0, 1, "left"},
        {false, 40, 2, "", "", "", "", "", "", 0, 1, "down"},
        // percussion track: only G, K, Delete, U, Space and Enter pass from the keyboard
        {true, 53, 0, "36", "", "", "36", "", "", 0, 0},
        {true, 53, 4, "", "", "", "5", "", "", 1, 1},
        {true, 53, 5, "1", "", "", "15", "", "", 1, 1},
        {true, 72, 0, "", "", "", "", "", "", 0, 0},
        {true, 71, 0, "36", "", "", "36", "g", "", 1, 1},
        {true, 75, 0, "", "", "", "", "\xB2", "", 1, 1},
        {true, 71, 1, "", "", "", "", "", "", 0, 0},
        {true, 46, 0, "36", "g", "", "", "g", "", 1, 1},
        {true, 46, 1, "36", "g", "", "36", "", "", 1, 1},
        {true, 46, 2, "36", "g", "", "36", "g", "", 0, 0},
        {true, 85, 0, "", "", "r", "", "", "", 1, 1},
        {true, 13, 0, "", "", "", "", "", ".", 1, 1},
        {true, 32, 0, "", "", "", "", "", "r", 1, 1},
        {true, 32, 1, "", "", ".", "", "", "", 1, 1, "", true},
        {true, 8, 0, "", "g", "", "", "g", "", 0, 0},
        {true, 38, 0, "", "", "", "", "", "", 0, 0, "up"},
        {true, 38, 4, "", "", "", "", "", "", 0, 1, "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.percussion ? "percussion " : "six-string ") << c.key << "/" << c.shift);
        Editor e;
        e.doc.TrackIsInstrument.Set(0, !c.percussion);
        e.doc.CurrentStaff = 1;
        e.doc.CurrentNoteNumber = 3;
        e.doc.StringNumber = 2;
        e.doc.GetCurrentXPosition();
        e.doc.NoteGrid.Set(3, 2, c.note);
        e.doc.TechniqueGrid.Set(3, 2, c.technique);
        e.doc.BarMarks.Set(3, c.mark);
        e.Key(c.key, c.shift);
        EXPECT_EQ(e.doc.NoteGrid.Get(3, 2), c.wantNote);
        EXPECT_EQ(e.doc.TechniqueGrid.Get(3, 2), c.wantTechnique);
        EXPECT_EQ(e.doc.BarMarks.Get(3), c.wantMark);
        EXPECT_EQ(e.view.redraws, c.redraws);
        EXPECT_EQ(e.view.statusUpdates, c.statusUpdates);
        EXPECT_EQ(e.view.refreshes, c.statusUpdates);
        EXPECT_EQ(e.view.moves.empty() ? QString() : e.view.moves.front(), QString(c.move));
        EXPECT_EQ(e.view.repeatPopup.has_value(), c.repeatPopup);
    }
}

TEST(NoteEntryKeys, EveryTechniqueLetterStoresItsCodeAndLeavesTheNote) {
    // The cell starts with k, so an empty result means that the key cleared it, and k that the key
    // was ignored. B and Backspace (66 and 8) clear it. 1200 is a bend code that TechniqueText
    // knows, but as a key it has no effect.
    const std::pair<int, const char*> letters[] = {
        {72, "h"}, {83, "s"}, {86, "v"}, {87, "w"}, {68, "d"}, {71, "g"},   {77, "m"},
        {70, "f"}, {84, "t"}, {76, "l"}, {79, "o"}, {82, "r"}, {90, "."},   {75, "\xB2"},
        {66, ""},  {8, ""},   {81, "k"}, {65, "k"}, {67, "k"}, {1200, "k"},
    };
    for (const auto& [key, text] : letters) {
        for (const char* note : {"", "12"}) {
            SCOPED_TRACE(testing::Message() << key << " on \"" << note << "\"");
            Editor e;
            e.doc.NoteGrid.Set(0, 0, note);
            e.doc.TechniqueGrid.Set(0, 0, "k");
            e.Key(key);
            EXPECT_EQ(e.doc.TechniqueGrid.Get(0, 0), text);
            EXPECT_EQ(e.doc.NoteGrid.Get(0, 0), note);
        }
    }
}

TEST(NoteEntryStore, TwoDigitFretsAndBarMarkCodes) {
    // A second digit joins the first only up to fret 29: 1 then 5 gives 15, but 5 then 1 would be
    // 51, so the 1 starts anew, as the 3 does after 15. An x or a deleted note is not joined
    // either, and the unknown code 1234 empties the cell.
    const std::pair<std::vector<int>, const char*> sequences[] = {
        {{49, 53}, "15"}, {{53, 49}, "1"},  {{49, 53, 51}, "3"}, {{50, 57}, "29"},
        {{49, 49}, "11"}, {{46, 49}, "1"},  {{88, 49}, "1"},     {{50, 88}, "x"},
        {{49, 74}, ">"},  {{57, 1234}, ""}, {{49, 13}, "1"},
    };
    for (const auto& [codes, want] : sequences) {
        Editor e;
        for (const int code : codes)
            e.entry->DrawAndStoreNote(code);
        EXPECT_EQ(e.Note(), want) << codes.size() << " codes ending " << codes.back();
    }

    Editor e;
    e.doc.BarMarks.Set(0, ".");
    // Code 4000 clears the mark and opens the repeat popup, 1000 + n stores r followed by n, and
    // 3000 stores a plain r.
    e.entry->DrawAndStoreNote(4000);
    EXPECT_EQ(e.Mark(), "");
    EXPECT_EQ(e.view.repeatPopup, QPoint(22 + 13 + 2, 25 + 10 + 2 + 38));
    e.entry->DrawAndStoreNote(1003);
    EXPECT_EQ(e.Mark(), "r3");
    e.entry->DrawAndStoreNote(1015);
    EXPECT_EQ(e.Mark(), "r15");
    e.entry->DrawAndStoreNote(3000);
    EXPECT_EQ(e.Mark(), "r");
    // DrawAndStoreNote leaves the full redraw to its callers.
    EXPECT_EQ(e.view.redraws, 0);
}

TEST(NoteEntryStore, PowerChordCompletesTheTwoStringsAbove) {
    struct Case {
        int string;
        std::vector<int> codes;
        const char *above1, *above2;
    };
    // The chord writes root + 2 on the next two lower string indexes: 5 gives 7 and 27 gives 29.
    // It works from strings 4 and 5 but not from 3. Each digit completes the chord again, so 1
    // then 2 ends at 14. For 28 the fret would be 30, beyond 29, so the 4 made by the first 2
    // stays.
    const Case cases[] = {
        {5, {53}, "7", "7"},       {4, {53}, "7", "7"},
        {5, {50, 55}, "29", "29"}, {5, {50, 56}, "4", "4"} /* 28 keeps what the 2 made */,
        {5, {88}, "", ""},         {3, {53}, "", ""},
        {5, {49, 50}, "14", "14"}, {5, {53, 13}, "7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "string " << c.string << ", last code " << c.codes.back());
        Editor e;
        e.entry->mnuCCP_Click();
        e.doc.StringNumber = c.string;
        for (const int code : c.codes)
            e.entry->DrawAndStoreNote(code);
        EXPECT_EQ(e.doc.NoteGrid.Get(0, c.string - 1), c.above1);
        EXPECT_EQ(e.doc.NoteGrid.Get(0, c.string - 2), c.above2);
    }
    // A root rewritten by hand is completed again by Enter on the same cell.
    Editor e;
    e.entry->mnuCCP_Click();
    e.doc.StringNumber = 5;
    // Set straight in the grid, this root has no chord until Enter (13) completes it: 3 + 2 = 5.
    e.doc.NoteGrid.Set(0, 5, "3");
    e.Key(13);
    EXPECT_EQ(e.doc.NoteGrid.Get(0, 4), "5");
    // Standard mode leaves the other strings alone.
    e.entry->mnuStandard_Click();
    // The 7 replaces the 3, since 37 is beyond 29; in power chord mode the string above would now
    // become 9.
    e.Key(55);
    EXPECT_EQ(e.doc.NoteGrid.Get(0, 4), "5");
}

TEST(NoteEntryModes, PowerChordAndStandardExcludeEachOtherIntelligentToggles) {
    Editor e;
    int changes = 0;
    e.entry->ModesChanged = [&] { ++changes; };
    EXPECT_TRUE(e.entry->Standard());
    EXPECT_FALSE(e.entry->PowerChord());
    EXPECT_FALSE(e.entry->Intelligent());
    e.entry->mnuCCP_Click();
    e.entry->mnuCCP_Click();
    EXPECT_TRUE(e.entry->PowerChord());
    EXPECT_FALSE(e.entry->Standard());
    e.entry->mnuStandard_Click();
    EXPECT_TRUE(e.entry->Standard());
    e.entry->mnuIntelligent_Click();
    EXPECT_TRUE(e.entry->Intelligent());
    e.entry->mnuIntelligent_Click();
    EXPECT_FALSE(e.entry->Intelligent());
    // Five clicks give five calls: the second mnuCCP_Click changes nothing and still reports.
    EXPECT_EQ(changes, 5);
}

TEST(NoteEntryModes, IntelligentMovesOnAfterHammerOnAndTapping) {
    // H (72) and T (84) step on in intelligent mode. S (83) stores and stays, and so do H and T
    // without the mode.
    const std::tuple<bool, int, int> cases[] = {
        {true, 72, 1}, {true, 84, 1}, {true, 83, 0}, {false, 72, 0}, {false, 84, 0}};
    for (const auto& [intelligent, key, moves] : cases) {
        SCOPED_TRACE(testing::Message() << key << (intelligent ? " intelligent" : " standard"));
        Editor e;
        if (intelligent)
            e.entry->mnuIntelligent_Click();
        e.doc.CurrentNoteNumber = 5;
        e.Key(key);
        EXPECT_EQ(e.doc.TechniqueGrid.Get(5, 0), NoteEntry::TechniqueText(key));
        EXPECT_EQ(int(e.view.moves.size()), moves);
        EXPECT_EQ(e.doc.CurrentNoteNumber, 5 + moves);
        // The move is a key of its own: it updates the status line as well.
        EXPECT_EQ(e.view.statusUpdates, 1 + moves);
    }
}

TEST(NoteEntryPreview, AllTracksModeSendsProgramsNotesAndRestoresTheProgram) {
    Editor e;
    e.AddTrack(false, "100");
    e.doc.NoteGrid.Set(0, 6, "36");
    e.doc.StringNumber = 5;
    e.doc.PlayMode = 0;
    e.Sent();
    e.Key(51);

    auto want = AllNotesOffBlock();
    // Program 24 goes out on channel 0 after a bank select, then the six-string note 40 + 3 = 43
    // (0x2B) at velocity 127. The 36 in row 6 belongs to the percussion track, so it is a key, not
    // a fret: it sounds on 0x99 with that track's volume 100 (0x64) and no program of its own.
    // Track 1's program is sent again at the end.
    const std::vector<MidiMessage> rest = {
        {0xB0, 0x00, 0x00}, {0xC0, 0x18, 0x00}, {0x90, 0x2B, 0x7F},
        {0x99, 0x24, 0x64}, {0xB0, 0x00, 0x00}, {0xC0, 0x18, 0x00},
    };
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(e.Sent(), want);
    EXPECT_TRUE(e.entry->tmrsndStopper.Enabled());
    EXPECT_EQ(e.entry->tmrsndStopper.Interval(), 250);

    e.entry->tmrsndStopper.Timer();
    EXPECT_EQ(e.Sent(), AllNotesOffBlock());
    EXPECT_FALSE(e.entry->tmrsndStopper.Enabled());
}

TEST(NoteEntryPreview, SilentAndCurrentTrackModes) {
    {
        Editor e;
        // Mode 1 stays silent: the note is stored and old notes are stopped, but nothing sounds
        // and so no countdown starts.
        e.doc.PlayMode = 1;
        e.Sent();
        e.Key(51);
        EXPECT_EQ(e.Note(), "3");
        EXPECT_EQ(e.Sent(), AllNotesOffBlock());
        EXPECT_FALSE(e.entry->tmrsndStopper.Enabled());
    }
    {
        // The current track's own tuning, velocity and strings; no program change.
        Editor e;
        e.AddTrack(true, "90");
        for (int row = 6; row < 12; ++row)
            e.doc.TrackTuning.Set(row, 11);
        e.doc.CurrentTrack = 2;
        // This 5 lies in track 1 and must stay silent, as must the x. Tuning 11 is two below 13
        // and lowers each string by two semitones: the typed 0 on string 0 gives 64 - 2 = 62
        // (0x3E), and the 2 on string 4 gives 45 + 2 - 2 = 45 (0x2D).
        e.doc.NoteGrid.Set(0, 0, "5");
        e.doc.NoteGrid.Set(0, 11, "x");
        e.doc.NoteGrid.Set(0, 10, "2");
        e.doc.PlayMode = 2;
        e.Sent();
        e.Key(48);
        auto want = AllNotesOffBlock();
        want.push_back({0x90, 0x3E, 0x5A});
        want.push_back({0x90, 0x2D, 0x5A});
        EXPECT_EQ(e.Sent(), want);
        EXPECT_TRUE(e.entry->tmrsndStopper.Enabled());
    }
    {
        // A percussion track sounds its cells' keys on the drum channel.
        Editor e;
        e.doc.TrackIsInstrument.Set(0, false);
        e.doc.NoteGrid.Set(0, 3, "38");
        e.doc.PlayMode = 2;
        e.Sent();
        // A plain digit is ignored on a percussion track, hence the shift of 4. The sounds follow
        // the rows: the new 5 in row 0, then 38 (0x26) in row 3.
        e.Key(53, 4);
        auto want = AllNotesOffBlock();
        want.push_back({0x99, 0x05, 0x7F});
        want.push_back({0x99, 0x26, 0x7F});
        EXPECT_EQ(e.Sent(), want);
    }
}

TEST(NoteEntryPreview, ValuesFromAFileOutsideMidiRangeAreNotSent) {
    struct Case {
        const char *otherCell, *volume, *program;
        std::vector<MidiMessage> want; // after the all-notes-off block
    };
    // A bad value drops only what depends on it. Volume 300 or loud silences the note, but the
    // program messages remain; program 200 or an empty one drops those before and after, and the
    // note still sounds. The typed 0 on string 0 is key 64.
    const Case cases[] = {
        // "99" on string 1 is key 163: only the typed note sounds.
        {"99",
         "127",
         "24",
         {{0xB0, 0, 0}, {0xC0, 24, 0}, {0x90, 64, 127}, {0xB0, 0, 0}, {0xC0, 24, 0}}},
        {"", "300", "24", {{0xB0, 0, 0}, {0xC0, 24, 0}, {0xB0, 0, 0}, {0xC0, 24, 0}}},
        {"", "loud", "24", {{0xB0, 0, 0}, {0xC0, 24, 0}, {0xB0, 0, 0}, {0xC0, 24, 0}}},
        {"", "127", "200", {{0x90, 64, 127}}},
        {"", "127", "", {{0x90, 64, 127}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.otherCell << "/" << c.volume << "/" << c.program);
        Editor e;
        e.doc.NoteGrid.Set(0, 1, c.otherCell);
        e.doc.TrackVolumes[0] = c.volume;
        e.doc.TrackInstruments[0] = c.program;
        e.Sent();
        e.Key(48);
        auto want = AllNotesOffBlock();
        want.insert(want.end(), c.want.begin(), c.want.end());
        EXPECT_EQ(e.Sent(), want);
    }
    Editor e;
    e.doc.TrackIsInstrument.Set(0, false);
    // A percussion cell is its own key, and 200 is beyond 127, so only the notes-off block is
    // sent.
    e.doc.NoteGrid.Set(0, 1, "200");
    e.doc.PlayMode = 2;
    e.Sent();
    e.Key(13);
    EXPECT_EQ(e.Sent(), AllNotesOffBlock());
}

TEST(NoteEntryPreview, StopperIntervalIsTwoColumnsOfTheTempo) {
    // The interval is 120000 / speed, kept between 60 and 6000 ms: 480 gives 250, 384 gives 312.5
    // and so 312, and 9000 would give 13 and is raised to 60. Zero and negative speeds give the
    // longest wait.
    const std::pair<int, int> cases[] = {{480, 250}, {2000, 60},  {20, 6000}, {384, 312},
                                         {0, 6000},  {-30, 6000}, {9000, 60}, {32767, 60}};
    for (const auto& [speed, ms] : cases)
        EXPECT_EQ(NoteEntry::StopperInterval(speed), ms) << speed;

    // A file with tempo 0 still gives a finite countdown.
    Editor e;
    e.doc.flSpeed = 0;
    e.Key(49);
    EXPECT_EQ(e.entry->tmrsndStopper.Interval(), 6000);
    EXPECT_TRUE(e.entry->tmrsndStopper.IsRunning());
}

TEST(NoteEntryPreview, StopperFiresOnceAfterItsInterval) {
    Editor e;
    e.doc.flSpeed = 2000;
    e.Key(49);
    // Drops what the key itself sent, so the block found below can only come from the countdown.
    e.Sent();
    ASSERT_TRUE(WaitUntil([&] { return !e.entry->tmrsndStopper.Enabled(); }));
    EXPECT_EQ(e.Sent(), AllNotesOffBlock());
}

namespace {
// A sheet whose every pixel has its own colour, so that a copied block shows where it came from;
// and a white view, on which an AND copy leaves the sheet's pixels as they are.
struct Drawn : Editor {
    PictureBox sheet, picDocument;
    Drawn() {
        sheet.resize(657, 160);
        // x stays below 657 and fits in the low 10 bits, so x and y cannot mix in one colour. The
        // largest colour, 656 + 159 * 1024 = 163472, is far below white, so a copied block cannot
        // pass for a blank one.
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 657; ++x)
                sheet.PSet(x, y, std::uint32_t(x + (y << 10)));
        picDocument.resize(737, 400);
        picDocument.SetBackColor(kWhite);
        view.picture = &picDocument;
        view.source = &sheet;
        // The rectangle has to match the document cursor set below: note 4 at spacing 30, staff 2
        // at 25 + 100, string 2 at 10 each. The cell is then column 32 + 4 = 36.
        view.cursor = QRect(22 + 30 * 4, 125 + 10 * 2, 13, 10);
        doc.TotalStaves = 2;
        doc.ResizeScoreArrays(64, 6);
        doc.CurrentStaff = 2;
        doc.CurrentNoteNumber = 4;
        doc.StringNumber = 2;
    }
    // Whether the w x h block at (x, y) of the view equals the sheet's block at (sx, sy).
    bool Shows(int x, int y, int w, int h, int sx, int sy) const {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                if (picDocument.Point(x + dx, y + dy) != sheet.Point(sx + dx, sy + dy))
                    return false;
        return true;
    }
    bool Blank(int x, int y, int w, int h) const {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                if (picDocument.Point(x + dx, y + dy) != kWhite)
                    return false;
        return true;
    }
};
} // namespace

TEST(NoteEntryGlyphs, TheStoredCellIsDrawnAtTheCursorAtOnce) {
    struct Case {
        int code;
        const char* before;
        int sx, sy; // -1: nothing drawn
    };
    // Fret n sits at x = 10 * n + 1 of the sheet: 7 at 71, and 9 after a 2 makes 29 at 291. An
    // emptied cell is drawn too, from 331, so that the old number does not stay. A 36 is beyond
    // the frets and draws nothing.
    const Case cases[] = {
        {55, "", 71, 1},  {57, "2", 291, 1}, {88, "", 301, 1},
        {74, "", 171, 9}, {46, "7", 331, 1}, {13, "36", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Drawn d;
        d.doc.NoteGrid.Set(36, 2, c.before);
        d.entry->DrawAndStoreNote(c.code);
        const int L = d.view.cursor.left(), T = d.view.cursor.top();
        if (c.sx < 0)
            EXPECT_TRUE(d.Blank(L + 2, T + 1, 9, 7));
        else
            EXPECT_TRUE(d.Shows(L + 2, T + 1, 9, 7, c.sx, c.sy));
        EXPECT_TRUE(d.Blank(L + 11, T + 1, 1, 7)) << "nothing beyond the 9 x 7 cell";
    }
}

TEST(NoteEntryGlyphs, BarMarksAreAndedOverTheStaff) {
    Drawn d;
    // The cursor is on string 2, so 20 above it is the top of the staff, where the marks start.
    const int L = d.view.cursor.left(), Y0 = d.view.cursor.top() - 20;
    d.entry->DrawAndStoreNote(13);
    EXPECT_TRUE(d.Shows(L - 14, Y0, 12, 59, 3, 19));

    Drawn open;
    open.entry->DrawAndStoreNote(3000);
    EXPECT_TRUE(open.Shows(L - 22, Y0, 12, 59, 323, 25));

    // A closed repeat of 3 shows its sign, the times sign and the red 4.
    const std::tuple<int, int, int> counts[] = {
        {3, 208, 54}, {8, 258, 54}, {9, 188, 62}, {15, 248, 62}};
    // Numbers lie 10 apart on the sheet in two rows: counts up to 8 at 178 + 10 * n, as 3 at 208,
    // and from 9 on in the row at 62, starting again at 188.
    for (const auto& [count, sx, sy] : counts) {
        SCOPED_TRACE(count);
        Drawn closed;
        closed.entry->DrawAndStoreNote(1000 + count);
        EXPECT_TRUE(closed.Shows(L - 10, Y0, 12, 59, 340, 25));
        EXPECT_TRUE(closed.Shows(L - 16, Y0 - 8, 8, 7, 258, 62));
        // The count's first column is ANDed with the times sign's last; the rest is its own.
        EXPECT_TRUE(closed.Shows(L - 7, Y0 - 8, 8, 7, sx + 1, sy));
    }

    // A count from a file beyond 15 draws the signs but no number.
    Drawn foreign;
    foreign.doc.BarMarks.Set(36, "r20");
    // Storing a note also draws the mark of its column, which is how the r20 set in the grid gets
    // to the view.
    foreign.entry->DrawAndStoreNote(55);
    EXPECT_TRUE(foreign.Shows(L - 10, Y0, 12, 59, 340, 25));
    EXPECT_TRUE(foreign.Blank(L - 7, Y0 - 8, 8, 7));
}

TEST(NoteEntryGlyphs, TechniqueStripIsClearedBesideTheCursor) {
    Drawn d;
    const QRect c = d.view.cursor;
    d.Key(72);
    // The strip starts 2 right of the cursor, which is 13 wide, and has a width of 30 - 13 = 17.
    // Each of its pixel columns comes from the same sheet column 370, so the comparison takes them
    // one at a time.
    for (int x = c.left() + 15; x < c.left() + 15 + 17; ++x)
        EXPECT_TRUE(d.Shows(x, c.top() - 2, 1, 12, 370, 107)) << x;
    EXPECT_TRUE(d.Blank(c.left() + 15 + 17, c.top() - 2, 1, 12));
    EXPECT_TRUE(d.Blank(c.left() + 14, c.top() - 2, 1, 12));

    // A view so narrow that the strip has no width stays as it is.
    Drawn narrow;
    // Spacing 13 equals the cursor's width, so 13 - 13 leaves a strip of width 0.
    narrow.view.spacing = 13;
    narrow.Key(72);
    EXPECT_TRUE(narrow.Blank(0, 0, 737, 400));
    EXPECT_EQ(narrow.doc.TechniqueGrid.Get(36, 2), "h");
}

TEST(NoteEntryBend, PopupChoosesOneOfTwelveBendsAndKeepsItsPlace) {
    Editor e;
    e.doc.TechniqueGrid.Set(0, 0, "h");
    e.Key(66);
    EXPECT_EQ(e.Technique(), "");
    EXPECT_EQ(e.view.bendPopup, QPoint(37, 75));
    EXPECT_EQ(e.view.bendCursor, QPoint(0, 16));

    for (const int key : {39, 39, 40})
        e.entry->picBend_KeyDown(key, 0);
    // Two right and one down is column 2, row 1: 2 * 28 = 56 and 16 + 14 = 30. The bends rise by
    // 0.5 from 0.5, so column 2 is 1.5; row 0 gives p and row 1 gives b.
    EXPECT_EQ(e.view.bendCursor, QPoint(56, 30));
    EXPECT_EQ(e.view.bendCloses, 0);
    e.entry->picBend_KeyDown(13, 0);
    EXPECT_EQ(e.Technique(), "b1.5");
    EXPECT_EQ(e.view.bendCloses, 1);
    EXPECT_EQ(e.view.focuses, 1);

    // Emptied so that the next check can pass only if the second opening places the frame itself,
    // at the spot chosen last.
    e.view.bendCursor.reset();
    e.doc.CurrentNoteNumber = 1;
    e.Key(66);
    EXPECT_EQ(e.view.bendCursor, QPoint(56, 30));
    e.entry->picBend_KeyDown(38, 0);
    e.entry->picBend_KeyDown(13, 1);
    EXPECT_EQ(e.doc.TechniqueGrid.Get(1, 0), "p1.5");
}

TEST(NoteEntryBend, FrameStaysAtTheEdgesAndOtherKeysDoNothing) {
    struct Case {
        std::vector<int> keys;
        int column, row;
    };
    // The frame moves over columns 0 to 5 and rows 0 and 1, and a step beyond the edge leaves it
    // there without wrapping round. The last case sends keys that neither move it nor close the
    // popup.
    const Case cases[] = {
        {{37}, 0, 0},     {{39, 39, 39, 39, 39, 39, 39}, 5, 0},
        {{38}, 0, 0},     {{40, 40}, 0, 1},
        {{40, 38}, 0, 0}, {{27, 32, 49, 9}, 0, 0},
    };
    for (const Case& c : cases) {
        Editor e;
        e.Key(66);
        for (const int key : c.keys)
            e.entry->picBend_KeyDown(key, 0);
        EXPECT_EQ(e.entry->BendColumn(), c.column) << c.keys.size();
        EXPECT_EQ(e.entry->BendRow(), c.row) << c.keys.size();
        EXPECT_EQ(e.view.bendCloses, 0);
    }
    // The code is 1200 + 6 * row + column, so 1208 is b1.5, and 1212 is one past the end and gives
    // no text.
    const std::pair<int, const char*> all[] = {
        {1200, "p0.5"}, {1205, "p3.0"}, {1206, "b0.5"}, {1211, "b3.0"}, {1212, ""}};
    for (const auto& [code, text] : all)
        EXPECT_EQ(NoteEntry::TechniqueText(code), text) << code;
}

TEST(NoteEntryPopups, PlacedBelowRightOfTheCursorInsideTheView) {
    const QRect view(0, 38, 737, 300);
    // The popup is 170 by 70 and starts 2 beyond the cursor, 38 lower for the view's top. At x 697
    // it would end at 867, past 737, and goes back by 170. At y 245 it would end at 315, past 300,
    // and goes up by 70.
    const std::tuple<QRect, QPoint> cases[] = {
        {QRect(22, 25, 13, 10), QPoint(37, 75)},
        // Too far right: moved left by the popup's width.
        {QRect(682, 25, 13, 10), QPoint(697 - 170, 75)},
        // The bottom is compared with the view's height, not with its bottom edge.
        {QRect(22, 195, 13, 10), QPoint(37, 245 - 70)},
        {QRect(682, 225, 13, 10), QPoint(527, 275 - 70)},
    };
    for (const auto& [cursor, want] : cases)
        EXPECT_EQ(NoteEntry::PlacePopup(cursor, view), want) << cursor.x() << "," << cursor.y();
}

TEST(NoteEntryCells, NumbersAreWholeDecimalsOnly) {
    // Digits alone make a number: a space, sign, letter or point gives none, and neither does
    // 9999999999, which does not fit into a 32-bit int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"29", 29},
        {"127", 127},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"-1", std::nullopt},
        {"1d", std::nullopt},
        {"x", std::nullopt},
        {"1.5", std::nullopt},
        {"9999999999", std::nullopt},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(NoteEntry::CellNumber(text), want) << '"' << text << '"';
}
