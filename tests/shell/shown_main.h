#pragma once
// A main window on a recording MIDI provider, or on the one a test passes (opened), with a new
// document, shown at 1000 x 700 over a program folder of its own.
#include "platform/program_folder.h"
#include "shell/frm_main.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class ShownMainTest : public ::testing::Test {
protected:
    explicit ShownMainTest(std::unique_ptr<MidiDeviceProvider> provider = nullptr) {
        SetProgramFolder(std::filesystem::path(dir.path().toStdString()));
        if (!provider) {
            auto recording = std::make_unique<RecordingMidiProvider>(1);
            recorder = recording.get();
            provider = std::move(recording);
        }
        main = std::make_unique<frmMain>(std::move(provider));
        main->Midi().MidiOpen(0);
        main->MakeNewDocument();
        main->resize(1000, 700);
        main->show();
        main->Form_Resize();
    }
    QTemporaryDir dir;
    RecordingMidiProvider* recorder = nullptr;
    std::unique_ptr<frmMain> main;
};
