#pragma once

namespace tavvy {

/// Mends what a damaged or tampered save would otherwise lose or spoil, once at launch, and logs each change:
/// numbers out of their range are brought back into it, and after a damaged save photos that no slot names any
/// more go back into the album.
void repairSave();

/// Clamps each saved number that has a meaning (the star balance, stars owed, calendar days) to its range.
void keepSavedNumbersInRange();
/// Puts the photo files lying in the data folder that no slot names into empty slots, newest first.
void takeBackLostPhotos();

}  // namespace tavvy
