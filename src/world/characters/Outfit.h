#pragma once

#include <string>

namespace tavvy {

/// The parts of the princess's outfit, numbered as the dress-up room's menu is.
enum class MakeItemType { Hair, Dress, Tail, Headdress, Glasses, Shoes, Bracelet, Accessory };

/// Whether the catalogue has this key as something to wear on that part.
bool isOutfitItem(MakeItemType part, const std::string& key);
/// The item key saved for a part; "" when none is, or when what is saved is no such item.
std::string savedOutfitKey(MakeItemType part);
void saveOutfitKey(MakeItemType part, const std::string& key);

}  // namespace tavvy
