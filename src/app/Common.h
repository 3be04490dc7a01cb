#pragma once

#include <map>
#include <string>
#include <string_view>

#include "config/GameNumber.h"
#include "engine/core/Geometry.h"
#include "framework/Prelude.h"
#include "sound/TRAudioControllerT.h"

namespace tavvy {

enum class KXChartboostLocation;

// The sounds that several scenes share.
inline constexpr const char* kButtonSound = "Common:button";
inline constexpr const char* kPopupSound = "Common:popup";
inline constexpr const char* kCloseSound = "Common:close";
inline constexpr const char* kCameraSound = "Common:camera";
inline constexpr const char* kSparkleSound = "Common:023";
inline constexpr const char* kSlideInSound = "Common:005";
inline constexpr const char* kStarLandsSound = "Common:008";
inline constexpr const char* kWellDoneSound = "Common:009";
inline constexpr const char* kPickUpSound = "Common:010";
inline constexpr const char* kCelebrationSound = "Common:024";
inline constexpr const char* kPutDownSound = "Common:034";
inline constexpr const char* kCellSound = "Common:036";

/// Small services that many scenes share.
class Common {
public:
    Common() = delete;

    /// Plays every sound of the game.
    static SoundController sound;
    /// Preloads the sound groups that every scene needs.
    static void loadCommonEffect();

    /// Clearly wider than 16:9.
    static bool isWideScreenDevice();

    /// The scenes that have a short name, in the order of their numbers.
    static const std::map<GameNumber, std::string_view> s_gameNamesMap;
    /// "P014_Main" for the hub; "P" and three digits for a scene without a name.
    static std::string getGameName(GameNumber number);
    static GameNumber getGameNumber(const std::string& name);

    static void showAds(bool atTop);
    /// Where the banner last was.
    static void showAds();
    static bool isBannerAtTop();
    static Size getAdsSize();
    static void showChartBoost(KXChartboostLocation location, bool force, bool ignoreRemoved);
    static void showChartBoostOnPlayButton(bool flag);
    static bool IsNewAndroidAdRule();
    static void showHuaweiSignInButton();
    static void hideHuaweiSignInButton();
};

}  // namespace tavvy
