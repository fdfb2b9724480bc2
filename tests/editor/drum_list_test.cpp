/*
 * Checks that a drum's zero-based place in the list gives its MIDI key, and that storing a drum
 * writes the note and sounds it only on a percussion track.
 */
#include "editor/drum_list.h"

#include "sound/midi_output.h"

#include <gtest/gtest.h>

TEST(DrumList, PlaceGivesTheKeyWhateverTheName) {
    const QStringList list = DrumList::NumberedNames();
    ASSERT_EQ(list.size(), DrumList::Count);
    EXPECT_EQ(list.front(), "1. Acoustic Bass Drum");
    EXPECT_EQ(list[13], "14. High-Mid Tom");
    EXPECT_EQ(list[33], "34. Cabasa");
    EXPECT_EQ(list.back(), "46. Open Triangle");
    EXPECT_EQ(DrumList::KeyOf(0), 35);
    // The key is 35 plus the place, while the label shows the place plus 1: place 33 gives key 68
    // under number 34.
    EXPECT_EQ(DrumList::KeyOf(33), 68);
    EXPECT_EQ(DrumList::KeyOf(45), 80);
}

TEST(DrumList, DrumsGoOnlyIntoAPercussionTrack) {
    auto provider = std::make_unique<RecordingMidiProvider>();
    // MidiOutput takes over the provider, so this pointer has to be taken before the move and is
    // good only while midi lives.
    auto* recorder = provider.get();
    MidiOutput midi(std::move(provider));
    midi.MidiOpen(0);
    recorder->events.clear();
    ScoreDocument doc;
    doc.ResetToNewDocument();
    doc.StringNumber = 3;
    doc.TechniqueGrid.Set(0, 3, "h");

    EXPECT_FALSE(StorePercussionNote(doc, midi, 35)); // a six-string track
    EXPECT_EQ(doc.NoteGrid.Get(0, 3), "");
    EXPECT_TRUE(recorder->Messages().empty());

    doc.TrackIsInstrument.Set(0, false);
    EXPECT_TRUE(StorePercussionNote(doc, midi, DrumList::KeyOf(0)));
    EXPECT_EQ(doc.NoteGrid.Get(0, 3), "35");
    EXPECT_EQ(doc.TechniqueGrid.Get(0, 3), "h");
    const auto sent = recorder->Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].status, 0x99);
    EXPECT_EQ(sent[0].data1, 35);
    EXPECT_EQ(sent[0].data2, 127);
}
