#include "Installation Program/install_actions.h"

#include "platform/atomic_write.h"
#include "platform/program_folder.h"

#include <QFile>

namespace fs = std::filesystem;

namespace installer {

fs::path ResolveUnder(const fs::path& base, std::string_view relative) {
    fs::path result = base;
    for (const auto& part : fs::path(relative))
        result = ResolveNoCase(result, part.string());
    return result;
}

InstallActions::InstallActions(fs::path installerFolder)
    : installerFolder_(std::move(installerFolder)) {}

void InstallActions::Fail(const fs::path& path, const QString& reason) {
    failures_.push_back({path, reason});
}

void InstallActions::CreateFolder(const fs::path& base, std::string_view relative) {
    const fs::path folder = ResolveUnder(base, relative);
    std::error_code ec;
    if (fs::create_directory(folder, ec) || fs::is_directory(folder))
        return;
    Fail(folder, ec ? QString::fromLocal8Bit(ec.message()) : QString("a file of that name exists"));
}

fs::path InstallActions::SourcePath(const ManifestEntry& entry) const {
    if (entry.from == SourceFolder::InstallerFolder)
        return ResolveNoCase(installerFolder_, std::string(entry.sourceName));
    return ResolveUnder(ResolveNoCase(installerFolder_, std::string(entry.sourceFolderName)),
                        entry.sourceName);
}

void InstallActions::Copy(const ManifestEntry& entry, const fs::path& targetBase) {
    const fs::path source = SourcePath(entry);
    fs::path target = ResolveUnder(targetBase, entry.targetFolder);
    target = ResolveNoCase(target, std::string(entry.targetName));

    QFile in(QString::fromStdString(source.string()));
    if (!in.open(QIODevice::ReadOnly)) {
        Fail(target, QString("cannot read %1: %2")
                         .arg(QString::fromStdString(source.string()), in.errorString()));
        return;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        Fail(target, in.errorString());
        return;
    }
    const Outcome written = AtomicWrite(target, bytes);
    if (!written) {
        Fail(target, written.error);
        return;
    }
    std::error_code ec;
    const fs::perms perms = fs::status(source, ec).permissions();
    if (!ec)
        fs::permissions(target, perms & fs::perms::mask, ec);
    if (ec)
        Fail(target, QString::fromLocal8Bit(ec.message()));
}

void InstallActions::CopyGroup(Group group, const fs::path& targetBase) {
    for (const ManifestEntry& entry : GroupEntries(group))
        Copy(entry, targetBase);
}

QString FailureSummary(size_t count) {
    return count == 1 ? QString("Installation incomplete: 1 file or folder could not be installed.")
                      : QString("Installation incomplete: %1 files or folders could not be "
                                "installed.")
                            .arg(count);
}

QStringList FailureLines(const std::vector<InstallFailure>& failures) {
    QStringList lines;
    for (const InstallFailure& failure : failures)
        lines << QString("Not installed: %1 (%2)")
                     .arg(QString::fromStdString(failure.path.string()), failure.reason);
    lines << FailureSummary(failures.size());
    return lines;
}

} // namespace installer
