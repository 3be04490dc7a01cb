#pragma once

#include <array>
#include <string>

namespace tavvy {

/// A slot of the princess's skeleton and its picture. A piece names the slots it leaves blank too, and so clears them.
struct OutfitSlot {
    std::string SlotName;
    std::string SlotImage;
};

/// A dress, by its catalogue key. The images are relative to `ImageFolder`.
struct ClothTemplate {
    std::string OutfitKey;
    std::string ImageFolder;
    std::array<OutfitSlot, 6> Slots;

    static void InitData();
    static const ClothTemplate* find(const std::string& key);
};

/// A pair of shoes, by its catalogue key. The images are relative to `ImageFolder`.
struct ShoesTemplate {
    std::string OutfitKey;
    std::string ImageFolder;
    std::array<OutfitSlot, 6> Slots;

    static void InitData();
    static const ShoesTemplate* find(const std::string& key);
};

/// A bracelet, by its catalogue key: the left wrist, then the right. The images are whole paths.
struct BraceleTemplate {
    std::string OutfitKey;
    std::array<OutfitSlot, 2> Slots;

    static void InitData();
    static const BraceleTemplate* find(const std::string& key);
};

}  // namespace tavvy
