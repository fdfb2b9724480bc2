#pragma once
// The secondary installer's one step: the whole file list into a folder that must exist, with
// English as the language, no association and no shortcuts.
#include "Installation Program/install_actions.h"

#include <filesystem>

namespace secondary {

// Whether the destination is an existing folder the user can write to: a probe file is made
// there and removed again.
bool DestinationUsable(const std::filesystem::path& destination);

// Creates the folders and copies every group, each step whatever happened before it. Returns
// the failures.
std::vector<installer::InstallFailure> InstallTo(const std::filesystem::path& destination,
                                                 const std::filesystem::path& installerFolder);

} // namespace secondary
