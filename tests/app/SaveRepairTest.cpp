#include "app/SaveRepair.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "app/GameManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

using SaveRepairTest = EngineTest;

TEST_F(SaveRepairTest, NumbersOutOfTheirRangeOrSavedAsTextAreBroughtBackAndLoggedOnce) {
    struct Case {
        const char* key;
        const char* stored;
        int kept;
    };
    const Case cases[] = {
        {"star", "2147483647", 2147483647},
        {"star", "99999999999", 2147483647},
        {"star", "-5", 0},
        {"star", "108", 108},
        {"star", "lots", 0},
        {"star", "12abc", 12},  // A tail makes it no number, though it starts with one.
        {"star", "1e30", 1},
        {"starsOwed", "2147483647", 30},
        {"starsOwed", "-1", 0},
        {"days", "-3", 0},
        {"days", "12", 7},
        {"days", "", 0},
    };
    Settings& settings = Settings::instance();
    for (const auto& [key, stored, kept] : cases) {
        const LogCapture log;
        settings.setString(key, stored);
        keepSavedNumbersInRange();
        EXPECT_EQ(settings.getString(key), std::to_string(kept)) << key << " " << stored;
        for (int read = 1; read <= 2; ++read) EXPECT_EQ(settings.getInt(key), kept) << key << " " << stored;
        // The repair says what it changed, and the reads after it find nothing more to tell.
        EXPECT_EQ(log.count(std::string("The setting ") + key), std::to_string(kept) != stored) << key << " " << stored;
    }
    settings.remove("days");
    keepSavedNumbersInRange();
    EXPECT_FALSE(settings.contains("days"));  // A number never saved is left to its default.
}

TEST_F(SaveRepairTest, PicturesThatNoSlotNamesGoBackIntoTheirSlotsNewestFirstAndAreNoLongerLoose) {
    for (const char* name : {"photos_3_aaaaaa.png", "photos_9_bbbbbb.png", "photos_5_cccccc.png", "kite_4_dddddd.png",
                             "photos_x.png", "dream_2_eeeeee.png"}) {
        FileSystem::write(dataDir() + name, "pixels");
    }
    Settings& settings = Settings::instance();
    settings.setString(GameManager::photoKey(1), "photos_5_cccccc.png");
    for (int slot = 4; slot <= GameManager::kPhotoSlotCount; ++slot) {
        settings.setString(GameManager::photoKey(slot), "photos_5_cccccc.png");
    }
    settings.setInt("photosSum", 5);
    // The last picture being saved when the game was killed; the next one would delete it.
    settings.setString("loosePicture", "photos_9_bbbbbb.png");
    const LogCapture log;
    takeBackLostPictures();
    EXPECT_EQ(GameManager::getSavePhotosFileFromIndex(2), "photos_9_bbbbbb.png");
    EXPECT_EQ(GameManager::getSavePhotosFileFromIndex(3), "photos_3_aaaaaa.png");
    EXPECT_EQ(settings.getInt("photosSum"), 9);
    EXPECT_EQ(log.count("Put 2 photos"), 1);
    EXPECT_EQ(settings.getString("loosePicture"), "");
    EXPECT_EQ(settings.getString("dream1"), "dream_2_eeeeee.png");
    EXPECT_EQ(settings.getInt("dreamSum"), 2);

    takeBackLostPictures();  // All are in the album now.
    EXPECT_EQ(log.count("photos found in the data folder"), 1);
}

TEST_F(SaveRepairTest, APictureWrittenAsTheGameEndedTakesItsPlaceInAFullRing) {
    struct Case {
        const char* word;
        int slotCount;
        /// The picture that was being written, by its number, or one already replaced.
        int loose;
        /// The creation in use, which the ring spares.
        const char* inUse;
        const char* slotTaken;
        int count;
    };
    const Case cases[] = {
        {"photos", GameManager::kPhotoSlotCount, 9, "", "photos1", 9},
        {"dream", 6, 7, "", "dream1", 7},
        {"dream", 6, 7, "dream_002", "dream2", 8},  // The save skips the slot in use, so the repair does too.
        {"photos", GameManager::kPhotoSlotCount, 0, "", "", 8},  // The replaced one, on its way out, stays out.
    };
    Settings& settings = Settings::instance();
    for (const auto& [word, slotCount, loose, inUse, slotTaken, count] : cases) {
        const std::string what = std::string(word) + " " + std::to_string(loose) + " " + inUse;
        const auto fileOf = [stem = std::string(word)](int number) {
            return stem + "_" + std::to_string(number) + "_abcdef.png";
        };
        for (const std::string& name : FileSystem::listFiles(dataDir())) {
            if (name.ends_with(".png")) FileSystem::remove(dataDir() + name);
        }
        for (int slot = 1; slot <= slotCount; ++slot) {
            settings.setString(word + std::to_string(slot), fileOf(slot));
            FileSystem::write(dataDir() + fileOf(slot), "pixels");
        }
        settings.setInt(std::string(word) + "Sum", slotCount);
        settings.setString("P005Savedreamcatcher", inUse);
        const std::string picture = loose > 0 ? fileOf(loose) : "photos_0_zzzzzz.png";
        FileSystem::write(dataDir() + picture, "pixels");
        settings.setString("loosePicture", picture);

        takeBackLostPictures();
        EXPECT_EQ(settings.getInt(std::string(word) + "Sum"), count) << what;
        EXPECT_TRUE(FileSystem::fileExists(dataDir() + picture)) << what;
        for (int slot = 1; slot <= slotCount; ++slot) {
            const std::string key = word + std::to_string(slot);
            const bool taken = key == slotTaken;
            EXPECT_EQ(settings.getString(key), taken ? picture : fileOf(slot)) << what << " " << key;
            // The picture that it replaced goes, as after a finished save.
            EXPECT_EQ(FileSystem::fileExists(dataDir() + fileOf(slot)), !taken) << what << " " << key;
        }
    }
}

TEST_F(SaveRepairTest, AFileLongerThanAnyPictureTakesNoSlotAndStaysWhereItIs) {
    const std::string huge = dataDir() + "photos_7_ffffff.png";
    FileSystem::write(huge, "\x89PNG");
    std::filesystem::resize_file(huge, Image::kLargestFile + 1);  // A hole: nothing is written to the disk.
    FileSystem::write(dataDir() + "photos_6_gggggg.png", "pixels");
    const LogCapture log;
    takeBackLostPictures();
    EXPECT_EQ(GameManager::getSavePhotosFileFromIndex(1), "photos_6_gggggg.png");
    EXPECT_EQ(Settings::instance().getInt("photosSum"), 6);
    EXPECT_EQ(log.count("photos_7_ffffff.png is no picture"), 1);
    EXPECT_EQ(std::filesystem::file_size(huge), Image::kLargestFile + 1);
    takeBackLostPictures();  // As at the next launch: it was told of once.
    EXPECT_EQ(log.count("photos_7_ffffff.png"), 1);
    EXPECT_EQ(GameManager::findNoneSavePhotosKey(), GameManager::photoKey(2));
}

}  // namespace
}  // namespace tavvy::test
