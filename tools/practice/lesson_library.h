#pragma once
// The lessons folder: Rich Text lessons ("*.rtf") that the lesson viewer lists, installs and
// uninstalls. The folder is found without regard to case, so the installer's "Lessons" is the
// one folder.
#include "platform/outcome.h"

#include <QString>

#include <filesystem>

std::filesystem::path LessonsFolder();
// Creates the folder when it is missing; false when it neither exists nor can be made.
bool EnsureLessonsFolder();

// The installed lesson's name.
struct LessonInstall {
    Outcome outcome;
    QString name;
};
// Copies the file into the folder under its own name, replacing a lesson of that name; a file
// that already is that lesson is left as it is.
LessonInstall InstallLesson(const std::filesystem::path& source);
// Deletes the listed lesson; no name or a file already gone changes nothing, a failure says why.
Outcome UninstallLesson(const QString& name);

inline constexpr const char* LessonInstalledStart = "The Lesson: ";
inline constexpr const char* LessonInstalledEnd = " has been installed successfully.";
