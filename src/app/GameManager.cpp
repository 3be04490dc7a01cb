/*
 * Keeps a queue of commands and stores the player's progress as entries in Settings. Commands are
 * pushed in whatever order suits the caller, then `sequenceCommand` sorts and links them, and only
 * after that does `getFirstCommand` give the start of the chain. Progress entries are found by a
 * key made of a fixed text plus a slot, day, animal or part. Photos need two things to agree, a
 * setting that holds a file name and the file itself in the writable folder, so the photo methods
 * go through `savedFilePath` and `photoExists`.
 */
#include "app/GameManager.h"

#include <algorithm>
#include <charconv>

#include "app/commands/GameCommand.h"
#include "config/AnimalTemplate.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "framework/platform/KXUtils.h"
#include "ui/PictureFiles.h"

namespace tavvy {
namespace {

// These texts are the names under which progress is stored, with a number or word appended: show
// slot 3 is "showPhotos3". Changing one makes what players have already saved under it
// unreachable.
constexpr const char* kShowPhotoKey = "showPhotos";
constexpr const char* kOutfitKey = "makeup";
constexpr const char* kGiftKey = "dailyBonusGift";
constexpr const char* kGiftShownKey = "playGetGiftAni";
constexpr const char* kAnimalKey = "findAnimal";
constexpr const char* kCreationParticleKey = "P005PlayDiyPar";
constexpr const char* kChosenCreationKey = "P005Save";

constexpr int kCountedPhotoSlots = 6;

std::string numbered(const std::string& key, int number) { return key + std::to_string(number); }

bool savedFlag(const std::string& key) { return Settings::instance().getBool(key); }

std::string savedText(const std::string& key) { return Settings::instance().getString(key); }

void saveFlag(const std::string& key, bool value = true) {
    Settings::instance().setBool(key, value);
    Settings::instance().flush();
}

void saveText(const std::string& key, const std::string& value) {
    Settings::instance().setString(key, value);
    Settings::instance().flush();
}

// An empty or unusable name gives an empty path, which counts as no photo without asking the file
// system.
bool photoExists(const std::string& name) {
    const std::string path = GameManager::savedFilePath(name);
    return !path.empty() && FileSystem::fileExists(path);
}

// A slot counts as soon as its setting holds a name; whether the file still exists is not looked
// at here.
int countFilledSlots(std::string (*fileOfSlot)(int)) {
    int count = 0;
    for (int slot = 1; slot <= kCountedPhotoSlots; ++slot) count += !fileOfSlot(slot).empty();
    return count;
}

}  // namespace

// Made on the first call and never deleted, so the order of destruction at exit cannot leave a
// caller with a dead instance.
GameManager* GameManager::getInstance() {
    static auto* instance = new GameManager;
    return instance;
}

void GameManager::pushGameCommandIntoGame(GameCommand* command, bool clear, int order) {
    if (!command) return;
    // The queue may hold the last reference to this very command, so it is held here before
    // `clear` empties the queue.
    const RefPtr<GameCommand> held = command;
    if (clear) commands_.clear();
    command->setCommandOrder(order);
    commands_.push_back(held);
}

// Orders 2, 0 and 5 among three commands: 5 is not below 3 and is dropped, then 0 is linked to 2.
// Equal orders keep the order in which they were pushed. A single command is left as it is,
// whatever its order.
void GameManager::sequenceCommand() {
    const int count = static_cast<int>(commands_.size());
    if (count < 2) return;
    const auto orderOf = [](const RefPtr<GameCommand>& command) { return command->getCommandOrder(); };
    // `count` is the size before anything is dropped, so the permitted range does not shrink while
    // commands are erased.
    std::erase_if(commands_, [&](const auto& command) { return orderOf(command) < 0 || orderOf(command) >= count; });
    std::ranges::stable_sort(commands_, {}, orderOf);
    for (size_t i = 1; i < commands_.size(); ++i) commands_[i - 1]->setNextCommand(commands_[i]);
}

GameCommand* GameManager::getFirstCommand() const { return commands_.empty() ? nullptr : commands_.front().get(); }

std::string GameManager::getAtlasSavePath() { return FileSystem::getWritablePath(); }

std::string GameManager::savedFilePath(std::string_view settingValue) {
    const std::string name = fileNameOf(settingValue);
    // "." and ".." name folders, so they are treated like an empty name.
    return name.empty() || name == "." || name == ".." ? std::string() : getAtlasSavePath() + name;
}

std::string GameManager::photoKey(int slot) { return numbered("photos", slot); }

std::string GameManager::findNoneSavePhotosKey() {
    for (int slot = 1; slot <= kPhotoSlotCount; ++slot) {
        if (!photoExists(getSavePhotosFileFromIndex(slot))) return photoKey(slot);
    }
    return {};
}

// Photo 3 goes to "photos3" without a look at what is there. Photo 9 takes the first gap if there
// is one, say "photos5", and otherwise the slot that `ringSlot` gives.
std::string GameManager::nextPhotoKey(int number) {
    const std::string gap = number > kPhotoSlotCount ? findNoneSavePhotosKey() : "";
    return gap.empty() ? photoKey(ringSlot(number, kPhotoSlotCount)) : gap;
}

std::string GameManager::getSavePhotosFileFromIndex(int slot) { return savedText(photoKey(slot)); }

std::string GameManager::getShowPhotosFileFromIndex(int slot) { return savedText(numbered(kShowPhotoKey, slot)); }

int GameManager::getSavePhotosFileNum() const { return countFilledSlots(getSavePhotosFileFromIndex); }

int GameManager::getShowPhotosFileNum() const { return countFilledSlots(getShowPhotosFileFromIndex); }

bool GameManager::exitPhotosWithAlbumicon() const { return getSavePhotosFileNum() + getShowPhotosFileNum() > 0; }

// Only the file name changes slots; the file stays where it is.
bool GameManager::putSavePhotosIntoShowPhotos(int from, int to) {
    const std::string photo = getSavePhotosFileFromIndex(from);
    if (!photoExists(photo)) return false;
    if (const std::string old = getShowPhotosFileFromIndex(to); photoExists(old)) {
        FileSystem::remove(savedFilePath(old));
    }
    // The show slot is written before the album slot is cleared, so a stop between the two leaves
    // the photo listed twice rather than lost.
    saveText(numbered(kShowPhotoKey, to), photo);
    saveText(photoKey(from), "");
    return true;
}

void GameManager::removeUnusedDataAndTexture() {
    KXUtils::releaseLastScreenShot();
    removeUnusedDataAndTextureNotScreenShot();
}

void GameManager::removeUnusedDataAndTextureNotScreenShot() {
    // Skeletons and frames hold textures, so they go first.
    KXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    Director::instance().getTextureCache().removeUnusedTextures();
}

void GameManager::setMakeUpItemKey(const std::string& part, const std::string& itemKey) {
    saveText(kOutfitKey + part, itemKey);
    removeUnusedDataAndTexture();
}

std::string GameManager::getMakeUpItemKeyFromName(const std::string& part) const {
    return savedText(kOutfitKey + part);
}

// Reads at most three characters after the last underscore and stops at the first that is no
// digit. Without an underscore, `npos + 1` wraps to 0 and the reading starts at the front of the
// key. Text without leading digits, or an empty key, gives 0.
int GameManager::getDressUpIndexFromKey(const std::string& itemKey) {
    constexpr size_t kDigits = 3;
    const std::string digits = itemKey.substr(itemKey.rfind('_') + 1, kDigits);
    int index = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return index;
}

void GameManager::saveDailBonusGift(int day) { saveFlag(numbered(kGiftKey, day)); }

bool GameManager::getDailBonusGiftHaved(int day) const { return savedFlag(numbered(kGiftKey, day)); }

// Kept apart from the gift's own flag, so a gift can be owned while its animation has yet to be
// shown.
void GameManager::setHavedPlayGetGiftAni(int day) { saveFlag(numbered(kGiftShownKey, day)); }

bool GameManager::getDailBonusHavedPlayedGetAni(int day) const { return savedFlag(numbered(kGiftShownKey, day)); }

void GameManager::setAnimalHavedFind(int animal) { saveFlag(numbered(kAnimalKey, animal)); }

// The house cat and the house rabbit count as found from the start, with nothing saved for them.
bool GameManager::isAnimalHavedFinded(int animal) const {
    return animal == AnimalTemplate::kHouseCat || animal == AnimalTemplate::kHouseRabbit ||
           savedFlag(numbered(kAnimalKey, animal));
}

// The words are part of settings keys, so their spelling and order must stay. Values of the type
// count from 1; a value of 0 wraps to a huge index, fails the range check and gives "".
std::string GameManager::wordOf(DiySaveType type) {
    constexpr const char* kWords[] = {"dreamcatcher", "snowman", "bottle", "garland", "tuse", "cakepop", "other"};
    const size_t index = static_cast<size_t>(type) - 1;
    return index < std::size(kWords) ? kWords[index] : "";
}

void GameManager::setDiyFileIsNeedPlayParticleWithIndex(DiySaveType type, int index, bool needed) {
    saveFlag(numbered(kCreationParticleKey + wordOf(type), index), needed);
}

bool GameManager::getDiyFileIsNeedPlayParticleWithIndex(DiySaveType type, int index) const {
    return savedFlag(numbered(kCreationParticleKey + wordOf(type), index));
}

void GameManager::saveP005ItemWhenChoosed(const std::string& word, const std::string& itemKey) {
    saveText(kChosenCreationKey + word, itemKey);
}

std::string GameManager::getP005SaveItemKey(const std::string& word) const {
    return savedText(kChosenCreationKey + word);
}

bool GameManager::findDiyPictureIsUsed(DiySaveType type, int index) const {
    const std::string itemKey = getP005SaveItemKey(wordOf(type));
    // Item keys count from 1 and `index` from 0, so a key ending in "_003" matches index 2.
    return !itemKey.empty() && getDressUpIndexFromKey(itemKey) == index + 1;
}

}  // namespace tavvy
