#include "Installation Program/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace installer {
namespace {
std::function<std::vector<Volume>()>& Lister() {
    static std::function<std::vector<Volume>()> lister;
    return lister;
}

bool Within(const QString& folder, const QString& root) {
    return folder == root || root == "/" || folder.startsWith(root + "/");
}

bool Ready(const QStorageInfo& storage) {
    const QFileInfo info(storage.rootPath());
    return storage.isValid() && storage.isReady() && info.isReadable() && info.isExecutable();
}
} // namespace

void SetVolumeLister(std::function<std::vector<Volume>()> lister) {
    Lister() = std::move(lister);
}

std::vector<Volume> MountedVolumes() {
    if (Lister())
        return Lister()();
    std::vector<Volume> volumes;
    const QStorageInfo root = QStorageInfo::root();
    volumes.push_back({"/", "/", Ready(root)});
    const QString home = QDir::homePath();
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString path = storage.rootPath();
        if (path == "/")
            continue;
        const bool holdsHome = Within(home, path);
        const bool removable = path.startsWith("/media/") || path.startsWith("/run/media/") ||
                               path.startsWith("/mnt/");
        if (!holdsHome && !removable)
            continue;
        const QString name = storage.displayName();
        volumes.push_back({path, name.isEmpty() || name == path ? path : path + " (" + name + ")",
                           Ready(storage)});
    }
    return volumes;
}

int VolumeHolding(const std::vector<Volume>& volumes, const QString& folder) {
    int best = -1;
    for (int i = 0; i < int(volumes.size()); ++i)
        if (Within(folder, volumes[size_t(i)].root) &&
            (best < 0 || volumes[size_t(i)].root.size() > volumes[size_t(best)].root.size()))
            best = i;
    return best;
}

} // namespace installer
