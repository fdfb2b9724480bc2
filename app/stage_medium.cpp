// Lays out the installation medium from the installers' own file list: the two installers in
// the medium's folder and every listed file in its "include" folder, under its source name.
// Data files not yet written are named and left out, so the medium holds what exists.
//
//   stage_medium <data folder> <medium folder> <qf300> <setup> <secondary> <missing list>
//
// The missing list names the files left out, one a line, for tests that stand in for them.
#include "Installation Program/install_actions.h"
#include "Installation Program/install_manifest.h"
#include "platform/program_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace installer;

namespace {
// Copies unless the target is already the same file; keeps the permissions.
bool Stage(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    if (fs::exists(target, ec) && fs::file_size(target, ec) == fs::file_size(source, ec) &&
        fs::last_write_time(target, ec) >= fs::last_write_time(source, ec) && !ec)
        return true;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "stage_medium: %s: %s\n", target.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// Where the program folder's data holds an entry: in its installed folder under either name,
// or at the top.
fs::path DataFile(const fs::path& data, const ManifestEntry& entry) {
    const fs::path folder = ResolveUnder(data, entry.targetFolder);
    for (const fs::path& candidate : {ResolveNoCase(folder, std::string(entry.targetName)),
                                      ResolveNoCase(folder, std::string(entry.sourceName)),
                                      ResolveNoCase(data, std::string(entry.sourceName))})
        if (fs::is_regular_file(candidate))
            return candidate;
    return {};
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: stage_medium <data> <medium> <qf300> <setup> <secondary> <missing>\n");
        return 2;
    }
    const fs::path data = argv[1], medium = argv[2];
    const fs::path program = argv[3], setup = argv[4], secondary = argv[5];
    const fs::path include = medium / "include";
    std::error_code ec;
    fs::create_directories(include, ec);
    if (ec) {
        std::fprintf(stderr, "stage_medium: %s: %s\n", include.c_str(), ec.message().c_str());
        return 1;
    }
    bool ok =
        Stage(setup, medium / setup.filename()) && Stage(secondary, medium / secondary.filename());
    std::vector<std::string> missing;
    for (const ManifestEntry& entry : InstallManifest()) {
        if (entry.from != SourceFolder::Include || entry.group == Group::CurrentLanguage)
            continue;
        const fs::path source = entry.sourceName == ProgramName ? program : DataFile(data, entry);
        if (source.empty()) {
            missing.emplace_back(entry.sourceName);
            continue;
        }
        ok = Stage(source, include / entry.sourceName) && ok;
    }
    std::ofstream list(argv[6], std::ios::binary | std::ios::trunc);
    for (const std::string& name : missing)
        list << name << '\n';
    if (!missing.empty()) {
        std::printf("stage_medium: %zu listed files are not in data/ yet:", missing.size());
        for (const std::string& name : missing)
            std::printf(" \"%s\"", name.c_str());
        std::printf("\n");
    }
    return ok ? 0 : 1;
}
