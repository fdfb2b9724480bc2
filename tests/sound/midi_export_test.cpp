#include "sound/midi_export.h"

#include "document/qf3_format.h"
#include "document/score_model.h"
#include "sound/midi_file.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

// midicsv reads the file independently of our writer.
QStringList Csv(const QString& path) {
    QProcess p;
    p.start("midicsv", {path});
    EXPECT_TRUE(p.waitForFinished(kWaitBoundMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList lines =
        QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (QString& l : lines)
        l = l.trimmed();
    return lines;
}

QStringList TrackLines(const QStringList& csv, int track) {
    QStringList out;
    const QString prefix = QString::number(track) + ", ";
    for (const QString& l : csv)
        if (l.startsWith(prefix))
            out << l;
    return out;
}

// The notes of one track's lines still sounding when the track ends: a Note_on_c with a velocity
// above 0 that no later Note_off_c or Note_on_c with velocity 0 of its channel and key ends.
QStringList Unended(const QStringList& track) {
    QMap<QString, QString> sounding; // "channel, key" -> the line that struck it
    for (const QString& line : track) {
        const QStringList f = line.split(", ");
        if (f.size() != 6 || (f[2] != "Note_on_c" && f[2] != "Note_off_c"))
            continue;
        const QString key = f[3] + ", " + f[4];
        if (f[2] == "Note_on_c" && f[5] != "0")
            sounding[key] = line;
        else
            sounding.remove(key);
    }
    return sounding.values();
}

struct Fixture : ::testing::Test {
    QTemporaryDir dir;
    ScoreDocument doc;
    QString path;
    void SetUp() override {
        doc.ResetToNewDocument();
        path = dir.filePath("out.mid");
    }
    QStringList Run(const QStringList& queue, bool reverb = false) {
        const Outcome o = MidiExport::Export(doc, queue, reverb, path);
        EXPECT_TRUE(o.ok) << o.error.toStdString();
        return Csv(path);
    }
};

TEST_F(Fixture, NewDocumentIsReadExactly) {
    QStringList expected = {"0, 0, Header, 1, 2, 500", "1, 0, Start_track",
                            "1, 0, Tempo, 500000",     "1, 0, End_track",
                            "2, 0, Start_track",       "2, 0, Program_c, 0, 24"};
    for (int k = 0; k < 32; ++k)
        for (int s = 0; s < 6; ++s)
            expected << QString("2, %1, Note_on_c, 0, 0, 0").arg(125 * (k + 1));
    expected << "2, 4125, End_track"
             << "0, 0, End_of_file";
    EXPECT_EQ(Run({"0"}), expected);
}

TEST_F(Fixture, TempoAndDivisionFollowTheSpeed) {
    struct Case {
        int speed, division, tempo;
    };
    for (const Case c : {Case{20, 12000, 12000000}, Case{470, 512, 510638}, Case{480, 500, 500000},
                         Case{2000, 120, 120000}, Case{0, 12000, 12000000}}) {
        doc.flSpeed = c.speed;
        const QStringList csv = Run({});
        ASSERT_GE(csv.size(), 3) << c.speed;
        EXPECT_EQ(csv[0], QString("0, 0, Header, 1, 1, %1").arg(c.division)) << c.speed;
        EXPECT_EQ(csv[2], QString("1, 0, Tempo, %1").arg(c.tempo)) << c.speed;
    }
}

struct TwoTracks : Fixture {
    void SetUp() override {
        Fixture::SetUp();
        doc.TotalTracks = 2;
        doc.TrackTuning.RedimPreserve(13);
        doc.TrackIsInstrument.RedimPreserve(3);
        ASSERT_TRUE(doc.ResizeScoreArrays(doc.FileDataXSize, 12));
        for (int r = 6; r < 12; ++r)
            doc.TrackTuning.Set(r, 13);
        doc.TrackNames = {"Guitar", "Drums"};
        doc.TrackIsInstrument.Set(0, true);
        doc.TrackIsInstrument.Set(1, false);
        doc.TrackInstruments = {"25", "0"};
        doc.TrackVolumes = {"101", "100"};
        doc.NoteGrid.Set(0, 0, "3");
        doc.TechniqueGrid.Set(0, 0, "g");
        doc.NoteGrid.Set(1, 5, "0");
        doc.NoteGrid.Set(0, 6, "36");
    }
};

TEST_F(TwoTracks, PercussionTakesChannelNineWithoutProgram) {
    const QStringList csv = Run({"1", "0"});
    const QStringList drums = TrackLines(csv, 2);
    ASSERT_GE(drums.size(), 8);
    EXPECT_EQ(drums[1], "2, 125, Note_on_c, 9, 0, 0");
    EXPECT_EQ(drums[5], "2, 125, Note_on_c, 9, 0, 0");
    EXPECT_EQ(drums[6], "2, 125, Note_on_c, 9, 36, 100");
    EXPECT_FALSE(drums.join('\n').contains("Program_c"));

    const QStringList guitar = TrackLines(csv, 3);
    ASSERT_GE(guitar.size(), 14);
    EXPECT_EQ(guitar[1], "3, 0, Program_c, 1, 25");
    EXPECT_EQ(guitar[2], "3, 125, Note_on_c, 1, 0, 0");
    EXPECT_EQ(guitar[7], "3, 125, Note_on_c, 1, 67, 50"); // ghost: half of 101, to even
    EXPECT_EQ(guitar[8], "3, 250, Note_on_c, 1, 40, 101");
    EXPECT_EQ(guitar[13], "3, 250, Note_on_c, 1, 0, 0");
}

TEST_F(TwoTracks, ReverbStopsThePreviousKeyFirst) {
    doc.NoteGrid.Set(2, 5, "0"); // the same key again on the same string
    const QStringList guitar = TrackLines(Run({"0"}, true), 2);
    // Column 0: 12 events after the program change, each note-off before its note-on.
    ASSERT_GE(guitar.size(), 2 + 36);
    EXPECT_EQ(guitar[2], "2, 125, Note_off_c, 0, 0, 0");
    EXPECT_EQ(guitar[3], "2, 125, Note_on_c, 0, 0, 0");
    EXPECT_EQ(guitar[13], "2, 125, Note_on_c, 0, 67, 50");
    EXPECT_EQ(guitar[14], "2, 250, Note_off_c, 0, 0, 0");
    EXPECT_EQ(guitar[15], "2, 250, Note_on_c, 0, 40, 101");
    EXPECT_EQ(guitar[26], "2, 375, Note_off_c, 0, 40, 0");
    EXPECT_EQ(guitar[27], "2, 375, Note_on_c, 0, 40, 101");
}

// In both modes every track ends the keys it left sounding, those of the last column too, at
// its end and in key order; the columns' events are as they were.
TEST_F(TwoTracks, EveryTrackEndsItsKeysAtItsEndInBothModes) {
    doc.NoteGrid.Set(3, 1, "5");
    doc.NoteGrid.Set(5, 1, "5"); // struck twice, ended once
    doc.NoteGrid.Set(4, 7, "38");
    doc.NoteGrid.Set(31, 0, "2");   // the last column: key 66
    doc.NoteGrid.Set(31, 10, "40"); // and on the drums
    const struct {
        bool reverb;
        int columnEvents;
        QStringList guitarEnd, drumsEnd;
    } cases[] = {
        {false,
         6,
         {"2, 4125, Note_off_c, 0, 40, 0", "2, 4125, Note_off_c, 0, 64, 0",
          "2, 4125, Note_off_c, 0, 66, 0", "2, 4125, Note_off_c, 0, 67, 0"},
         {"3, 4125, Note_off_c, 9, 36, 0", "3, 4125, Note_off_c, 9, 38, 0",
          "3, 4125, Note_off_c, 9, 40, 0"}},
        // The columns ended the keys before the last column's.
        {true, 12, {"2, 4125, Note_off_c, 0, 66, 0"}, {"3, 4125, Note_off_c, 9, 40, 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reverb ? "ticked" : "unticked");
        const QStringList csv = Run({"0", "1"}, c.reverb);
        for (int track : {2, 3}) {
            const QStringList lines = TrackLines(csv, track);
            EXPECT_EQ(Unended(lines), QStringList()) << track;
            EXPECT_EQ(lines.last(), QString("%1, 4125, End_track").arg(track));
        }
        const QStringList guitar = TrackLines(csv, 2);
        const qsizetype ends = c.guitarEnd.size();
        EXPECT_EQ(guitar.size(), 2 + 32 * c.columnEvents + ends + 1);
        if (guitar.size() != 2 + 32 * c.columnEvents + ends + 1)
            continue;
        EXPECT_EQ(guitar.mid(guitar.size() - 1 - ends, ends), c.guitarEnd);
        EXPECT_EQ(guitar[guitar.size() - 2 - ends], "2, 4000, Note_on_c, 0, 66, 101");
        const QStringList drums = TrackLines(csv, 3);
        const qsizetype drumEnds = c.drumsEnd.size();
        EXPECT_EQ(drums.mid(drums.size() - 1 - drumEnds, drumEnds), c.drumsEnd);
    }
}

TEST(MidiExportSamples, NoKeyIsLeftSoundingInEitherMode) {
    const auto folder = std::filesystem::path(QF_SOURCE_DIR) / "data" / "Sample Tablature";
    QTemporaryDir dir;
    for (const char* name : {"Acoustic.qf3", "Funky Basslines.qf3", "tapping.qf3"}) {
        SCOPED_TRACE(name);
        Qf3Content content;
        ASSERT_TRUE(ReadQf3File(folder / name, &content).ok);
        ScoreDocument doc;
        doc.ResetToNewDocument();
        ApplyQf3(std::move(content), doc);
        QStringList queue;
        for (int t = 0; t < doc.TotalTracks; ++t)
            queue << QString::number(t);
        const QString path = dir.filePath("out.mid");
        for (bool reverb : {false, true}) {
            ASSERT_TRUE(MidiExport::Export(doc, queue, reverb, path).ok);
            const QStringList csv = Csv(path);
            for (int t = 0; t < doc.TotalTracks; ++t)
                EXPECT_EQ(Unended(TrackLines(csv, t + 2)), QStringList())
                    << "track " << t << (reverb ? " ticked" : "");
        }
    }
}

TEST(MidiExportChannels, SixStringSkipsNinePercussionStaysOnIt) {
    EXPECT_EQ(MidiExport::ChannelOf(0, true), 0);
    EXPECT_EQ(MidiExport::ChannelOf(8, true), 8);
    EXPECT_EQ(MidiExport::ChannelOf(9, true), 10);
    EXPECT_EQ(MidiExport::ChannelOf(14, true), 15);
    EXPECT_EQ(MidiExport::ChannelOf(2, false), 9);
}

TEST_F(Fixture, RepeatsAndJumpsShapeTheTimeline) {
    // Columns 0..31; an open repeat at 1 and "r1" at 3: 0,1,2,1,2,3..31 = 34 columns.
    doc.BarMarks.Set(1, "r");
    doc.BarMarks.Set(3, "r1");
    // A jump mark on column 10 makes that column take no time.
    doc.NoteGrid.Set(10, 2, ">");
    const QStringList track = TrackLines(Run({"0"}), 2);
    EXPECT_EQ(track.last(), QString("2, %1, End_track").arg(125 * 34));
    EXPECT_EQ(track.size(), 1 + 1 + 34 * 6 + 1);
}

TEST_F(Fixture, TwoClosedRepeatsAfterOneOpenRepeatEnd) {
    // 0..31 twice, 32..63, back for the second closed repeat: 0..31, 32..63, then on to 95.
    ASSERT_TRUE(doc.AppendStaff() && doc.AppendStaff());
    doc.BarMarks.Set(0, "r");
    doc.BarMarks.Set(32, "r1");
    doc.BarMarks.Set(64, "r1");
    const QStringList track = TrackLines(Run({"0"}), 2);
    EXPECT_EQ(track.size(), 1 + 1 + 192 * 6 + 1);
    EXPECT_EQ(track.last(), QString("2, %1, End_track").arg(125 * (192 + 1)));
}

// Repeats that would make the file play for more than 24 hours at the document's tempo are
// refused before anything is written; a document played once is never refused.
TEST_F(Fixture, AFileLongerThanADayIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        int staves, speed;
        bool repeats, written;
    };
    for (const Case c : {Case{"repeats at 20 a minute", 6, 20, true, false},
                         Case{"the same at 480", 6, 480, true, true},
                         Case{"27 hours without a repeat", 1023, 20, false, true}}) {
        SCOPED_TRACE(c.name);
        doc.ResetToNewDocument();
        doc.flSpeed = c.speed;
        while (doc.TotalStaves < c.staves)
            ASSERT_TRUE(doc.AppendStaff());
        if (c.repeats) {
            // Each "r15" of the second half sends the music back to column 0 fifteen times:
            // 48 x 15 x 96 columns, more than the 28,800 of a day at 20 columns a minute and
            // fewer than the 691,200 at 480.
            doc.BarMarks.Set(0, "r");
            for (int j = doc.FileDataXSize / 2; j < doc.FileDataXSize; j += 2)
                doc.BarMarks.Set(j, "r15");
        }
        doc.NoteGrid.Set(doc.FileDataXSize - 1, 0, "1");
        QFile::remove(path);
        const Outcome outcome = MidiExport::Export(doc, {"0"}, true, path);
        EXPECT_EQ(outcome.ok, c.written);
        EXPECT_EQ(outcome.error, c.written ? QString() : MidiExport::TooLongText);
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            c.written ? QStringList{"out.mid"} : QStringList());
    }
}

// The bar takes 100 / (n - p) before entry p, and moves on towards the next entry's value while
// a long entry is written.
TEST_F(Fixture, ProgressMovesWithinALongEntry) {
    while (doc.TotalStaves < ScoreDocument::MaxStaves)
        ASSERT_TRUE(doc.AppendStaff());
    doc.BarMarks.Set(0, "r");
    doc.BarMarks.Set(doc.FileDataXSize - 1, "r3"); // 4 x 32,735 columns an entry
    std::vector<float> values;
    ASSERT_TRUE(MidiExport::Export(doc, {"0", "0"}, false, path,
                                   [&](float percent) { values.push_back(percent); }));
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 50);
    EXPECT_EQ(values.back(), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values[1], 50);
    EXPECT_LT(values[1], 100);
}

TEST_F(Fixture, KeysNoNoteHasAreWrittenAsCellsWithoutANumber) {
    doc.NoteGrid.Set(0, 5, "2147483647");
    doc.NoteGrid.Set(1, 5, "100"); // 100 + 13 + 27
    doc.NoteGrid.Set(2, 5, "3");
    doc.NoteGrid.Set(3, 4, "x");
    doc.TrackTuning.Set(4, 2147483647);
    QStringList track = TrackLines(Run({"0"}), 2);
    EXPECT_EQ(track[2], "2, 125, Note_on_c, 0, 0, 0");
    EXPECT_EQ(track[8], "2, 250, Note_on_c, 0, 0, 0");
    EXPECT_EQ(track[14], "2, 375, Note_on_c, 0, 43, 127");
    // With reverberations prevented, such a key is no string's last key either.
    track = TrackLines(Run({"0"}, true), 2);
    EXPECT_EQ(track[3], "2, 125, Note_on_c, 0, 0, 0");
    EXPECT_EQ(track[14], "2, 250, Note_off_c, 0, 0, 0");
    EXPECT_EQ(track[15], "2, 250, Note_on_c, 0, 0, 0");
    EXPECT_EQ(track[26], "2, 375, Note_off_c, 0, 0, 0");
    EXPECT_EQ(track[38], "2, 500, Note_off_c, 0, 43, 0");
    EXPECT_EQ(track[52], "2, 625, Note_off_c, 0, 0, 0");
}

TEST_F(Fixture, BadNumbersKeepTheTimeAndWriteNoProgram) {
    doc.TrackInstruments = {"guitar"};
    doc.TrackVolumes = {"loud"};
    doc.NoteGrid.Set(0, 5, "5");
    const QStringList track = TrackLines(Run({"0"}), 2);
    EXPECT_FALSE(track.join('\n').contains("Program_c"));
    EXPECT_EQ(track[1], "2, 125, Note_on_c, 0, 0, 0");
    EXPECT_EQ(track.last(), "2, 4125, End_track");
}

TEST_F(Fixture, FailedWriteKeepsTheOldFileAndSaysSo) {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const Outcome bad = MidiExport::Export(doc, {"0"}, false, dir.filePath("missing/out.mid"));
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

// The disk refuses a piece half-way (here a file-size limit): the old file stays, no part of the
// new one is left, and the message says why.
TEST_F(Fixture, APieceTheDiskRefusesLeavesNoHalfFile) {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(doc.AppendStaff());
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096; // the file needs 256 columns x 12 events x 4 bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Outcome outcome = MidiExport::Export(doc, {"0"}, true, path);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signal);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << outcome.error.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"out.mid"});
}

TEST(MidiExportQueue, AddAndRemove) {
    QStringList q;
    EXPECT_EQ(MidiExport::AddToQueue(q, -1, 3), MidiExport::AddResult::Added);
    EXPECT_EQ(q, QStringList{"0"});
    EXPECT_EQ(MidiExport::AddToQueue(q, 0, 3), MidiExport::AddResult::Duplicate);
    EXPECT_EQ(MidiExport::AddToQueue(q, 2, 3), MidiExport::AddResult::Added);
    EXPECT_EQ(q, (QStringList{"0", "2"}));
    MidiExport::RemoveFromQueue(q, -1);
    EXPECT_EQ(q, QStringList{"2"});
    QStringList full;
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(MidiExport::AddToQueue(full, i, 20), MidiExport::AddResult::Added);
    EXPECT_EQ(MidiExport::AddToQueue(full, 15, 20), MidiExport::AddResult::Full);
    EXPECT_EQ(full.size(), 15);
    QStringList empty;
    MidiExport::RemoveFromQueue(empty, -1);
    EXPECT_TRUE(empty.isEmpty());
}

} // namespace
