#pragma once
// The two steps both installers are made of: create one folder, copy one file. Each may fail on
// its own and the installation goes on; what failed is kept, so that the end of the run can say
// so instead of claiming success. A folder that exists already is not a failure.
#include "Installation Program/install_manifest.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace installer {

struct InstallFailure {
    std::filesystem::path path; // what could not be made
    QString reason;
};

// `relative` under `base`, each part matched against an existing entry without regard to case
// ("lessons" finds "Lessons"); `base` itself is used as given.
std::filesystem::path ResolveUnder(const std::filesystem::path& base, std::string_view relative);

class InstallActions {
public:
    // The folder that holds the running installer: the medium.
    explicit InstallActions(std::filesystem::path installerFolder);

    // Creates one folder (its parent must exist); `relative` is resolved under `base`.
    void CreateFolder(const std::filesystem::path& base, std::string_view relative = {});
    // Copies an entry of the list from the medium into `targetBase`: through a temporary file
    // and a rename, so that a replaced file is never half-written; the copy keeps the source's
    // permissions (the program stays executable).
    void Copy(const ManifestEntry& entry, const std::filesystem::path& targetBase);
    void CopyGroup(Group group, const std::filesystem::path& targetBase);

    // Where an entry is read from on the medium.
    std::filesystem::path SourcePath(const ManifestEntry& entry) const;

    // Records a failure of a step done elsewhere (a launcher that could not be written).
    void Fail(const std::filesystem::path& path, const QString& reason);
    const std::vector<InstallFailure>& Failures() const { return failures_; }

private:
    std::filesystem::path installerFolder_;
    std::vector<InstallFailure> failures_;
};

// One line per failure and the closing sentence, for the end of a run with failures.
QStringList FailureLines(const std::vector<InstallFailure>& failures);
QString FailureSummary(size_t count);

} // namespace installer
