#pragma once

#include <string>

namespace tavvy {

/// A name that no earlier picture had, as in "photos_3_kQzWbe.png".
std::string newPictureFileName(const std::string& word, int number);
/// The slot, from 1, that picture `number` takes in a ring of `slotCount`.
constexpr int ringSlot(int number, int slotCount) { return ((number - 1) % slotCount + slotCount) % slotCount + 1; }
/// Stores a picture's name and the new count in one flush, and only then deletes the file that the slot held.
void fillPictureSlot(const std::string& slotKey, const std::string& fileName, const std::string& countKey, int count);

}  // namespace tavvy
