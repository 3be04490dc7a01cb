#pragma once

namespace tavvy {

/// The interface should hide for a photo, and may come back.
inline constexpr const char* kStartPhotoNotification = "gameStartPhoto";
inline constexpr const char* kEndPhotoNotification = "gameEndPhoto";
/// The home button has started the way back to the hub.
inline constexpr const char* kGoHomeNotification = "gohome";
/// The star show at the end of a game has come up.
inline constexpr const char* kShowCompletedNotification = "showcompleted";

}  // namespace tavvy
