/*
 * Runs whole play sessions against a save folder that fails, holds broken photos or nonsense
 * settings, or is left as a hard kill would leave it, and checks that play goes on. Each test
 * makes a ScratchFolder and lets a Player launch and play on it, then compares the settings, the
 * files on disk and the captured log. The folder and the log are declared before the Player, so
 * they outlive it and the log also hears the launch. Trouble in the settings is planted through
 * the shared Settings instance once a Player exists.
 */
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>

#include "app/GameManager.h"
#include "engine/io/Settings.h"
#include "support/FullDisk.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/LogCapture.h"
#include "support/Player.h"
#include "support/ScratchFolder.h"
#include "ui/dialogs/DailyBonus.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/stars/Star.h"
#include "world/characters/Outfit.h"

namespace tavvy::test {
namespace {

/// A full disk in the folder's place.
struct FullDiskUnder : FullDisk {
    // The path is ignored; the parameter is there so that the typed test can construct either
    // mishap in the same way.
    explicit FullDiskUnder(const std::string&) {}
    static std::string cause(const std::string&) { return "file too large"; }
};

/// While this lives the folder and its files are read-only, also to root.
class ReadOnlyFolder {
public:
    // The path must end in a slash, because setWritable appends the file names to it directly.
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) { setWritable(false); }
    ~ReadOnlyFolder() { setWritable(true); }
    static std::string cause(const std::string& folder) {
        return "the folder " + folder + " can't be written (permission denied)";
    }

private:
    // Root passes over permission bits through CAP_DAC_OVERRIDE, so the modes alone would stop
    // nothing there. The capability leaves only the effective set and stays in the permitted one,
    // from which the destructor's call takes it back. With a pid of zero the calls concern the
    // calling thread alone.
    void setWritable(bool writable) const {
        const mode_t mode = S_IRUSR | (writable ? S_IWUSR : 0);
        // The folder keeps its execute bit, without which the files in it could not be reached
        // even for reading: 0500 while locked, 0700 afterwards, against 0400 and 0600 for the
        // files.
        chmod(folder_.c_str(), mode | S_IXUSR);
        for (const std::string& file : FileSystem::listFiles(folder_)) chmod((folder_ + file).c_str(), mode);

        __user_cap_header_struct thisThread{.version = _LINUX_CAPABILITY_VERSION_3};
        __user_cap_data_struct powers[_LINUX_CAPABILITY_U32S_3]{};
        syscall(SYS_capget, &thisThread, powers);
        // Version 3 splits the capabilities over two 32-bit words; CAP_DAC_OVERRIDE is number 1
        // and so lies in the first.
        powers[0].effective = powers[0].permitted & ~(writable ? 0 : CAP_TO_MASK(CAP_DAC_OVERRIDE));
        syscall(SYS_capset, &thisThread, powers);
    }

    std::string folder_;
};

std::string photoIn(int slot) { return GameManager::getSavePhotosFileFromIndex(slot); }

template <class Mishap>
using UnwritableFolderTest = testing::Test;
using Mishaps = testing::Types<FullDiskUnder, ReadOnlyFolder>;
TYPED_TEST_SUITE(UnwritableFolderTest, Mishaps);

TYPED_TEST(UnwritableFolderTest, PlayGoesOnTheLogSaysWhyAndSavingResumesAfterwards) {
    const ScratchFolder save;
    const LogCapture log;
    std::string hair;
    {
        // A first launch, over before the mishap begins, so that the folder already holds settings
        // when it stops taking writes.
        Player(save).launchWithoutGift();
        std::optional<TypeParam> mishap(save.path());
        Player child(save);
        child.launchWithoutGift();
        child.enterRoom();
        hair = child.chooseHair(1);
        child.keepPhoto();
        child.goHome();
        // Ends the mishap while the game still runs. Left to the end of the scope it would outlast
        // the child, who is destroyed first, and nothing could be saved any more.
        mishap.reset();

        EXPECT_EQ(savedOutfitKey(MakeItemType::Hair), hair);
        // A photo that failed claims no slot and, as the next check shows, leaves no partial file
        // behind.
        EXPECT_EQ(photoIn(1), "");
        EXPECT_THAT(FileSystem::listFiles(save.path()), testing::Each(testing::StartsWith("settings.db")));
        EXPECT_GT(log.count("Cannot save the settings in " + save.path()), 0);
        // Each photo's fault in one plain line, with its true cause; what the file system said of it is the
        // developer's.
        const std::string cause = TypeParam::cause(save.path());
        EXPECT_THAT(log.errors(), testing::Contains("error: The photo could not be saved: " + cause).Times(1));
        EXPECT_THAT(log.errors(),
                    testing::Contains("error: The photo could not be saved to the device's album: " + cause).Times(1));
        EXPECT_THAT(log.errors(), testing::Each(testing::Not(testing::HasSubstr("Cannot write"))));
        // The raw write failure is logged once, yet not among the errors, as the check before this
        // one shows.
        EXPECT_EQ(log.count("Cannot write " + save.path("photos_1_")), 1);
    }
    // A new Player on the same folder: the hair chosen during the mishap must have reached the
    // disk after it.
    const Player nextDay(save);
    EXPECT_EQ(savedOutfitKey(MakeItemType::Hair), hair);
}

TEST(MishapTest, DeletedAndDamagedPhotosAreLoggedOnceLeftOutOfTheWindowAndGiveTheirSlotsToTheNextPhotos) {
    const ScratchFolder save;
    const LogCapture log;
    std::optional<Player> child(save);
    child->launchWithoutGift();
    child->enterRoom();
    child->keepPhoto();

    const std::string photo = FileSystem::read(save.path(photoIn(1)));
    // The last is named as the game names photos, so that a launch would take it back into the album.
    const std::pair<const char*, std::string> damaged[] = {
        {"empty.png", ""}, {"cut.png", photo.substr(0, photo.size() / 2)}, {"photos_9_abcdef.png", "not a picture"}};
    // Slot 1 keeps the child's good photo. The increment comes before the use, so the three
    // damaged files go to slots 2, 3 and 4.
    int slot = 1;
    for (const auto& [name, bytes] : damaged) {
        save.write(name, bytes);
        Settings::instance().setString(GameManager::photoKey(++slot), name);
    }
    // With these the right pane has no picture left.
    for (const int gone : {6, 8}) Settings::instance().setString(GameManager::photoKey(gone), "gone.png");

    child->goHome();
    for (const char* name : {"empty.png", "cut.png", "photos_9_abcdef.png", "gone.png"}) {
        EXPECT_GT(log.count(name), 0) << name;
    }
    ASSERT_TRUE(dragHubTo(*child, "windows"));
    // The good photo in slot 1 still shows, although its neighbours were left out.
    EXPECT_TRUE(child->node("left").getChildByName("page1"));
    for (const char* pane : {"left", "right"}) child->tap(pane);
    child->wait(12);

    // The album is full, so the next photos take the first free slots.
    Settings::instance().setInt("photosSum", 9);
    child->enterRoom();
    child->keepPhoto();
    child->keepPhoto();
    child->goHome();
    // emplace destroys the old Player before it makes the new one, so two games never share the
    // folder.
    child.emplace(save);
    child->launchWithoutGift();  // Shows the window, after the launch's repairs.
    for (const int taken : {2, 3}) EXPECT_THAT(photoIn(taken), testing::StartsWith("photos_1")) << taken;
    // The two new photos filled slots 2 and 3. Slot 4 stays empty, so the launch did not take
    // photos_9_abcdef.png back in spite of its fitting name.
    EXPECT_EQ(photoIn(4), "");
    for (const auto& [name, bytes] : damaged) {
        // Its fault, then what became of it: once, however often the window shows.
        EXPECT_EQ(log.count(name), 2) << name;
        // The damaged files are dropped from the album but stay on the disk byte for byte.
        EXPECT_EQ(FileSystem::read(save.path(name)), bytes) << name;
    }
}

class NonsenseTest : public testing::TestWithParam<const char*> {};

// The nonsense is written before the launch, so every reader of these keys meets it from the
// start. Afterwards a choice of hair and a new photo must still be saved over it.
TEST_P(NonsenseTest, InEverySettingStopsNothing) {
    const ScratchFolder save;
    const LogCapture log;
    Player child(save);
    for (const char* key : {"star",
                            "starsOwed",
                            "days",
                            "lastDay",
                            "photosSum",
                            "photos1",
                            "photos2",
                            "loosePicture",
                            "makeuphair",
                            "makeupdress",
                            "makeupfishtail",
                            "makeupheaddressq",
                            "makeupglass",
                            "makeupshoes",
                            "makeupbracelet",
                            "makeupacc",
                            "dailyBonusGift1",
                            "findAnimal1",
                            "star_P001_hair_003",
                            "P002lastnpcIndex",
                            "isBGMusicMute"}) {
        Settings::instance().setString(key, GetParam());
    }
    child.launch();
    child.enterRoom();
    const std::string hair = child.chooseHair(1);
    child.keepPhoto();
    child.gotoScene(GameNumber::TailDesign);
    child.awaitPlay();

    EXPECT_EQ(savedOutfitKey(MakeItemType::Hair), hair);
    EXPECT_GE(Star::getTotalStar(), 0);
    // The value settings.db makes the photo keys name the save itself, which must not be removed
    // as a broken picture.
    EXPECT_THAT(FileSystem::listFiles(save.path()), testing::IsSupersetOf({testing::Matcher<std::string>("settings.db"),
                                                                           {testing::StartsWith("photos_")}}));
    EXPECT_GT(log.count("for dress, and there is no such item"), 0);
}

// The first two are the ends of a 32-bit int, where adding one to the larger or negating the
// smaller overflows; the third is no number but names a file that exists.
INSTANTIATE_TEST_SUITE_P(Values, NonsenseTest, testing::Values("2147483647", "-2147483648", "settings.db"));

TEST(MishapTest, AHardKillAsTheCalendarOpensCostsNoGift) {
    const ScratchFolder save;
    const ScratchFolder asTheKillLeftIt;
    {
        Player child(save);
        Settings::instance().setInt("days", 2);
        Settings::instance().setString("lastDay", "20000101");
        child.launch();
        ASSERT_TRUE(findFirst<DailyBonus>());
        // Copied while the calendar is open and the Player still lives, so the copy holds just
        // what had reached the disk by then, without anything that an orderly end might add.
        asTheKillLeftIt.write("settings.db", FileSystem::read(save.path("settings.db")));
    }
    Player child(asTheKillLeftIt);
    child.launch();
    child.await("no calendar", [] { return !findFirst<DailyBonus>(); });
    // Two days were counted before, so this launch's gift is the third. The exact number of stars
    // would also betray a gift paid out twice.
    EXPECT_TRUE(GameManager::getInstance()->getDailBonusGiftHaved(3));
    EXPECT_EQ(Star::getTotalStar(), 20);
}

}  // namespace
}  // namespace tavvy::test
