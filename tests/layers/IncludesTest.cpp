/*
 * Walks the source tree and checks each quoted include against a table of folder heights. Paths
 * are made relative to src first, because the including file and the header are both judged by
 * their leading folders. A test run that found no include at all fails too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/Paths.h"

namespace tavvy::test {
namespace {

namespace fs = std::filesystem;

/// Folders of src/ by their height. Those of one height need each other.
const std::map<std::string, int> kHeights = {{"engine", 0}, {"framework", 1}, {"config", 2}, {"sound", 3}, {"app", 4},
                                             {"ui", 4},     {"world", 4},     {"games", 5},  {"host", 6}};

/// "games/p002" for "games/p002/P002.h" and a depth of 2.
std::string folderOf(const fs::path& file, int depth = 1) {
    fs::path folder;
    // The step count is taken by value and runs down: "games/p002/P002.h" gives "games" for 1.
    for (auto step = file.begin(); step != file.end() && depth-- > 0; ++step) folder /= *step;
    return folder;
}

bool mayInclude(const fs::path& file, const fs::path& header) {
    const std::string from = folderOf(file);
    const std::string to = folderOf(header);
    // A file or header lying outside the listed folders is refused, so a new folder needs a height
    // first.
    if (!kHeights.contains(from) || !kHeights.contains(to)) return false;
    // Games stay apart: games/p006 may include its own headers but not those of games/p007.
    if (from == to) return from != "games" || folderOf(file, 2) == folderOf(header, 2);
    if (kHeights.at(to) < kHeights.at(from)) return true;

    // Only files of height 4 get further, and games, at 5, is the highest they reach.
    if (kHeights.at(from) != kHeights.at("app") || to == "host") return false;
    const bool derivesAScene = from == "world" && header == "app/GameScene.h";
    return file.extension() == ".cpp" || derivesAScene;
}

std::vector<std::string> includesOf(const fs::path& file) {
    constexpr std::string_view kOpening = "#include \"";
    std::vector<std::string> headers;
    std::ifstream text(file);
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with(kOpening))
            headers.push_back(line.substr(kOpening.size(), line.rfind('"') - kOpening.size()));
    }
    return headers;
}

TEST(IncludesTest, EveryIncludeRespectsTheLayers) {
    const fs::path sources = projectPath("src");
    size_t checked = 0;
    for (const fs::path& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.extension() != ".h" && entry.extension() != ".cpp") continue;
        const fs::path file = entry.lexically_relative(sources);
        for (const std::string& header : includesOf(entry)) {
            EXPECT_TRUE(mayInclude(file, header)) << file << " includes " << header << "; see docs/architecture.md";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace tavvy::test
