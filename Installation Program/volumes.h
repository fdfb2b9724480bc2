#pragma once
// The drive list of the folder page. A Linux machine has no drive letters; its counterpart is
// the list of mounted volumes the user can install to: the root, the volume of the home folder,
// and removable media.
#include <QString>

#include <functional>
#include <vector>

namespace installer {

struct Volume {
    QString root;  // the folder it is mounted on
    QString label; // what the list shows
    bool ready;    // mounted, readable and enterable
};

std::vector<Volume> MountedVolumes();
// The volume whose root holds `folder` (the longest matching root), or -1.
int VolumeHolding(const std::vector<Volume>& volumes, const QString& folder);

// Tests list volumes of their own (nullptr restores the machine's).
void SetVolumeLister(std::function<std::vector<Volume>()> lister);

} // namespace installer
