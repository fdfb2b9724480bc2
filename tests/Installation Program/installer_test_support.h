#pragma once
// Shared fixtures of the installer tests: a small medium of distinct files named as the list
// names them, and a listing of a folder tree with every file's bytes.
#include "Installation Program/install_manifest.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace installer_test {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The medium's content of a listed file: its own name, so every file differs; the program's picture
// is a picture (16 x 16), since the file association puts it in the icon theme too.
inline std::string ContentOf(std::string_view sourceName) {
    if (sourceName == installer::IconName) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkYellow);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes.toStdString();
    }
    return "content of " + std::string(sourceName) + "\r\n";
}

// A medium in `folder`: include/ holds every listed file (the program executable), unless
// `withInclude` is false.
inline void MakeMedium(const std::filesystem::path& folder, bool withInclude = true) {
    std::filesystem::create_directories(folder);
    if (!withInclude)
        return;
    for (const auto& entry : installer::InstallManifest()) {
        if (entry.group == installer::Group::CurrentLanguage)
            continue;
        const auto path = folder / "include" / entry.sourceName;
        WriteBytes(path, ContentOf(entry.sourceName));
        if (entry.sourceName == installer::ProgramName)
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
}

// Every file and folder below `root` (relative path -> bytes; folders end in "/").
inline std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    std::error_code ec;
    if (!std::filesystem::exists(root, ec))
        return tree;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string relative = std::filesystem::relative(it->path(), root).string();
        if (it->is_directory())
            tree[relative + "/"] = "";
        else
            tree[relative] = ReadBytes(it->path());
    }
    return tree;
}

} // namespace installer_test
