/*
 * Tests whether a folder can take an install, then fills it through one InstallActions object that
 * serves the whole run. InstallTo does not call DestinationUsable, so a caller that wants the
 * check must make it first.
 */
#include "worder/secondary_install.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using installer::Group;

namespace secondary {

bool DestinationUsable(const fs::path& destination) {
    std::error_code ec;
    // With the error_code overload, a missing or unreachable path gives false instead of throwing.
    if (destination.empty() || !fs::is_directory(destination, ec))
        return false;
    // mkstemp overwrites the six trailing X characters in place, so this same buffer later names
    // the file to unlink.
    std::string probe = (destination / ".quillfret-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::vector<installer::InstallFailure> InstallTo(const fs::path& destination,
                                                 const fs::path& installerFolder) {
    installer::InstallActions actions(installerFolder);
    actions.CreateFolder(destination);
    actions.CreateFolder(destination, installer::SampleFolder);
    actions.CreateFolder(destination, installer::DrumFolder);
    actions.CreateFolder(destination, installer::LessonFolder);
    actions.CreateFolder(destination, "Languages");
    actions.CreateFolder(destination, installer::LanguageFolder); // the same folder
    actions.CopyGroup(Group::Languages, destination);
    // The language is fixed at entry 0, not passed in by the caller.
    actions.Copy(installer::CurrentLanguageEntry(0), destination);
    actions.CreateFolder(destination, installer::LessonFolder);
    actions.CopyGroup(Group::Lessons, destination);
    actions.CopyGroup(Group::ProgramFiles, destination);
    actions.CopyGroup(Group::Runtime, destination);
    actions.CopyGroup(Group::Samples, destination);
    actions.CopyGroup(Group::DrumPatterns, destination);
    // Read last, after every step has run.
    return actions.Failures();
}

} // namespace secondary
