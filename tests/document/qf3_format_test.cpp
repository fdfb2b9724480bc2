#include "document/qf3_format.h"
#include "document/score_model.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

ScoreDocument NewDocument() {
    ScoreDocument doc;
    doc.ResetToNewDocument();
    return doc;
}

QByteArray Bytes(const ScoreDocument& doc) {
    QByteArray bytes;
    const Outcome outcome = WriteQf3(doc, &bytes);
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    return bytes;
}

// Reads bytes into a freshly made document, as the main window's reader does.
ScoreDocument Read(QByteArrayView bytes) {
    Qf3Content content;
    const Outcome outcome = ParseQf3(bytes, &content);
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    ScoreDocument doc = NewDocument();
    if (outcome)
        ApplyQf3(std::move(content), doc);
    return doc;
}

// A document with two tracks (the second percussion) over three staves, with the kinds of text
// a real file carries: multi-line notes, the one-byte "²", bends, a cell longer than a short
// cell, marks and an out-of-range tempo.
ScoreDocument Rich() {
    ScoreDocument doc = NewDocument();
    doc.flTitle = "Für Elise";
    doc.flAuthor = "L. v. B.";
    doc.flNotes = "first line\nsecond line\r\nthird";
    doc.flSpeed = 7;
    doc.flBoost = true;
    doc.flreverb = 0;
    doc.TotalTracks = 2;
    doc.TotalStaves = 3;
    doc.TrackIsInstrument.Redim(3);
    doc.TrackIsInstrument.Set(0, true);
    doc.ResizeScoreArrays(96, 12);
    doc.TrackNames = {"Lead", "Drums"};
    doc.TrackVolumes = {"100", "90"};
    doc.TrackInstruments = {"30", "0"};
    for (int r = 0; r < 12; ++r)
        doc.TrackTuning.Set(r, r < 6 ? 11 : 13);
    doc.NoteGrid.Set(0, 0, "12");
    doc.NoteGrid.Set(95, 11, "36");
    doc.NoteGrid.Set(40, 3, "x");
    doc.TechniqueGrid.Set(0, 0, "\xB2");
    doc.TechniqueGrid.Set(1, 5, "b1.5");
    doc.TechniqueGrid.Set(2, 5, "a long technique text");
    // Line ends inside cells, short and long, must not split the line.
    doc.TechniqueGrid.Set(3, 0, "a\rb");
    doc.TechniqueGrid.Set(3, 1, "7\n");
    doc.TechniqueGrid.Set(3, 2, "long text\r\nin two lines");
    doc.BarMarks.Set(31, ".");
    doc.BarMarks.Set(0, "r");
    doc.BarMarks.Set(95, "r15");
    return doc;
}

QByteArray WithLines(std::initializer_list<const char*> head, int emptyLines) {
    QByteArray bytes;
    for (const char* line : head)
        bytes += QByteArray(line) + "\r\n";
    for (int i = 0; i < emptyLines; ++i)
        bytes += "\r\n";
    return bytes;
}

} // namespace

TEST(Qf3Format, NewDocumentIs436CrLfLinesAndSavesBackIdentically) {
    const QByteArray bytes = Bytes(NewDocument());
    EXPECT_EQ(bytes.count("\r\n"), 436);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const std::vector<std::string> lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 436u);
    const std::vector<std::string> head = {"Untitled",       "Anonymous", "1",    " 480 ", "",
                                           "False",          " 1 ",       " 1 ",  " 1 ",   " 1 ",
                                           "Untitled Track", "127",       "True", "24",    " 13 ",
                                           " 13 ",           " 13 ",      " 13 ", " 13 ",  " 13 "};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 20), head);
    for (size_t i = 20; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "") << "line " << i + 1;
    EXPECT_EQ(Bytes(Read(bytes)), bytes);
}

TEST(Qf3Format, ARichDocumentRoundTripsByteForByte) {
    const ScoreDocument doc = Rich();
    const QByteArray bytes = Bytes(doc);
    EXPECT_EQ(bytes.count("\r\n"), Qf3::LineCount(2, 3));
    // The notes stay one line: each break is one 0x0B byte.
    const std::vector<std::string> lines = SplitLines(bytes);
    EXPECT_EQ(lines[4], "first line\x0B"
                        "second line\x0B"
                        "third");
    EXPECT_EQ(lines[0], "F\xFCr Elise");
    EXPECT_EQ(lines[3], " 7 ");
    // Grids go column by column: column 0's twelve rows, then column 1's.
    const size_t notes = 10 + 4 * 2 + 12;
    EXPECT_EQ(lines[notes], "12");
    EXPECT_EQ(lines[notes + 40 * 12 + 3], "x");
    const size_t techniques = notes + 96 * 12;
    EXPECT_EQ(lines[techniques + 1 * 12 + 5], "b1.5");
    EXPECT_EQ(lines[techniques + 3 * 12 + 0], "a\x0B"
                                              "b");
    EXPECT_EQ(lines[techniques + 3 * 12 + 1], "7\x0B");
    EXPECT_EQ(lines[techniques + 3 * 12 + 2], "long text\x0B\x0Bin two lines");
    EXPECT_EQ(lines.back(), "r15");

    const ScoreDocument back = Read(bytes);
    EXPECT_EQ(back.flTitle, doc.flTitle);
    EXPECT_EQ(back.flNotes, QString("first line\r\nsecond line\r\nthird"));
    EXPECT_EQ(back.flSpeed, 7);
    EXPECT_TRUE(back.flBoost);
    EXPECT_EQ(back.flreverb, 0);
    EXPECT_EQ(back.TotalTracks, 2);
    EXPECT_EQ(back.TotalStaves, 3);
    EXPECT_EQ(back.FileDataXSize, 96);
    EXPECT_EQ(back.FileDataYSize, 12);
    EXPECT_EQ(back.NoteGrid.ColumnCount(), 97);
    EXPECT_EQ(back.NoteGrid.RowCount(), 13);
    EXPECT_EQ(back.BarMarks.Count(), 97);
    EXPECT_EQ(back.TrackTuning.Count(), 13);
    EXPECT_TRUE(back.TrackIsInstrument.Get(0));
    EXPECT_FALSE(back.TrackIsInstrument.Get(1));
    EXPECT_EQ(back.TrackNames, doc.TrackNames);
    EXPECT_EQ(back.TechniqueGrid.Get(0, 0), "\xB2");
    EXPECT_EQ(back.TechniqueGrid.Get(2, 5), "a long technique text");
    EXPECT_EQ(back.NoteGrid.Get(95, 11), "36");
    EXPECT_EQ(Bytes(back), bytes);
}

TEST(Qf3Format, ReadingIsLenientAboutLineEndsBlanksAndBooleans) {
    // LF only, integers without blanks, "true" and "-1" for True, lines 8 and 9 naming track 3
    // and staff 5, and a trailing line the document does not need.
    QByteArray lf = "T\nA\n0\n600\nN\ntrue\n1\n3\n5\n1\nName\n127\n-1\n24\n";
    for (int i = 0; i < 6; ++i)
        lf += "13\n";
    for (int i = 0; i < 416; ++i)
        lf += i == 0 ? "7\n" : "\n";
    lf += "extra\n";
    ScoreDocument doc = Read(lf);
    EXPECT_EQ(doc.flTitle, QString("T"));
    EXPECT_EQ(doc.flSpeed, 600);
    EXPECT_TRUE(doc.flBoost);
    EXPECT_TRUE(doc.TrackIsInstrument.Get(0));
    EXPECT_EQ(doc.CurrentTrack, 1);
    EXPECT_EQ(doc.CurrentStaff, 1);
    EXPECT_EQ(doc.NoteGrid.Get(0, 0), "7");

    // Old Mac line ends (a lone CR) read the same, and so do CR LF and LF mixed.
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    EXPECT_EQ(Bytes(Read(cr)), Bytes(doc));
    QByteArray mixed;
    int ends = 0;
    for (char ch : lf)
        mixed += ch != '\n' ? QByteArray(1, ch) : QByteArray(ends++ % 2 ? "\r\n" : "\n");
    EXPECT_EQ(Bytes(Read(mixed)), Bytes(doc));
}

TEST(Qf3Format, CellsAroundTheShortLengthReadBackWhole) {
    // Cells of 6, 7, 8 and 9 bytes side by side, with every kind of line end after them: a
    // cell's line end may fall inside or just past the eight bytes read at once.
    ScoreDocument doc = NewDocument();
    const char* texts[] = {"abcdef", "abcdefg", "abcdefgh", "abcdefghi", "1", ""};
    for (int c = 0; c < 32; ++c)
        for (int r = 0; r < 6; ++r)
            doc.NoteGrid.Set(c, r, texts[(c + r) % 6]);
    const QByteArray crlf = Bytes(doc);
    for (const char* end : {"\n", "\r"}) {
        QByteArray other = crlf;
        other.replace("\r\n", end);
        EXPECT_EQ(Bytes(Read(other)), crlf) << (end[0] == '\r' ? "CR" : "LF");
    }
    EXPECT_EQ(Bytes(Read(crlf)), crlf);
    EXPECT_EQ(Read(crlf).NoteGrid.Get(2, 0), "abcdefgh");
}

// A file is read a piece at a time (a quarter of a megabyte), and reads as its bytes do in
// memory whatever a piece ends in. Each column holds a short cell, four empty ones and a long one;
// titles of every length up to a column's bytes move the pieces' ends across all of them, with
// each kind of line end (a piece may end between CR and LF). Last, a line longer than a piece.
TEST(Qf3Format, AFileReadInPiecesReadsAsItsBytes) {
    ScoreDocument doc = NewDocument();
    while (doc.TotalStaves < 300)
        doc.AppendStaff();
    for (int c = 0; c < doc.FileDataXSize; ++c) {
        doc.NoteGrid.Set(c, 0, "abcdefg");
        doc.NoteGrid.Set(c, 5, "abcdefghijklmno"); // its CR ends the second word read
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("pieces.qf3");
    const auto readBack = [&](const QByteArray& bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        Qf3Content content;
        const Outcome outcome = ReadQf3File(path.toStdString(), &content);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        ScoreDocument back = NewDocument();
        if (outcome)
            ApplyQf3(std::move(content), back);
        return Bytes(back);
    };
    for (const char* end : {"\r\n", "\n", "\r"})
        for (int shift = 0; shift < 34; ++shift) {
            doc.flTitle = QString(shift, u'T');
            const QByteArray crlf = Bytes(doc);
            ASSERT_GT(crlf.size(), 3 << 17); // past the first piece
            QByteArray bytes = crlf;
            bytes.replace("\r\n", end);
            EXPECT_TRUE(readBack(bytes) == crlf) << int(std::strlen(end)) << " " << end[0] << shift;
        }
    doc.flNotes = QString(300000, u'n');
    const QByteArray crlf = Bytes(doc);
    EXPECT_TRUE(readBack(crlf) == crlf);
}

TEST(Qf3Format, BrokenFilesAreRefusedWithAReason) {
    const QByteArray good = Bytes(NewDocument());
    QByteArray badTempo = good;
    badTempo.replace(" 480 ", "fast");
    QByteArray badKind = good;
    badKind.replace("True", "Maybe");
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"cut inside the notes", WithLines({"T", "A", "1", " 480 "}, 0) + "half a no"},
        {"one line short", good.left(good.size() - 2)},
        {"60000 staves claimed",
         WithLines({"T", "A", "1", " 480 ", "", "False", " 5000 ", " 1 ", " 1 ", " 60000 "}, 10)},
        // Within the limits, but the grids would take gigabytes: refused before any allocation.
        {"the largest counts in 20 lines",
         WithLines({"T", "A", "1", " 480 ", "", "False", " 5461 ", " 1 ", " 1 ", " 1023 "}, 10)},
        {"no track",
         WithLines({"T", "A", "1", " 480 ", "", "False", " 0 ", " 1 ", " 1 ", " 1 "}, 400)},
        {"no staff",
         WithLines({"T", "A", "1", " 480 ", "", "False", " 1 ", " 1 ", " 1 ", " 0 "}, 400)},
        {"1024 staves",
         WithLines({"T", "A", "1", " 480 ", "", "False", " 1 ", " 1 ", " 1 ", " 1024 "}, 10)},
        {"tempo beyond 16 bits",
         WithLines({"T", "A", "1", " 70000 ", "", "False", " 1 ", " 1 ", " 1 ", " 1 "}, 426)},
        {"tempo not a number", badTempo},
        {"track kind not a Boolean", badKind},
        {"binary", binary},
    };
    for (const Case& c : cases) {
        Qf3Content content;
        const Outcome outcome = ParseQf3(c.bytes, &content);
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_FALSE(outcome.error.isEmpty()) << c.what;
        EXPECT_EQ(content.TotalTracks, 0) << c.what;
        EXPECT_EQ(content.NoteGrid.ColumnCount(), 0) << c.what;
    }
}

TEST(Qf3Format, FilesThatCannotBeReadAreRefused) {
    QTemporaryDir dir;
    Qf3Content content;
    EXPECT_FALSE(ReadQf3File((dir.path() + "/missing.qf3").toStdString(), &content).ok);
    EXPECT_FALSE(ReadQf3File(dir.path().toStdString(), &content).ok);
    EXPECT_FALSE(ReadQf3File("/dev/zero", &content).ok);
}

TEST(Qf3Format, TextTheFileCannotHoldIsRefusedNotReplaced) {
    ScoreDocument doc = NewDocument();
    doc.flAuthor = QString::fromUtf8("Nobody \u2192 Somebody");
    QByteArray bytes;
    const Outcome outcome = WriteQf3(doc, &bytes);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(QString::fromUtf8("\u2192")));
}

TEST(Qf3Format, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("song.qf3");
    ASSERT_TRUE(SaveQf3File(path.toStdString(), NewDocument()).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // A document of almost two megabytes, so that it is written in pieces, with long
    // cells among the short ones.
    ScoreDocument big = Rich();
    while (big.TotalStaves < 1000)
        big.AppendStaff();
    for (int c = 0; c < big.FileDataXSize; c += 3)
        for (int r = 0; r < big.FileDataYSize; ++r)
            big.NoteGrid.Set(c, r, (c + r) % 97 == 0 ? "a cell far longer than eight" : "17");

    // A file-size limit below the new document's size stands in for a full disk: the first
    // piece, or a later one, is refused.
    for (const qsizetype limit : {before.size() + 100, qsizetype(3) << 19}) {
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = rlim_t(limit);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const Outcome outcome = SaveQf3File(path.toStdString(), big);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(outcome.ok) << limit;
        EXPECT_TRUE(outcome.error.contains("song.qf3")) << outcome.error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"song.qf3"});
    }

    // With room, the file holds every piece in order.
    ASSERT_TRUE(SaveQf3File(path.toStdString(), big).ok);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_GT(saved.size(), qsizetype(3) << 19);
    EXPECT_EQ(saved, Bytes(big));
    EXPECT_EQ(Bytes(Read(saved)), saved);

    EXPECT_FALSE(SaveQf3File((dir.path() + "/no such folder/x.qf3").toStdString(), big).ok);
}

// The samples the installers ship: each must open, hold notes, and be written as the program
// writes (so that opening and saving one changes nothing). A new sample joins the table.
TEST(Qf3Format, EveryShippedSampleOpensAndHoldsNotes) {
    struct Sample {
        const char* file;
        const char* title;
        int tracks;
    };
    const Sample samples[] = {
        {"Acoustic.qf3", "Acoustic", 1},
        {"Aliens that cant play.qf3", "Aliens that cant play", 1},
        {"Funky Basslines.qf3", "Funky Basslines", 2},
        {"Greensleeves.qf3", "Greensleeves", 1},
        {"Playing On Scales.qf3", "Playing On Scales", 1},
        {"tapping.qf3", "tapping", 1},
        {"Unusual Timing.qf3", "Unusual Timing", 1},
    };
    const std::filesystem::path folder =
        std::filesystem::path(QF_SOURCE_DIR) / "data" / "Sample Tablature";
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.file);
        const std::filesystem::path path = folder / sample.file;
        Qf3Content content;
        const Outcome outcome = ReadQf3File(path, &content);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        ScoreDocument doc = NewDocument();
        ApplyQf3(std::move(content), doc);
        EXPECT_EQ(doc.flTitle, QString(sample.title));
        EXPECT_EQ(doc.TotalTracks, sample.tracks);
        int notes = 0;
        for (int c = 0; c < doc.FileDataXSize; ++c)
            for (int r = 0; r < doc.FileDataYSize; ++r)
                notes += !doc.NoteGrid.IsEmpty(c, r);
        EXPECT_GT(notes, 0);
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(Bytes(doc), file.readAll());
    }
    int shipped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        shipped += entry.path().extension() == ".qf3";
    EXPECT_EQ(shipped, int(std::size(samples)));
}
