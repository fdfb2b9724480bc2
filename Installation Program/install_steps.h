#pragma once
// The wizard's choices and the installation that `setup` runs from them, apart from its windows.
#include "Installation Program/desktop_integration.h"

#include <QString>

#include <filesystem>
#include <functional>

namespace installer {

struct WizardState {
    QString InstallDir;
    QString SystemDir;
    bool WantShortcuts = true;
    bool WantAssociation = true;
    bool WantSamples = true;
    bool WantRegisterDependencies = false;
};

// "<folder>/Quillfret 3.0", a plain join as the folder list gives it.
QString InstallFolderFor(const QString& chosenFolder);

// The folder that receives the runtime components. A typed system folder that is empty (Cancel
// at its prompt) or relative would send them to the root folder or wherever setup was started;
// the install folder is used then.
std::filesystem::path DependencyFolder(const WizardState& state);

struct InstallContext {
    std::filesystem::path installerFolder; // the medium
    DesktopPlaces places;
};

// Runs every step in order, each whatever happened before it, adding the progress lines through
// `addProgressLine`. `languagePosition` is the chosen entry of the language list; nothing chosen
// (-1) becomes English (0), and the list is to show that. Returns the failures.
std::vector<InstallFailure> Install(const WizardState& state, int& languagePosition,
                                    const InstallContext& context,
                                    const std::function<void(const QString&)>& addProgressLine);

} // namespace installer
