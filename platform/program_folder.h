#pragma once
// The program folder (the folder of the executable) and names inside it. Folder and file names
// there are matched without regard to case, as on the desktop the program was designed for:
// "Tunings" and "tunings" are one folder.
#include <filesystem>
#include <optional>
#include <string>

std::filesystem::path ProgramFolder();
// Tests point the program at a folder of their own; nullopt is the executable's folder again.
// Returns the setting replaced.
std::optional<std::filesystem::path> SetProgramFolder(std::optional<std::filesystem::path> folder);

// The existing entry of `folder` whose name equals `name` without regard to case, else
// folder / name as given (so that a new file or folder is created with the given spelling).
std::filesystem::path ResolveNoCase(const std::filesystem::path& folder, const std::string& name);

// A relative path under the program folder ("Tunings/Drop D"), each part resolved without
// regard to case.
std::filesystem::path InProgramFolder(const std::string& relative);
