#pragma once
// The chord tools' MIDI output on the tool timer's manual clock, and a main window to enter
// notes into.
#include "document/score_model.h"
#include "editor/main_host.h"
#include "platform/tool_timer.h"
#include "support/timed_midi.h"

#include <stdexcept>
#include <string>
#include <vector>

// The clock and an opened output recording onto it.
struct SoundRig : TimedSoundRig<ManualTimerClock> {
    // What switching a chord off sends: the all-notes-off of every channel it covers, then
    // the tool channel's.
    std::vector<MidiMessage> SwitchOffMessages() const { return SwitchOff(ToolChannel); }
};

// A main window whose note entry stores the typed fret at the cursor and logs every call.
struct FakeHost : MainHost {
    ScoreDocument doc;
    std::vector<std::string> calls;
    ScoreDocument& Doc() override { return doc; }
    MidiOutput& Midi() override { throw std::logic_error("no MIDI here"); }
    QWidget* Window() override { return nullptr; }
    void refreshdrawing() override { calls.push_back("refresh"); }
    void SetDebugLabel() override {}
    void GetCurrentXPosition() override { doc.GetCurrentXPosition(); }
    void MakeNewDocument() override {}
    void picDocument_KeyDown(int keyCode, int shift) override {
        calls.push_back("key " + std::to_string(keyCode) + " " + std::to_string(shift));
    }
    void DrawAndStoreNote(int keyCode) override {
        calls.push_back("store " + std::to_string(keyCode) + " on " +
                        std::to_string(doc.StringNumber));
        doc.NoteGrid.Set(doc.FileXPosition,
                         ScoreDocument::RowOf(doc.CurrentTrack, doc.StringNumber),
                         std::to_string(keyCode - 48));
    }
};
