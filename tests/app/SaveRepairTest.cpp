#include "app/SaveRepair.h"

#include <gmock/gmock.h>

#include "app/GameManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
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

}  // namespace
}  // namespace tavvy::test
