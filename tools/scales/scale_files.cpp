#include "tools/scales/scale_files.h"

#include "platform/atomic_write.h"
#include "platform/cp1252.h"
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

#include <QFile>

namespace fs = std::filesystem;

namespace {
constexpr BuiltInScale kBuiltIn[] = {
    {"Major", {"024", "024", "124", "124", "245", "9"}},
    {"Natural Minor", {"023", "023", "024", "02", "013", "0"}},
    {"Harmonic Minor", {"023", "023", "024", "02", "0145", "9"}},
    {"Melodic Minor", {"023", "024", "124", "02", "0245", "9"}},
    {"Arabian", {"024", "013", "1246", "235", "45", "9"}},
    {"Balinese", {"013", "013", "235", "235", "9", "9"}},
    {"Byzantine", {"014", "023", "1236", "245", "45", "9"}},
    {"Diminished Scale HW", {"0134", "124", "023", "0134", "235", "9"}},
    {"Diminished Scale WH", {"023", "0134", "023", "9", "9", "9"}},
    {"East Indian Purvi", {"014", "123", "123", "13", "45", "9"}},
    {"Enigmatic", {"014", "13", "0123", "13", "1345", "9"}},
    {"Harmonic Major", {"024", "023", "124", "124", "14", "0"}},
    {"Hijaz", {"014", "023", "023", "12", "013", "0"}},
    {"Hungarian Gypsy", {"024", "1234", "24", "13", "012", "0"}},
    {"Hungarian Major", {"034", "124", "02", "9", "9", "9"}},
    {"Hungarian Minor", {"023", "123", "12", "9", "9", "9"}},
    {"Neopolitan Major", {"013", "024", "12", "9", "9", "9"}},
    {"Oriental", {"014", "014", "02", "9", "9", "9"}},
    {"Persian", {"014", "013", "12", "9", "9", "9"}},
    {"Whole Tone Scale", {"024", "13", "0", "9", "9", "9"}},
    {"Major Pentatonic", {"024", "24", "2", "9", "9", "9"}},
    {"Minor Pentatonic", {"023", "24", "2", "9", "9", "9"}},
    {"Suspended Pentatonic", {"02", "02", "02", "9", "9", "9"}},
    {"Japanese In Sen Scale", {"01", "02", "1", "9", "9", "9"}},
    {"2nd Mode of In Sen", {"04", "14", "02", "9", "9", "9"}},
    {"Dorian", {"023", "024", "12", "9", "9", "9"}},
    {"Phrygian", {"013", "023", "12", "9", "9", "9"}},
    {"Lydian", {"024", "124", "12", "9", "9", "9"}},
    {"Mixolydian", {"024", "024", "02", "9", "9", "9"}},
    {"Locrian", {"013", "013", "02", "9", "9", "9"}},
    {"Phrygian #6", {"013", "024", "02", "9", "9", "9"}},
    {"Lydian Augmented", {"024", "134", "12", "9", "9", "9"}},
    {"Lydian Dominant", {"024", "124", "02", "9", "9", "9"}},
    {"Fifth Mode", {"024", "023", "02", "9", "9", "9"}},
    {"Locrian #2", {"023", "013", "02", "9", "9", "9"}},
    {"Basic Pentatonic", {"03", "02", "02", "02", "03", "03"}},
};

fs::path ScalePath(const QString& name) {
    return ScalesFolder() / name.toStdString();
}
} // namespace

fs::path ScalesFolder() {
    return InProgramFolder("scales");
}

void CompleteScaleGroup(QString& group) {
    while (group.size() < ScaleSlots)
        group.append(u'9');
}

Outcome WriteScaleFile(const QString& name, ScaleGroups& groups) {
    QString line;
    for (QString& group : groups) {
        CompleteScaleGroup(group);
        line += group;
    }
    if (!IsPlainFileName(name))
        return Outcome::Failure(QString("\"%1\" cannot be a file name.").arg(name));
    return AtomicWrite(ScalePath(name), EncodeCp1252(line) + "\r\n");
}

std::span<const BuiltInScale> BuiltInScales() {
    return kBuiltIn;
}

Outcome CreateScalesFolderIfMissing(bool* created) {
    if (created)
        *created = false;
    std::error_code ec;
    const fs::path folder = ScalesFolder();
    if (fs::is_directory(folder, ec))
        return Outcome::Success();
    if (!fs::create_directories(folder, ec) && ec)
        return Outcome::Failure(QString("Could not create the folder \"%1\": %2.")
                                    .arg(QString::fromStdString(folder.string()),
                                         QString::fromStdString(ec.message())));
    if (created)
        *created = true;
    for (const BuiltInScale& scale : kBuiltIn) {
        ScaleGroups groups;
        for (int s = 0; s < ScaleStrings; ++s)
            groups[s] = QString::fromLatin1(scale.groups[s]);
        if (Outcome written = WriteScaleFile(QString::fromLatin1(scale.name), groups); !written)
            return written;
    }
    return Outcome::Success();
}

QString ReadScaleText(const QString& fileName) {
    if (!IsPlainFileName(fileName))
        return {};
    QFile file(QString::fromStdString(ScalePath(fileName).string()));
    if (!OpenRegularFile(file))
        return {};
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const qsizetype comma = line.indexOf(',');
    if (comma >= 0)
        line.truncate(comma);
    return DecodeCp1252(line);
}

PatternDigits PatternDigitsFrom(const QString& text) {
    PatternDigits digits;
    for (int p = 0; p < PatternLength && p < text.size(); ++p)
        digits[p] = text.mid(p, 1);
    return digits;
}

void DeleteScaleFile(const QString& selectedFileName) {
    if (selectedFileName.isEmpty() || !IsPlainFileName(selectedFileName))
        return;
    const fs::path path = ScalePath(selectedFileName);
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec)))
        fs::remove(path, ec);
}
