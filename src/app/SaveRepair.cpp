#include "app/SaveRepair.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "config/SaveItemTemplate.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Scalar.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "ui/PictureFiles.h"
#include "ui/dialogs/DailyBonus.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy {
namespace {

struct SavedNumber {
    const char* key;
    long long least;
    long long most;
};

constexpr SavedNumber kSavedNumbers[] = {
    {"star", 0, Star::kMostStars},
    {"starsOwed", 0, Star::kMostOwedStars},
    {"days", 0, DailyBonus::kDayCount},
};

/// The whole number that a text starts with or, `wholly`, that it is, however large, saturated to the range of
/// `long long`; nothing for a text that is no number: "12abc" and "1e30" are none, though they start with one.
std::optional<long long> parseWhole(const std::string& text, bool wholly) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    const bool read = end != text.c_str() && (!wholly || end == text.c_str() + text.size());
    return read ? std::optional(value) : std::nullopt;
}

/// A file longer than any picture can be would never be shown, and would take a slot from the child's next one; nor
/// would one that was refused when it was to be shown.
bool couldBeAPicture(const std::string& name) {
    if (isRefusedPicture(name)) return false;
    const FileReader file(GameManager::getAtlasSavePath() + name);
    if (file.isOpen() && file.getLength() <= Image::kLargestFile) return true;
    logError("The file %s is no picture that the game could show; it stays out of the album", name.c_str());
    if (file.isOpen()) refusePicture(name);
    return false;
}

/// The slots that hold one kind of picture, "<word>1" on, and the files that they name, "<word>_12_kQzWbe.png".
struct Album {
    std::string word;
    int slotCount;
    /// Another row of slots that may hold the same files.
    std::string otherSlots;
    /// The slot that picture `number` is saved into once the slots are full, and the count that it is saved with.
    std::function<std::pair<std::string, int>(int number)> placeInRing;

    std::string slotKey(int slot) const { return word + std::to_string(slot); }

    /// The number in the name of one of its files; 0 for any other file.
    int numberOf(const std::string& name) const {
        const std::string stem = word + "_";
        if (!name.starts_with(stem) || !name.ends_with(".png")) return 0;
        const std::optional<long long> number = parseWhole(name.substr(stem.size()), false);
        return number && *number > 0 && *number < INT32_MAX ? static_cast<int>(*number) : 0;
    }

    bool names(const std::string& name) const {
        const Settings& settings = Settings::instance();
        for (int slot = 1; slot <= slotCount; ++slot) {
            if (fileNameOf(settings.getString(slotKey(slot))) == name) return true;
            if (!otherSlots.empty() && fileNameOf(settings.getString(otherSlots + std::to_string(slot))) == name)
                return true;
        }
        return false;
    }

    /// The key of the first slot that is empty or whose file is gone; "" when all are taken.
    std::string freeSlot() const {
        for (int slot = 1; slot <= slotCount; ++slot) {
            const std::string path = GameManager::savedFilePath(Settings::instance().getString(slotKey(slot)));
            if (path.empty() || !FileSystem::fileExists(path)) return slotKey(slot);
        }
        return {};
    }

    /// Gives the number of files put back.
    int takeBack(const std::vector<std::string>& files) const {
        std::vector<std::pair<int, std::string>> lying;
        for (const std::string& name : files) {
            const int number = numberOf(name);
            if (number > 0 && !names(name) && couldBeAPicture(name)) lying.emplace_back(number, name);
        }
        std::ranges::sort(lying, std::greater{});
        Settings& settings = Settings::instance();
        const std::string countKey = word + "Sum";
        const std::string loose = loosePicture();
        int taken = 0;
        for (const auto& [number, name] : lying) {
            const std::string slot = freeSlot();
            if (!slot.empty()) {
                settings.setString(slot, name);
                settings.setInt(countKey, std::max(settings.getInt(countKey), number));
                claimLoosePicture(name);
                ++taken;
            } else if (name == loose && number > settings.getInt(countKey)) {
                // Written, and on its way into a full album when the game ended: it takes the place that the save
                // would have given it, the newest in the ring, and the picture it replaces goes.
                const auto [place, count] = placeInRing(number);
                fillPictureSlot(place, name, countKey, count);
                ++taken;
            }
        }
        return taken;
    }
};

}  // namespace

void repairSave() {
    keepSavedNumbersInRange();
    takeBackLostPictures();
}

void keepSavedNumbersInRange() {
    Settings& settings = Settings::instance();
    for (const auto& [key, least, most] : kSavedNumbers) {
        if (!settings.contains(key)) continue;
        const std::string text = settings.getString(key);
        const std::optional<long long> value = parseWhole(text, true);
        if (value && *value >= least && *value <= most) continue;
        // A text that is no number becomes the number it reads as, so that it is told of here once, not at every read.
        const long long kept = std::clamp(value.value_or(scalarValue<long long>(text)), least, most);
        if (value) {
            logError("The setting %s was %s, out of its range %lld to %lld; it is now %lld", key, text.c_str(), least,
                     most, kept);
        } else {
            logError("The setting %s was \"%s\", which is no number; it is now %lld", key, text.c_str(), kept);
        }
        settings.setInt(key, static_cast<int>(kept));
    }
    settings.flush();
}

void takeBackLostPictures() {
    const std::vector<std::string> files = FileSystem::listFiles(GameManager::getAtlasSavePath());
    forgetRefusedPicturesBut(files);
    const Album photos{"photos", GameManager::kPhotoSlotCount, "showPhotos",
                       [](int number) { return std::pair(GameManager::nextPhotoKey(number), number); }};
    const int photosTaken = photos.takeBack(files);
    int creationsTaken = 0;
    for (int type = static_cast<int>(DiySaveType::Dreamcatcher); type < static_cast<int>(DiySaveType::Other); ++type) {
        if (const SaveItemTemplate* row = SaveItemTemplate::find(static_cast<DiySaveType>(type))) {
            const auto placeInRing = [row, type](int number) {
                const int counted = ShowStar::creationNumber(static_cast<DiySaveType>(type), number);
                return std::pair(row->ItemWord + std::to_string(ringSlot(counted, row->SlotCount)), counted);
            };
            creationsTaken += Album{row->ItemWord, row->SlotCount, "", placeInRing}.takeBack(files);
        }
    }
    Settings::instance().flush();
    if (photosTaken > 0) logNote("Put %d photos found in the data folder back into the album", photosTaken);
    if (creationsTaken > 0)
        logNote("Put %d saved creations found in the data folder back into their slots", creationsTaken);
}

}  // namespace tavvy
