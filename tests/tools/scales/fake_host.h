#pragma once
// A main window for the tool windows' tests: a document, a recorded MIDI output and the list of
// loaded windows; everything else it is asked is written down.
#include "document/score_model.h"
#include "editor/main_host.h"

#include "manual_clock.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

struct FakeHost : MainHost {
    FakeHost() {
        doc.ResetToNewDocument();
        SetMain(this);
    }
    ~FakeHost() override { SetMain(nullptr); }

    ScoreDocument& Doc() override { return doc; }
    MidiOutput& Midi() override { return midi.out; }
    QWidget* Window() override { return nullptr; }
    void refreshdrawing() override { calls.push_back("refresh"); }
    void SetDebugLabel() override {}
    void GetCurrentXPosition() override { doc.GetCurrentXPosition(); }
    void MakeNewDocument() override {}
    void picDocument_KeyDown(int, int) override {}
    void DrawAndStoreNote(int) override {}
    void RegisterWindow(const char* name, QWidget* window) override { windows[name] = window; }
    QWidget* LoadedWindow(const char* name) const override {
        const auto it = windows.find(name);
        return it == windows.end() ? nullptr : it->second.data();
    }

    ScoreDocument doc;
    ClockedMidi midi;
    std::vector<std::string> calls;
    std::map<std::string, QPointer<QWidget>> windows;
};
