#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "support/ScratchFolder.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

TEST(FileSystem, FindsFilesInTheFirstSearchPathThatHasThem) {
    const ScratchFolder back;
    const ScratchFolder front;
    back.write("art/both.txt", "back");
    back.write("art/only back.txt", std::string_view("a\0b", 3));
    front.write("art/both.txt", "front");

    EXPECT_EQ(FileSystem::read("art/both.txt"), "front");
    EXPECT_EQ(FileSystem::read(back.path("art/both.txt")), "back");
    EXPECT_EQ(FileSystem::read("art/only back.txt").size(), 3u);
    EXPECT_TRUE(FileSystem::directoryExists("art"));
    for (const char* absent : {"", "art", "art/Both.txt", "art/both.txt "}) {
        EXPECT_FALSE(FileSystem::fileExists(absent)) << absent;
    }
}

TEST(FileSystem, CountsOnlyWhatALoaderNeededAsMissing) {
    FileSystem::clearMissingAssets();
    FileSystem::read("optional.png");
    FileSystem::fileExists("probed.png");
    EXPECT_FALSE(FileSystem::readAsset("needed.png"));
    EXPECT_FALSE(FileSystem::readAsset("needed.png"));
    EXPECT_EQ(FileSystem::getMissingAssets(), Names{"needed.png"});
    FileSystem::clearMissingAssets();
}

TEST(FileSystem, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNoLitter) {
    const ScratchFolder folder;
    const std::string path = folder.write("photo.png", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{16, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = FileSystem::write(path, std::string(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(FileSystem::read(path), "old");
    EXPECT_EQ(FileSystem::listFiles(folder.path()), Names{"photo.png"});
}

TEST(FileSystem, SplitsPaths) {
    EXPECT_EQ(directoryOf("a/b.c/d.PNG"), "a/b.c/");
    EXPECT_EQ(directoryOf("d.png"), "");
    EXPECT_EQ(extensionOf("a/b.c/d.PNG"), ".png");
    EXPECT_EQ(extensionOf("a/b.c/d"), "");
}

}  // namespace
}  // namespace engine
