#include "Installation Program/install_steps.h"

#include <QDir>

namespace fs = std::filesystem;

namespace installer {
namespace {
fs::path ToPath(const QString& text) {
    return fs::path(text.toStdString());
}

// A path as a launcher holds it: no doubled separators from a join at the root.
QString Normalised(const QString& path) {
    return QDir::cleanPath(path);
}
} // namespace

QString InstallFolderFor(const QString& chosenFolder) {
    return chosenFolder + "/Quillfret 3.0";
}

fs::path DependencyFolder(const WizardState& state) {
    if (state.WantRegisterDependencies && ToPath(state.SystemDir).is_absolute())
        return ToPath(state.SystemDir);
    return ToPath(state.InstallDir);
}

std::vector<InstallFailure> Install(const WizardState& state, int& languagePosition,
                                    const InstallContext& context,
                                    const std::function<void(const QString&)>& addProgressLine) {
    InstallActions actions(context.installerFolder);
    const fs::path installDir = ToPath(state.InstallDir);

    addProgressLine("Installing to: " + state.InstallDir);
    actions.CreateFolder(installDir);
    addProgressLine("Creating Program Directories...");
    if (state.WantSamples) {
        actions.CreateFolder(installDir, SampleFolder);
        actions.CreateFolder(installDir, DrumFolder);
    }

    addProgressLine("Installing Languages...");
    actions.CreateFolder(installDir, LanguageFolder);
    actions.CopyGroup(Group::Languages, installDir);

    if (languagePosition < 0 || languagePosition >= int(LanguageList().size()))
        languagePosition = 0;
    const std::string_view language = LanguageList()[size_t(languagePosition)];
    addProgressLine("Installing the " + QString::fromUtf8(language.data(), language.size()) +
                    " language...");
    actions.Copy(CurrentLanguageEntry(languagePosition), installDir);

    addProgressLine("Installing Guitar Lessons...");
    actions.CreateFolder(installDir, LessonFolder);
    actions.CopyGroup(Group::Lessons, installDir);

    addProgressLine("Installing Program Files...");
    actions.CopyGroup(Group::ProgramFiles, installDir);

    addProgressLine(state.WantRegisterDependencies ? "Registering Dependencies..."
                                                   : "Installing Dependencies...");
    actions.CopyGroup(Group::Runtime, DependencyFolder(state));

    if (state.WantSamples) {
        addProgressLine("Installing Included Tabs...");
        actions.CopyGroup(Group::Samples, installDir);
        addProgressLine("Installing Drum Machine Beats...");
        actions.CopyGroup(Group::DrumPatterns, installDir);
    }

    const QString program = Normalised(state.InstallDir + "/" + QString(ProgramName.data()));
    const QString icon = Normalised(state.InstallDir + "/" + QString(IconName.data()));
    if (state.WantAssociation) {
        addProgressLine("Creating File Association...");
        CreateFileAssociation("qf3", "Quillfret Tab", program, icon, context.places, actions);
    }
    if (state.WantShortcuts) {
        addProgressLine("Creating Shortcut...");
        CreateShortcuts(program, icon, context.places, actions);
    }

    if (actions.Failures().empty()) {
        addProgressLine("Installation Finished.");
    } else {
        for (const QString& line : FailureLines(actions.Failures()))
            addProgressLine(line);
    }
    return actions.Failures();
}

} // namespace installer
