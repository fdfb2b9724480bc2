#pragma once
// A user's file kept behind symbolic links: `file` in one folder, holding "old" with permissions
// 0640; `link` a relative link to it from another folder; `chain` an absolute link to `link`. A
// save through either must leave both links and write `file`, keeping its permissions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

struct LinkedFile {
    std::filesystem::path file, link, chain;

    // The folders are made when they are missing; `name` is the file's name in both.
    LinkedFile(const std::filesystem::path& linkFolder, const std::filesystem::path& fileFolder,
               const std::string& name)
        : file(fileFolder / name), link(linkFolder / name), chain(linkFolder / ("chain-" + name)) {
        std::filesystem::create_directories(linkFolder);
        std::filesystem::create_directories(fileFolder);
        std::ofstream(file) << "old";
        ::chmod(file.c_str(), 0640);
        std::filesystem::create_symlink(std::filesystem::relative(file, linkFolder), link);
        std::filesystem::create_symlink(link, chain);
    }

    std::string Content() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Both links are still links to the file, which kept its permissions.
    void ExpectLinksKept() const {
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(chain)) << chain;
        EXPECT_TRUE(std::filesystem::equivalent(chain, file));
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms(0640));
    }
};
