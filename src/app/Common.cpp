/*
 * Turns scene numbers into names and back, and passes advert and sign-in requests on to KXUtils
 * with the host's codes filled in. One table of names serves both directions, and a scene that it
 * lacks goes by a letter and its number. The banner's place isn't kept here but read back from
 * KXUtils, so showing it again without a place leaves it at the edge it last had.
 */
#include "app/Common.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/Stores.h"
#include "config/CommonTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace tavvy {
namespace {

using enum GameNumber;

constexpr float kWideScreenRatio = 1.7977778f;

// The host's codes for the banner.
constexpr char kBannerType = '5';
constexpr int kBannerCentred = -2;
// The vertical place. Here -2 is the bottom, while the same number as the horizontal place above
// means centred.
constexpr int kBannerAtTop = -1;
constexpr int kBannerAtBottom = -2;

constexpr int kEveryCall = 1;

}  // namespace

SoundController Common::sound;

const std::map<GameNumber, std::string_view> Common::s_gameNamesMap = {
    {DressUp, "P001"},
    {TailDesign, "P002"},
    {FanMaking, "P003_Dinette"},
    {FanShow, "P003_Show"},
    {KiteSelect, "P004_selectkite"},
    {KiteDeco, "P004_decokite"},
    {KiteFly, "P004_flykite"},
    {LollyClean, "P005_Clean"},
    {LollyMix, "P005_Mix"},
    {LollyFreeze, "P005_Frozen"},
    {LollyDeco, "P005_Dece"},
    {CandySelect, "P006_selectcandy"},
    {CandyPoke, "P006_pokecandy"},
    {CandyPick, "P006_pickcandy"},
    {CandyDeco, "P006_decocandy"},
    {CandyMachine, "P006_selectmateria"},
    {DonutDough, "P007_Dough"},
    {DonutFry, "P007_Deep"},
    {DonutDeco, "P007_Deck"},
    {SpaSelect, "P008_Select"},
    {SpaStone, "P008_Stone"},
    {SpaFace, "P008_Face"},
    {SpaTool, "P008_Tool"},
    {SpaSunshine, "P008_Sunshine"},
    {LetterWrite, "P009_Letter"},
    {LetterBottle, "P009_Bottle"},
    {LetterDrift, "P009_Drift"},
    {FishingDeco, "P010_diy"},
    {FishingCatch, "P010_catchfish"},
    {CardSelect, "P011_Select"},
    {CardGame, "P011_Game"},
    {AnimalHunt, "P012_Find"},
    {Hub, "P014_Main"},
    {Sale, "P100_Sale"},
};

void Common::loadCommonEffect() {
    sound.preload("Common");
    sound.preload("Home");
}

// Longer side over shorter, so turning the device changes nothing. At 2400 x 1080 the limit is
// about 1942, so it is wide; 1920 x 1080 is not.
bool Common::isWideScreenDevice() {
    const auto [width, height] = Director::instance().getWinSize();
    return std::max(width, height) > std::min(width, height) * kWideScreenRatio;
}

std::string Common::getGameName(GameNumber number) {
    if (const auto named = s_gameNamesMap.find(number); named != s_gameNamesMap.end())
        return std::string(named->second);
    // Number 13 gives "P013".
    return format("P%03d", static_cast<int>(number));
}

GameNumber Common::getGameNumber(const std::string& name) {
    // The table goes first, since several scenes share their digits: "P003_Show" would otherwise
    // come out as plain 3.
    for (const auto& [scene, sceneName] : s_gameNamesMap) {
        if (sceneName == name) return scene;
    }
    int number = 0;
    // Skips the letter, whatever it is, and reads up to the first character that is no digit:
    // "P013" gives 13. With no digits, or a number too large for an int, it stays 0.
    if (!name.empty()) std::from_chars(name.data() + 1, name.data() + name.size(), number);
    return static_cast<GameNumber>(number);
}

void Common::showAds(bool atTop) {
    KXUtils::showAds(CommonTemplate::valueOf("GOOGLE_ADS_ID"), kBannerType, kBannerCentred,
                     atTop ? kBannerAtTop : kBannerAtBottom, 0, 0);
}

void Common::showAds() { showAds(isBannerAtTop()); }

// Any value but the top's code counts as the bottom.
bool Common::isBannerAtTop() { return KXUtils::getAdsLastPosY() == kBannerAtTop; }

Size Common::getAdsSize() { return KXUtils::getAdsSize(kBannerType); }

void Common::showChartBoost(KXChartboostLocation location, bool force, bool ignoreRemoved) {
    KXUtils::showChartboost(kEveryCall, force, ignoreRemoved, location);
}

void Common::showChartBoostOnPlayButton(bool flag) {
    KXUtils::showChartboostOnPlayButton(flag, true, true, kEveryCall);
}

bool Common::IsNewAndroidAdRule() {
    const bool applies = KXUtils::isUseNewAndroidAdRule() && KXUtils::getTavroChannel() != kChannelHuawei;
    logDebug("KXUtils", "%s: Quorel---> Common::IsNewAndroidAdRule %s", __func__, applies ? "true" : "false");
    return applies;
}

void Common::showHuaweiSignInButton() { KXUtils::callaction_void(KX_ACTION_SHOW_SIGN_IN_BUTTON); }

void Common::hideHuaweiSignInButton() { KXUtils::callaction_void(KX_ACTION_HIDE_SIGN_IN_BUTTON); }

}  // namespace tavvy
