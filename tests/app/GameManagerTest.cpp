/*
 * Checks how the game manager keeps photos and progress in the settings and in the data folder. A
 * photo is a pair, a file and a settings entry that names it, and the tests change one or the
 * other to see which slots count as taken and which files get deleted. The last test compares
 * scene names, numbers and groups with each other.
 */
#include <filesystem>

#include "app/AppTest.h"
#include "app/PLoader.h"
#include "engine/io/Settings.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

class GameManagerTest : public EngineTest {
protected:
    void storePhoto(int slot, const std::string& name) {
        // Writes both halves of a photo, because a slot whose file is missing counts as free.
        Settings::instance().setString(GameManager::photoKey(slot), name);
        FileSystem::write(dataDir() + name, "pixels");
    }

    GameManager& manager = *GameManager::getInstance();
};

TEST_F(GameManagerTest, APhotoSlotIsFreeWhenEmptyOrWhenItsFileIsGone) {
    EXPECT_EQ(GameManager::findNoneSavePhotosKey(), "photos1");
    for (int slot = 1; slot <= 8; ++slot) storePhoto(slot, format("%d.png", slot));
    // With the eight slots taken there is no key to give, and the answer is empty.
    EXPECT_EQ(GameManager::findNoneSavePhotosKey(), "");
    // The settings entry for slot 5 stays; losing the file is enough to free the slot.
    FileSystem::remove(dataDir() + "5.png");
    EXPECT_EQ(GameManager::findNoneSavePhotosKey(), "photos5");
}

TEST_F(GameManagerTest, APhotoMovedToAShowSlotReplacesTheOneThere) {
    storePhoto(1, "old.png");
    storePhoto(2, "new.png");
    EXPECT_TRUE(manager.putSavePhotosIntoShowPhotos(1, 4));
    // The first move emptied slot 1, so the second has nothing to move. It must fail without
    // deleting the photo already shown in slot 4.
    EXPECT_FALSE(manager.putSavePhotosIntoShowPhotos(1, 4));
    EXPECT_TRUE(FileSystem::fileExists(dataDir() + "old.png"));

    EXPECT_TRUE(manager.putSavePhotosIntoShowPhotos(2, 4));
    EXPECT_FALSE(FileSystem::fileExists(dataDir() + "old.png"));
    EXPECT_EQ(GameManager::getShowPhotosFileFromIndex(4), "new.png");
    // Moving a photo also clears its save slot, so neither counts as saved any more.
    EXPECT_EQ(manager.getSavePhotosFileNum(), 0);
}

TEST_F(GameManagerTest, ASlotThatNamesAPathReachesNoFileOutsideTheDataFolder) {
    const ScratchFolder elsewhere;
    const std::string victim = elsewhere.write("victim.png", "pixels");
    const std::string outward = std::filesystem::relative(victim, dataDir()).string();
    // The test means something only if the path really leads out of the data folder.
    ASSERT_TRUE(outward.starts_with(".."));
    storePhoto(1, "new.png");
    Settings::instance().setString("showPhotos2", outward);
    // A file with the same last name inside the data folder shows how the path is read: its
    // folders are ignored, so replacing the slot deletes this file and leaves the one outside
    // alone.
    FileSystem::write(dataDir() + "victim.png", "pixels");

    EXPECT_TRUE(manager.putSavePhotosIntoShowPhotos(1, 2));
    EXPECT_TRUE(FileSystem::fileExists(victim));
    EXPECT_FALSE(FileSystem::fileExists(dataDir() + "victim.png"));
    // None of these has a file name at its end, so there is no path to give.
    for (const char* nothing : {"", "..", ".", "folder/"})
        EXPECT_EQ(GameManager::savedFilePath(nothing), "") << nothing;
}

TEST_F(GameManagerTest, ProgressIsOnDiskAtOnceUnderItsAgreedKeys) {
    manager.setAnimalHavedFind(12);
    manager.saveDailBonusGift(3);
    manager.setDiyFileIsNeedPlayParticleWithIndex(DiySaveType::Colouring, 2, true);
    manager.setMakeUpItemKey("hair", "P001_hair_011");

    // A second Settings object reads the file itself, so values that the manager holds only in
    // memory wouldn't be found.
    Settings disk;
    disk.open(dataDir() + "settings.db");
    for (const char* key : {"findAnimal12", "dailyBonusGift3", "P005PlayDiyPartuse2"})
        EXPECT_TRUE(disk.getBool(key)) << key;
    // The key is "makeup" with the item's kind added, and the index comes from the digits at the
    // end: "P001_hair_011" gives 11.
    EXPECT_EQ(GameManager::getDressUpIndexFromKey(disk.getString("makeuphair")), 11);
    EXPECT_TRUE(manager.isAnimalHavedFinded(31));
    EXPECT_FALSE(manager.isAnimalHavedFinded(1));
}

TEST(GameNumbers, NamesAndGroupsAgreeWithTheNumbers) {
    for (const GameNumber number : PLoader::getGameNumbers()) {
        const std::string name = Common::getGameName(number);
        EXPECT_EQ(Common::getGameNumber(name), number);
        // Names without an underscore and scenes of group 0 have no group word to start with, so
        // they are left out.
        if (name.find('_') != std::string::npos && gameGroupOf(number) != 0) {
            EXPECT_TRUE(name.starts_with(gameGroupWord(gameGroupOf(number)))) << name;
        }
    }
    EXPECT_EQ(gameGroupOf(GameNumber::Hub), 0);
    EXPECT_EQ(Common::getGameNumber(""), GameNumber::None);
}

}  // namespace
}  // namespace tavvy::test
