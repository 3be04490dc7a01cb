#pragma once

#include <string>
#include <vector>

#include "framework/Prelude.h"

namespace tavvy {

/// One more than the count stored under the key; 1 if that is nonsense.
int nextPictureNumber(const std::string& countKey);
/// Writes a picture under a name that no earlier one had, as in "photos_3_kQzWbe.png", and gives that; "" on failure.
/// Unless `fillPictureSlot` follows, as it doesn't after a kill, the file goes when the next picture is written.
std::string writePictureFile(const Image& picture, bool dropAlpha, const std::string& word, int number);
/// The slot, from 1, that picture `number` takes in a ring of `slotCount`.
constexpr int ringSlot(int number, int slotCount) { return ((number - 1) % slotCount + slotCount) % slotCount + 1; }
/// Stores a picture's name and the new count in one flush, and only then deletes the file that the slot held.
void fillPictureSlot(const std::string& slotKey, const std::string& fileName, const std::string& countKey, int count);
/// The name of the one picture file that no slot holds, as it was being written or replaced; "" when none is.
std::string loosePicture();
/// Keeps a picture that can't be shown out of the album for good. A slot that names it lets it go, which is logged, and
/// takes the next picture. Its file stays where it is.
void refusePicture(const std::string& fileName, const std::string& slotKey = {});
/// True for a picture that `refusePicture` took out of the album.
bool isRefusedPicture(const std::string& fileName);
/// Forgets the refused pictures whose files are no longer among these.
void forgetRefusedPicturesBut(const std::vector<std::string>& files);
/// When the picture of this name is the one that no slot holds, it is no longer: a slot has taken it back, and the next
/// picture written must not delete it.
void claimLoosePicture(const std::string& fileName);

}  // namespace tavvy
