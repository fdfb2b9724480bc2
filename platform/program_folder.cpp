#include "platform/program_folder.h"

#include <QCoreApplication>

#include <cctype>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {
std::optional<fs::path>& Override() {
    static std::optional<fs::path> folder;
    return folder;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

fs::path ProgramFolder() {
    if (Override())
        return *Override();
    if (QCoreApplication::instance())
        return fs::path(QCoreApplication::applicationDirPath().toStdString());
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

std::optional<fs::path> SetProgramFolder(std::optional<fs::path> folder) {
    return std::exchange(Override(), std::move(folder));
}

fs::path ResolveNoCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    const fs::path exact = folder / name;
    if (fs::exists(exact, ec))
        return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameNoCase(it->path().filename().string(), name))
            return it->path();
    return exact;
}

fs::path InProgramFolder(const std::string& relative) {
    fs::path result = ProgramFolder();
    for (const auto& part : fs::path(relative))
        result = ResolveNoCase(result, part.string());
    return result;
}
