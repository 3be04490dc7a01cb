#pragma once

#include <string>
#include <string_view>

#include "config/DiySaveType.h"
#include "engine/core/RefVector.h"
#include "framework/Prelude.h"

namespace tavvy {

class GameCommand;

/// What outlives the scenes: the commands on their way to the next one, and the player's saved progress.
/// Every operation that saves also flushes.
class GameManager : public Ref {
public:
    static constexpr const char* kFirstLoadingLayout = "game/json/loading_main.json";
    /// The curtain with a guest on it, from the first hub on.
    static constexpr const char* kGuestLoadingLayout = "game/json/loading.json";
    static constexpr int kPhotoSlotCount = 8;

    static GameManager* getInstance();

    /// The game, 1 to 12, that the princess last proposed on the hub; 0 before the first.
    int currentGameIndex = 0;
    int gamesStarted = 0;
    std::string loadingLayoutPath = kFirstLoadingLayout;

    // ---- The command queue ----

    void pushGameCommandIntoGame(GameCommand* command, bool clear, int order);
    /// Sorts and links the queue. Of n > 1 commands, those with an order outside 0 to n - 1 are dropped.
    void sequenceCommand();
    /// Null for an empty queue.
    GameCommand* getFirstCommand() const;
    bool isExistGameCommand() const { return !commands_.empty(); }
    void cleanAllGameCommandFromVector() { commands_.clear(); }

    // ---- Photos. Slots count from 1 and hold file names within `getAtlasSavePath`. ----

    static std::string getAtlasSavePath();
    /// Where the file that a setting names lies: only its own name counts, so that no setting reaches outside the
    /// folder. "" when it names no file.
    static std::string savedFilePath(std::string_view settingValue);
    /// The settings key of a slot: "photos3".
    static std::string photoKey(int slot);
    /// The key of the first slot that is empty or whose file is gone; "" when the album is full.
    static std::string findNoneSavePhotosKey();
    /// The slot that photo `number` is saved into: the first round fills the slots in order, after that a gap comes
    /// before the ring.
    static std::string nextPhotoKey(int number);
    static std::string getSavePhotosFileFromIndex(int slot);
    static std::string getShowPhotosFileFromIndex(int slot);
    int getSavePhotosFileNum() const;
    int getShowPhotosFileNum() const;
    bool exitPhotosWithAlbumicon() const;
    /// Moves a photo to a show slot, deleting the one that was there; false if the photo has no file.
    bool putSavePhotosIntoShowPhotos(int from, int to);

    // ---- Memory ----

    void removeUnusedDataAndTexture();
    static void removeUnusedDataAndTextureNotScreenShot();

    // ---- Outfit, gifts and animals ----

    /// An empty `itemKey` means that nothing is worn.
    void setMakeUpItemKey(const std::string& part, const std::string& itemKey);
    std::string getMakeUpItemKeyFromName(const std::string& part) const;
    /// "P001_dress_013" gives 13.
    static int getDressUpIndexFromKey(const std::string& itemKey);

    void saveDailBonusGift(int day);
    bool getDailBonusGiftHaved(int day) const;
    void setHavedPlayGetGiftAni(int day);
    bool getDailBonusHavedPlayedGetAni(int day) const;

    void setAnimalHavedFind(int animal);
    bool isAnimalHavedFinded(int animal) const;

    // ---- Saved creations ----

    /// "dreamcatcher" for the first kind.
    static std::string wordOf(DiySaveType type);
    void setDiyFileIsNeedPlayParticleWithIndex(DiySaveType type, int index, bool needed);
    bool getDiyFileIsNeedPlayParticleWithIndex(DiySaveType type, int index) const;
    void saveP005ItemWhenChoosed(const std::string& word, const std::string& itemKey);
    std::string getP005SaveItemKey(const std::string& word) const;
    /// Whether the chosen item of this kind is the one at `index`, counted from 0.
    bool findDiyPictureIsUsed(DiySaveType type, int index) const;
    std::string getFileFromUserSavedWithTypeAndIndex(DiySaveType type, int index) const { return {}; }

private:
    GameManager() = default;

    RefVector<GameCommand> commands_;
};

}  // namespace tavvy
