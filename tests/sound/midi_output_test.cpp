/*
 * Checks which bytes a MidiOutput hands to its provider and how it treats opening, closing,
 * refused sends and logging. Calls go in through the output and come back as the messages and
 * events a RecordingMidiProvider has kept. A Rig has device 0 open before the test body starts, so
 * that opening is event 0. The log test builds its own output instead, after putting the log path
 * in the environment.
 */
#include "sound/midi_output.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {
// The provider belongs to out, and recorder only looks at it. recorder comes first because members
// are initialised in declaration order: p.get() has to run before p is moved from, or it would
// give null.
struct Rig {
    RecordingMidiProvider* recorder;
    MidiOutput out;
    Rig() : Rig(std::make_unique<RecordingMidiProvider>(2)) {}
    explicit Rig(std::unique_ptr<RecordingMidiProvider> p) : recorder(p.get()), out(std::move(p)) {
        out.MidiOpen(0);
    }
};
} // namespace

TEST(MidiOutput, MessagesReachTheDeviceAsGiven) {
    struct Case {
        std::function<void(MidiOutput&)> call;
        std::vector<MidiMessage> expected;
    };
    // The channel is the low half of the status byte: NoteOn(9, 36, 100) starts with 0x90 + 9 =
    // 0x99. A note off travels as a note on with velocity 0, and controller 0 carries the bank
    // ahead of a program change.
    const std::vector<Case> cases = {
        {[](MidiOutput& m) { m.NoteOff(0, 64); }, {{0x90, 64, 0}}},
        {[](MidiOutput& m) { m.NoteOn(9, 36, 100); }, {{0x99, 36, 100}}},
        {[](MidiOutput& m) { m.ProgramChange(0, 128, 24); }, {{0xB0, 0, 0}, {0xC0, 24, 0}}},
        {[](MidiOutput& m) { m.ChannelNotesOff(3); }, {{0xB3, 120, 0}, {0xB3, 123, 0}}},
        {[](MidiOutput& m) { m.ProgramChange(9, 5, 0); }, {{0xB9, 0, 5}, {0xC9, 0, 0}}},
        // A bank no data byte can carry selects bank 0.
        {[](MidiOutput& m) { m.ProgramChange(0, -1, 24); }, {{0xB0, 0, 0}, {0xC0, 24, 0}}},
        // Values outside a data byte or a channel drop that one message and nothing else.
        {[](MidiOutput& m) { m.NoteOn(0, 60, 200); }, {}},
        {[](MidiOutput& m) { m.ControlChange(0, 7, -1); }, {}},
        {[](MidiOutput& m) { m.NoteOn(16, 60, 100); }, {}},
        {[](MidiOutput& m) { m.ProgramChange(0, 0, 128); }, {{0xB0, 0, 0}}},
        {[](MidiOutput& m) { m.SendShortMessage(0x40, 1, 2); }, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Rig rig;
        int fatal = 0;
        rig.out.SetFatalErrorHandler([&] { ++fatal; });
        cases[i].call(rig.out);
        EXPECT_EQ(rig.recorder->Messages(), cases[i].expected) << "case " << i;
        EXPECT_EQ(fatal, 0) << "case " << i;
    }
    // The status is the lowest byte and the first data byte sits above it: 0x90 + 64 * 256 =
    // 0x4090.
    EXPECT_EQ(MidiOutput::PackShortMessage(0x90, 64, 0), 0x4090u);
}

TEST(MidiOutput, AllNotesOffCoversSixteenChannels) {
    Rig rig;
    rig.out.AllNotesOff();
    const auto messages = rig.recorder->Messages();
    // Two messages for each of 16 channels; the assertion also keeps the loop from indexing past a
    // short list.
    ASSERT_EQ(messages.size(), 32u);
    for (int ch = 0; ch < 16; ++ch) {
        EXPECT_EQ(messages[2 * ch], (MidiMessage{uint8_t(0xB0 + ch), 120, 0}));
        EXPECT_EQ(messages[2 * ch + 1], (MidiMessage{uint8_t(0xB0 + ch), 123, 0}));
    }
}

TEST(MidiOutput, OpenClosesFirstAndFailuresAreFatal) {
    Rig rig;
    int fatal = 0;
    rig.out.SetFatalErrorHandler([&] { ++fatal; });
    rig.out.MidiOpen(1);
    using E = RecordingMidiProvider::Event;
    // The rig's open of device 0, then the close and the open that MidiOpen(1) causes.
    ASSERT_EQ(rig.recorder->events.size(), 3u);
    EXPECT_EQ(rig.recorder->events[1].kind, E::Close);
    EXPECT_EQ(rig.recorder->events[2].datum, 1);
    rig.out.MidiClose();
    rig.out.MidiClose(); // nothing open: nothing happens
    EXPECT_EQ(rig.recorder->events.size(), 4u);
    EXPECT_EQ(fatal, 0);
    rig.out.NoteOn(0, 60, 1); // sending while closed
    EXPECT_EQ(fatal, 1);
    EXPECT_FALSE(rig.out.MidiOpen(7)); // no such device
    EXPECT_EQ(fatal, 2);
}

TEST(MidiOutput, AFailureIsReportedOnceWhileItsReportIsUp) {
    Rig rig;
    rig.recorder->refuseSends = true;
    int reports = 0;
    rig.out.SetFatalErrorHandler([&] {
        ++reports;
        // Playback ticks that the report's event loop runs send on: nothing more happens.
        rig.out.AllNotesOff();
        rig.out.NoteOn(0, 60, 100);
    });
    // The handler tries 32 + 1 further sends while the provider still refuses, yet reports must
    // stay at 1.
    rig.out.NoteOn(0, 64, 100);
    EXPECT_EQ(reports, 1);
    rig.recorder->refuseSends = false;
    EXPECT_TRUE(rig.recorder->Messages().empty());
    rig.out.NoteOn(0, 64, 100);
    EXPECT_EQ(rig.recorder->Messages().size(), 1u);
}

TEST(MidiOutput, TheLogHoldsOpensClosesAndTimedMessages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("midi.log");
    setenv("QF300_MIDI_LOG", path.toLocal8Bit().constData(), 1);
    {
        // The inner scope destroys the output before the file is read, so its writing is over by
        // then.
        MidiOutput out(std::make_unique<RecordingMidiProvider>(2));
        out.MidiOpen(1);
        out.NoteOff(0, 64);
        out.NoteOn(0, 60, 300); // dropped: not logged either
        out.ProgramChange(9, 128, 0);
        out.MidiClose();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Open, note off, the two messages of the program change, and close.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "OPEN 1");
    const QRegularExpression timed("^(\\d+) ([0-9A-F]{2} [0-9A-F]{2} [0-9A-F]{2})$");
    // Starting at -1 lets a first time of 0 pass; equal times pass too.
    qint64 previous = -1;
    const char* bytes[] = {"90 40 00", "B9 00 00", "C9 00 00"};
    for (int i = 0; i < 3; ++i) {
        const auto match = timed.match(lines[1 + i]);
        ASSERT_TRUE(match.hasMatch()) << lines[1 + i].toStdString();
        EXPECT_EQ(match.captured(2), bytes[i]);
        EXPECT_GE(match.captured(1).toLongLong(), previous);
        previous = match.captured(1).toLongLong();
    }
    EXPECT_EQ(lines[4], "CLOSE");
}
