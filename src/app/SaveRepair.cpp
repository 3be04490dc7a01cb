#include "app/SaveRepair.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "ui/dialogs/DailyBonus.h"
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

constexpr const char* kPhotoWord = "photos_";
constexpr const char* kPhotoCountKey = "photosSum";

/// Any whole number, however large, saturated to the range of `long long`; nothing for a text that is no number.
std::optional<long long> parseWhole(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() ? std::optional(value) : std::nullopt;
}

/// The number in "photos_12_kQzWbe.png"; 0 for any other file.
int photoNumber(const std::string& name) {
    if (!name.starts_with(kPhotoWord) || !name.ends_with(".png")) return 0;
    const std::optional<long long> number = parseWhole(name.substr(std::string_view(kPhotoWord).size()));
    return number && *number > 0 && *number < INT32_MAX ? static_cast<int>(*number) : 0;
}

bool isInASlot(const std::string& name) {
    for (int slot = 1; slot <= GameManager::kPhotoSlotCount; ++slot) {
        if (fileNameOf(GameManager::getSavePhotosFileFromIndex(slot)) == name) return true;
    }
    for (int slot = 1; slot <= GameManager::kPhotoSlotCount; ++slot) {
        if (fileNameOf(GameManager::getShowPhotosFileFromIndex(slot)) == name) return true;
    }
    return false;
}

}  // namespace

void repairSave() {
    keepSavedNumbersInRange();
    if (Settings::instance().wasRecovered()) takeBackLostPhotos();
}

void keepSavedNumbersInRange() {
    Settings& settings = Settings::instance();
    for (const auto& [key, least, most] : kSavedNumbers) {
        const std::string text = settings.getString(key);
        const std::optional<long long> value = parseWhole(text);
        if (!value || (*value >= least && *value <= most)) continue;
        const long long kept = std::clamp(*value, least, most);
        logError("The setting %s was %s, out of its range %lld to %lld; it is now %lld", key, text.c_str(), least, most,
                 kept);
        settings.setInt(key, static_cast<int>(kept));
    }
    settings.flush();
}

void takeBackLostPhotos() {
    std::vector<std::pair<int, std::string>> lying;
    for (std::string& name : FileSystem::listFiles(GameManager::getAtlasSavePath())) {
        if (const int number = photoNumber(name); number > 0 && !isInASlot(name))
            lying.emplace_back(number, std::move(name));
    }
    std::ranges::sort(lying, std::greater{});
    Settings& settings = Settings::instance();
    int taken = 0;
    for (const auto& [number, name] : lying) {
        const std::string slot = GameManager::findNoneSavePhotosKey();
        if (slot.empty()) break;
        settings.setString(slot, name);
        settings.setInt(kPhotoCountKey, std::max(settings.getInt(kPhotoCountKey), number));
        ++taken;
    }
    settings.flush();
    if (taken > 0) logError("Put %d photos found in the data folder back into the album", taken);
}

}  // namespace tavvy
