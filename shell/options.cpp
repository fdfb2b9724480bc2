#include "shell/options.h"

#include "platform/atomic_write.h"
#include "platform/file_names.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "platform/vb_list.h"
#include "sound/midi_output.h"

#include <QFile>

#include <array>
#include <system_error>
#include <utility>

namespace {
constexpr std::array<std::pair<const char*, std::uint32_t>, 6> kCursorColors = {{
    {"Red", 0xFF},
    {"Blue", 0xFF0000},
    {"Faded Blue", ViewLook::SystemHighlight},
    {"Green", 0x8000},
    {"Orange", 0x80FF},
    {"Black", 0},
}};
} // namespace

QStringList CursorColorNames() {
    QStringList names;
    for (const auto& [name, color] : kCursorColors)
        names << QString::fromLatin1(name);
    return names;
}

std::optional<std::uint32_t> CursorColorNamed(const QString& name) {
    for (const auto& [colorName, color] : kCursorColors)
        if (name == QLatin1String(colorName))
            return color;
    return std::nullopt;
}

Outcome InstallLanguage(const QString& fileName) {
    if (!IsPlainFileName(fileName))
        return Outcome::Failure(QString("\"%1\" is not a language file.").arg(fileName));
    const auto source = InProgramFolder("languages/" + fileName.toStdString());
    QFile in(QString::fromStdString(source.string()));
    if (const Outcome opened = OpenRegularFile(in); !opened)
        return Outcome::Failure(
            QString("The language file \"%1\" cannot be read: %2").arg(fileName, opened.error));
    const QByteArray bytes = in.readAll();
    return AtomicWrite(InProgramFolder("lang.qfl"), bytes);
}

int SavedDevicePlace(int count) {
    bool isNumber = false;
    const int saved = ParseVbInt(GetSetting("ProgramRegistered", "Registered", "0"), &isNumber);
    return isNumber && saved >= 0 && saved < count ? saved : 0;
}

std::filesystem::path LanguagesFolder() {
    std::error_code ec;
    const auto languages = InProgramFolder("languages");
    std::filesystem::create_directories(languages, ec);
    return languages;
}

void FillMidiDeviceList(MidiOutput& midi, VbList& list) {
    list.Clear();
    for (const auto& device : midi.FillMidiDeviceList()) {
        list.AddItem(device.name);
        list.SetItemData(list.ListCount() - 1, device.datum);
    }
}
