#include "config/OutfitTemplates.h"

#include "config/ConfigDataTemplate.h"
#include "engine/core/Log.h"

#include <string_view>

namespace tavvy {
namespace {

constexpr const char* kClothesFolder = "game/03_minigame/p001/clothes/";
constexpr std::size_t kSlotCount = 6;
using SlotNames = std::array<const char*, kSlotCount>;

// A piece is drawn as a row of marks, one for each slot: 'x' where it has a picture. The pieces count from 001.
// clang-format off
constexpr SlotNames kDressSlots = {"ling", "lingr", "lingl", "yi", "qun", "yih"};
constexpr std::string_view kDresses[] = {
    "...x..", "...x..", "x..xx.", "...x..", "...x..",
    "...x..", "...x..", "...x..", "...xx.", "...x.x",
    ".xxx.x", "...x.x", "...x.x",
};

constexpr SlotNames kShoeSlots = {"shoesl", "shoeslh", "shoesls", "shoesr", "shoesrh", "shoesrs"};
constexpr std::string_view kShoes[] = {
    "x..x..", "x..x..", "x.xx.x", "x.xx.x", "x.xx.x",
    "x.xx.x", "xxxxxx", "x.xx..", "x.xx.x", "x.xx.x",
};
// clang-format on

/// The wrist, left or right, of each bracelet picture from 001.
constexpr std::string_view kBraceletWrists = "rrllrrlrll";

/// Fills a table of six-slot pieces; `imageOf(slot, number)` names a picture.
template <class Row, std::size_t N, class ImageOf>
void fillPieces(const char* keyPrefix, const std::string& folder, const SlotNames& slots,
                const std::string_view (&pieces)[N], ImageOf imageOf) {
    if (!ConfigDataTemplate<Row>::beginFill()) return;
    int number = 0;
    for (const std::string_view marks : pieces) {
        Row row{engine::format("%s%03d", keyPrefix, ++number), folder, {}};
        for (std::size_t i = 0; i < kSlotCount; ++i)
            row.Slots[i] = {slots[i], marks[i] == 'x' ? imageOf(slots[i], number) : "none.png"};
        ConfigDataTemplate<Row>::add(row.OutfitKey, row);
    }
}

OutfitSlot wrist(const char* slot, bool worn, int picture) {
    return {slot, worn ? engine::format("%sbracelet/%s/%03d.png", kClothesFolder, slot, picture) : "base/none.png"};
}

}  // namespace

void ClothTemplate::InitData() {
    fillPieces<ClothTemplate>("P001_dress_", kClothesFolder, kDressSlots, kDresses, [](const char* slot, int number) {
        return engine::format("%s/cloth%03d_%s.png", slot, number, slot);
    });
}

const ClothTemplate* ClothTemplate::find(const std::string& key) {
    return ConfigDataTemplate<ClothTemplate>::find(key);
}

void ShoesTemplate::InitData() {
    fillPieces<ShoesTemplate>("P001_shoes_", std::string(kClothesFolder) + "shoes/", kShoeSlots, kShoes,
                              [](const char* slot, int number) { return engine::format("%s/%03d.png", slot, number); });
}

const ShoesTemplate* ShoesTemplate::find(const std::string& key) {
    return ConfigDataTemplate<ShoesTemplate>::find(key);
}

void BraceleTemplate::InitData() {
    using Table = ConfigDataTemplate<BraceleTemplate>;
    if (!Table::beginFill()) return;
    int picture = 0;
    for (const char side : kBraceletWrists) {
        ++picture;
        // The picker's first cell is its cancel cell, so keys run one ahead of pictures.
        const std::string key = engine::format("P001_bracelet_%03d", picture + 1);
        Table::add(key, {key, {wrist("braceletl", side == 'l', picture), wrist("braceletr", side == 'r', picture)}});
    }
}

const BraceleTemplate* BraceleTemplate::find(const std::string& key) {
    return ConfigDataTemplate<BraceleTemplate>::find(key);
}

}  // namespace tavvy
