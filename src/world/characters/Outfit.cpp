/*
 * Ties each outfit part to its name in the settings and its key prefix in the catalogue, so that a
 * saved key is handed on only if it names a usable item.
 */
#include "world/characters/Outfit.h"

#include "app/GameManager.h"
#include "config/ScrollItemTemplate.h"
#include "engine/core/Log.h"

namespace tavvy {
namespace {

struct OutfitPart {
    /// Names the part in the settings.
    const char* word;
    // The closing underscore matters: without it, the dress prefix would also match
    // P001_dresstail_001.
    const char* keyPrefix;
};

// The enum's value is the index here, so the rows must stay in the order of MakeItemType.
const OutfitPart& describe(MakeItemType part) {
    static constexpr OutfitPart kParts[] = {
        {"hair", "P001_hair_"},          {"dress", "P001_dress_"},
        {"fishtail", "P001_dresstail_"}, {"headdressq", "P001_headdress_"},
        {"glass", "P001_glass_"},        {"shoes", "P001_shoes_"},
        {"bracelet", "P001_bracelet_"},  {"acc", "P001_acc_"},
    };
    return kParts[static_cast<int>(part)];
}

}  // namespace

bool isOutfitItem(MakeItemType part, const std::string& key) {
    const ScrollItemTemplate* row = key.starts_with(describe(part).keyPrefix) ? ScrollItemTemplate::find(key) : nullptr;
    return row && !row->CalcelItem;
}

std::string savedOutfitKey(MakeItemType part) {
    std::string key = GameManager::getInstance()->getMakeUpItemKeyFromName(describe(part).word);
    // An empty key means nothing is saved, and passes without a log line.
    if (key.empty() || isOutfitItem(part, key)) return key;
    logError("The saved outfit has \"%s\" for %s, and there is no such item", key.c_str(), describe(part).word);
    return "";
}

void saveOutfitKey(MakeItemType part, const std::string& key) {
    GameManager::getInstance()->setMakeUpItemKey(describe(part).word, key);
}

}  // namespace tavvy
