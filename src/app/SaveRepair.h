#pragma once

namespace tavvy {

/// Mends what a damaged or tampered save would otherwise lose or spoil, once at launch, and logs each change:
/// numbers out of their range, or saved as text, are brought back into it, and photos and saved creations that no slot
/// names go back into free slots (as after a damaged save, even one whose repair a kill cut short).
void repairSave();

/// Clamps each saved number that has a meaning (the star balance, stars owed, calendar days) to its range; one saved as
/// a text that is no number becomes the number that it reads as.
void keepSavedNumbersInRange();
/// Puts the photo and creation files lying in the data folder that no slot names into free slots of their kind,
/// newest first. The one that was being saved as the game ended takes, in a full ring, the slot that its save would
/// have given it, and the picture there goes.
void takeBackLostPictures();

}  // namespace tavvy
