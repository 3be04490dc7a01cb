/*
 * Checks how files are looked up, read within a limit, written when the disk gives out, and listed
 * as missing. Most tests write into a ScratchFolder and then read by bare name, so a live folder
 * serves as a search path and the one made last is asked first. The list of missing assets
 * outlives a single call, so the tests that look at it clear it beforehand.
 */
#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

TEST(FileSystem, FindsFilesInTheFirstSearchPathThatHasThem) {
    // Order matters: `front` is made second and so is searched first. Swapping the two
    // declarations would turn the first expectation round.
    const ScratchFolder back;
    const ScratchFolder front;
    back.write("art/both.txt", "back");
    // The length is given because a plain literal would end at the zero byte and store 1 byte in
    // place of 3.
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
    // Asked for twice, yet listed once below.
    EXPECT_FALSE(FileSystem::readAsset("needed.png"));
    EXPECT_FALSE(FileSystem::readAsset("needed.png"));
    EXPECT_FALSE(FileSystem::readAsset(""));  // Whatever asked should have known that there is none.
    EXPECT_EQ(FileSystem::getMissingAssets(), (Names{"", "needed.png"}));
    FileSystem::clearMissingAssets();
}

TEST(FileSystem, AFileLongerThanItsReaderAllowsIsRefusedUnreadWithALineThatNamesIt) {
    const ScratchFolder folder;
    folder.write("notes.json", "{}");
    // Its length is all hole, and takes no room on the disk; reading it whole would take all the memory there is.
    std::filesystem::resize_file(folder.write("hole.json", "{}"), uint64_t{64} << 30);
    FileSystem::clearMissingAssets();
    const tavvy::test::LogCapture log;

    // The limit is inclusive: 2 bytes pass a limit of 2 and fail a limit of 1.
    EXPECT_EQ(FileSystem::read("notes.json", 2), "{}");
    EXPECT_EQ(FileSystem::read("notes.json", 1), "");
    EXPECT_EQ(FileSystem::read("hole.json"), "");
    EXPECT_FALSE(FileSystem::readAsset("hole.json"));
    EXPECT_EQ(log.count("Refused the file notes.json: at 2 bytes"), 1);
    // 64 << 30 is 68719476736. Two lines are due, as both read and readAsset refuse it.
    EXPECT_EQ(log.count("Refused the file hole.json: at 68719476736 bytes"), 2);
    // It is there, and is no missing asset.
    EXPECT_EQ(FileSystem::getMissingAssets(), Names{});
}

TEST(FileSystem, AReaderTakesAFileAPartAtATimeUntilItEnds) {
    const ScratchFolder folder;
    folder.write("notes.txt", "abcdef");
    FileReader file("notes.txt");
    std::string bytes;
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.getLength(), 6u);
    // The number is the total that `bytes` may reach, not a further amount, so 2 and then 100 give
    // the whole text without repeats.
    EXPECT_TRUE(file.readUpTo(bytes, 2));
    EXPECT_EQ(bytes, "ab");
    EXPECT_TRUE(file.readUpTo(bytes, 100));
    EXPECT_EQ(bytes, "abcdef");
    EXPECT_TRUE(file.readUpTo(bytes, 3));  // It holds more already.
    EXPECT_EQ(bytes, "abcdef");
    EXPECT_FALSE(FileReader("absent.txt").isOpen());
    EXPECT_FALSE(FileReader("absent.txt").readUpTo(bytes, 1));
}

TEST(FileSystem, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNoLitter) {
    const ScratchFolder folder;
    const std::string path = folder.write("photo.png", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{16, usual.rlim_max};
    // The default action of this signal would end the process; once ignored, the write fails with
    // an error that can be handled.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = FileSystem::write(path, std::string(100, 'x'));
    // The limit holds for the whole process, so it is lifted before anything else writes. Keeping
    // rlim_max above is what allows this.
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
