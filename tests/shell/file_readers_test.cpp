// Every reader of a file the user picks or names refuses a folder and a named pipe with the
// message it gives for any file it cannot open; none of them waits for a pipe's writer.
#include "document/qf3_format.h"
#include "document/qfx_import.h"
#include "document/score_model.h"
#include "language/language_file.h"
#include "platform/text_file.h"
#include "shell/options.h"
#include "tools/chords/chord_files.h"
#include "tools/practice/drum_pattern_file.h"
#include "tools/practice/drum_sequencer.h"
#include "tools/practice/gig_diary.h"
#include "tools/practice/lesson_library.h"
#include "tools/practice/practice_test_support.h"
#include "tools/practice/website_entries.h"
#include "tools/scales/scale_files.h"
#include "tools/scales/tuning_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace fs = std::filesystem;

namespace {
QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

struct Reader {
    const char* what;
    // Where the reader looks for the entry `name`.
    std::function<fs::path(const std::string& name)> where;
    // Reads the entry; what the user is told (empty when the reader stays silent).
    std::function<QString(const fs::path& path)> read;
    // What it must say, given the system's reason.
    std::function<QString(const fs::path& path, const QString& reason)> message;
};

// The other window tests of this program read the built program folder.
struct FileReaders : ProgramFolderFixture {
    const fs::path built = ProgramFolder();
    void TearDown() override { SetProgramFolder(built); }
};
} // namespace

TEST_F(FileReaders, EveryReaderRefusesAFolderAndANamedPipe) {
    const auto anywhere = [this](const std::string& name) { return root / "picked" / name; };
    const auto silent = [](const fs::path&, const QString&) { return QString(); };
    SoundRig rig;
    const std::vector<Reader> readers = {
        {"document", anywhere,
         [](const fs::path& p) {
             Qf3Content content;
             return ReadQf3File(p, &content).error;
         },
         [](const fs::path& p, const QString&) {
             return "\"" + Q(p) + "\" is not a file that can be read.";
         }},
        {"import", anywhere,
         [](const fs::path& p) {
             ScoreDocument doc;
             return Qfx::ImportFile(Q(p), doc).error;
         },
         [](const fs::path& p, const QString&) {
             return "The file " + Q(p) + " could not be opened.";
         }},
        {"drum pattern", anywhere,
         [&rig](const fs::path& p) {
             DrumSequencer machine(rig.midi, rig.clock);
             machine.SetVolume(0, 50);
             const bool unchanged =
                 OpenDrumPattern(p, machine) == PatternRead::NotOpened && machine.Volume(0) == 50;
             return unchanged ? QString() : QString("read");
         },
         silent},
        {"lesson install", anywhere,
         [](const fs::path& p) { return InstallLesson(p).outcome.error; },
         [](const fs::path& p, const QString&) {
             return "The lesson " + Q(p.filename()) + " could not be installed: it cannot be read.";
         }},
        {"data lines", anywhere,
         [](const fs::path& p) {
             std::vector<std::string> lines;
             return ReadByteLines(p, &lines).error;
         },
         [](const fs::path& p, const QString& reason) {
             return "Could not open \"" + Q(p) + "\": " + reason + ".";
         }},
        {"language install", [this](const std::string& n) { return root / "languages" / n; },
         [](const fs::path& p) { return InstallLanguage(Q(p.filename())).error; },
         [](const fs::path& p, const QString& reason) {
             return "The language file \"" + Q(p.filename()) + "\" cannot be read: " + reason;
         }},
        {"language file", anywhere,
         [](const fs::path& p) { return ReadLanguageLines(p) ? QString("read") : QString(); },
         silent},
        {"tuning", [](const std::string& n) { return TuningsFolder() / n; },
         [](const fs::path& p) {
             QString code;
             return ReadTuningCode(Q(p.filename()), &code).error;
         },
         [](const fs::path&, const QString& reason) { return reason; }},
        {"scale", [](const std::string& n) { return ScalesFolder() / n; },
         [](const fs::path& p) { return ReadScaleText(Q(p.filename())); }, silent},
        {"user chord", [](const std::string& n) { return ChordFolder(UserChordsFolderName) / n; },
         [](const fs::path& p) {
             return ReadChordFile(UserChordsFolderName, Q(p.filename())) ? QString("read")
                                                                         : QString();
         },
         silent},
        {"gig", [](const std::string& n) { return GigsFolder() / ("01-02-2026 " + n); },
         [](const fs::path& p) {
             const QString text = ShowGig(Q(p.filename())).text;
             return text == "01/02/2026: " ? QString() : text;
         },
         silent},
        {"website", [](const std::string& n) { return SitesFolder() / n; },
         [](const fs::path& p) {
             const SiteEntry site = ReadSite(Q(p.filename()));
             return site.address + site.description;
         },
         silent},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.what);
        const fs::path folder = reader.where(std::string("folder ") + reader.what);
        const fs::path pipe = reader.where(std::string("pipe ") + reader.what);
        fs::create_directories(folder);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        EXPECT_EQ(reader.read(folder), reader.message(folder, "Is a directory"));
        EXPECT_EQ(reader.read(pipe), reader.message(pipe, "Not a regular file"));
    }
}
