/*
 * Turns requests for banners, interstitials, the offerwall, more-games buttons and rating prompts
 * into short texts and sends them over the action bridge, where yes/no questions are answered by
 * comparing the host's reply text. Positions and sizes are converted from design points to frame
 * pixels on the way out, and the banner size is converted back on the way in. A few process-wide
 * variables hold the off switch, the interstitial counter and two remembered host answers; they
 * last until they are reset together.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

using namespace bridge;

namespace {

// In bytes. The cut falls at the end of the text, so the offsets and then the unit id are what an
// overlong text loses.
constexpr size_t kMaxBannerTextLength = 255;
constexpr int kPlayButtonThrottleMs = 3000;
constexpr const char* kFirstPlayKey = "isFirstPlay";

// Stops only what goes through `sendUnlessDisabled`, and the readiness question; hiding, the
// offerwall and more games still reach the host.
bool s_adsDisabled = false;
int s_adsLastPosY = -1;
// One count for all locations: a start-up call and a resume call both advance it.
int s_callsSinceInterstitial = 0;
std::string s_storeName;
std::string s_channel;

void sendUnlessDisabled(PlatformAction action, const std::string& text = {}) {
    if (!s_adsDisabled) KXUtils::callaction_void(action, text);
}

/// "x,y" in frame pixels. A negative coordinate is a placement code, and passes unchanged.
std::string placement(int x, int y, KXAlignment alignment) {
    // Zero is an ordinary coordinate and is converted; -2 arrives at the host as -2.
    return format("%d,%d", x < 0 ? x : KXUtils::design2RuntimeX(x, alignment),
                  y < 0 ? y : KXUtils::design2RuntimeY(y, alignment));
}

// An empty answer is not remembered, so a question asked before there is a host is asked again
// next time.
const std::string& askUntilKnown(std::string& cache, PlatformAction question) {
    if (cache.empty()) cache = KXUtils::callaction_retstr(question);
    return cache;
}

}  // namespace

void KXUtils::showAds(const std::string& unitId, char type, int x, int y, int width, int height, KXAlignment alignment,
                      Vec2 offset) {
    // Recorded in design points, and even when ads are disabled and nothing is sent.
    s_adsLastPosY = y;
    const std::string text =
        format("%c,%s,%d,%d,%s,%d,%d", type, placement(x, y, alignment).c_str(),
               width > 0 ? design2RuntimeW(width) : width, height > 0 ? design2RuntimeH(height) : height,
               unitId.c_str(), design2RuntimeW(std::trunc(offset.x)), design2RuntimeH(std::trunc(offset.y)));
    sendUnlessDisabled(KX_ACTION_SHOW_ADS, text.substr(0, kMaxBannerTextLength));
}

void KXUtils::hideAds() { callaction_void(KX_ACTION_HIDE_ADS); }

int KXUtils::getAdsLastPosY() { return s_adsLastPosY; }

bool KXUtils::isAdsVisible() { return callaction_retstr(KX_ACTION_IS_ADS_VISIBLE) == kYes; }

bool KXUtils::isAdsReallyVisible() { return callaction_retstr(KX_ACTION_IS_ADS_REALLY_VISIBLE) == kYes; }

Size KXUtils::getAdsSize(char type) {
    float width = 0;
    float height = 0;
    // A reply without a comma leaves both values at 0, so the size comes out empty instead of
    // undefined.
    parsePositionString(callaction_retstr(KX_ACTION_GET_ADS_SIZE, std::string(1, type)), width, height);
    return {runtime2DesignW(std::trunc(width)), runtime2DesignH(std::trunc(height))};
}

void KXUtils::prepareAdsFullScreen(const std::string& text) {
    sendUnlessDisabled(KX_ACTION_PREPARE_FULL_SCREEN_ADS, text);
}

void KXUtils::showAdsFullScreen() { sendUnlessDisabled(KX_ACTION_SHOW_FULL_SCREEN_ADS); }

void KXUtils::setAdsDisabled(bool disabled) { s_adsDisabled = disabled; }

bool KXUtils::isAdsDisabled() { return s_adsDisabled; }

void KXUtils::showChartboost(KXChartboostLocation location) {
    sendUnlessDisabled(KX_ACTION_SHOW_INTERSTITIAL, std::to_string(static_cast<int>(location)));
}

void KXUtils::showChartboost(int n, bool force, bool secondForce, KXChartboostLocation location) {
    // With n = 3 the first two calls return here and the third shows. A forced call shows at once
    // and also starts the count anew.
    if (++s_callsSinceInterstitial != n && !force && !secondForce) return;
    showChartboost(location);
    s_callsSinceInterstitial = 0;
}

void KXUtils::showChartboostOnAppStartup(bool skip, bool force, bool secondForce, int n) {
    // A start-up that is skipped, or that belongs to the first run, does not advance the
    // interstitial count.
    if (!isFirstRunAfterInstall() && !skip) showChartboost(n, force, secondForce, KXChartboostLocation::Startup);
}

void KXUtils::showChartboostOnAppResume(bool force, bool secondForce, int n) {
    showChartboost(n, force, secondForce, KXChartboostLocation::Resume);
}

void KXUtils::showChartboostOnPlayButton(bool, bool force, bool secondForce, int n) {
    // Comes first, so that a quick second press neither counts towards `n` nor follows the spared
    // first play with an interstitial.
    if (!canClick("playClick", kPlayButtonThrottleMs)) return;
    Settings& settings = Settings::instance();
    if (settings.getBool(kFirstPlayKey, true)) {
        settings.setBool(kFirstPlayKey, false);
        settings.flush();
    } else {
        showChartboost(n, force, secondForce, KXChartboostLocation::Startup);
    }
}

bool KXUtils::isInterstitialReady(KXChartboostLocation) {
    // The host is not asked while ads are disabled. This question is answered with "1", not with
    // "Y" as for banners.
    return !s_adsDisabled && callaction_retstr(KX_ACTION_IS_INTERSTITIAL_READY) == flag(true);
}

void KXUtils::setChartboostParentControlEnabled() { callaction_void(KX_ACTION_INTERSTITIAL_PARENT_CONTROL); }

void KXUtils::showTavroCrossInterstitial() { callaction_void(KX_ACTION_SHOW_CROSS_INTERSTITIAL); }

bool KXUtils::isOfferwallReady() { return callaction_retstr(KX_ACTION_IS_OFFERWALL_READY) == flag(true); }

void KXUtils::showOfferwall() { callaction_void(KX_ACTION_SHOW_OFFERWALL); }

void KXUtils::checkOfferwallRewardOnStartup() { callaction_void(KX_ACTION_CHECK_OFFERWALL_REWARD); }

void KXUtils::showMoreGameButton(int x, int y, int width, int height, const std::string& appId, const std::string& link,
                                 KXAlignment alignment, char type) {
    const std::string shape = format("%d,%d,%c", design2RuntimeW(width), design2RuntimeH(height), type);
    // The first two pieces already contain commas, so the host gets x, y, width, height, type, app
    // id and link.
    callaction_void(KX_ACTION_SHOW_MORE_GAME_BUTTON, join(kComma, {placement(x, y, alignment), shape, appId, link}));
}

void KXUtils::hideMoreGameButton() { callaction_void(KX_ACTION_HIDE_MORE_GAME_BUTTON); }

void KXUtils::setMoreGameFolder(const std::string& folder) { callaction_void(KX_ACTION_SET_MORE_GAME_FOLDER, folder); }

void KXUtils::showMoreGameDialog(const std::string& appId, const std::string& link) {
    callaction_void(KX_ACTION_SHOW_MORE_GAME_DIALOG, join(kComma, {appId, link}));
}

void KXUtils::setMoreGameDialogClickCallbackEnabled(bool enabled) {
    callaction_void(KX_ACTION_MORE_GAME_CLICK_CALLBACK, flag(enabled));
}

void KXUtils::setMoreGameEventCallbackEnabled() { callaction_void(KX_ACTION_MORE_GAME_EVENT_CALLBACK); }

// Anything but "0" counts as enabled, including the empty answer given when there is no host.
bool KXUtils::isMoreGameEnabled() { return callaction_retstr(KX_ACTION_IS_MORE_GAME_ENABLED) != flag(false); }

void KXUtils::updateMoreGameData(const std::string& data, bool flag, const std::string& appId) {
    // Only a notice: the data is sent all the same. Showing it ends the pending action callback.
    if (appId.empty() || appId == "debug_appid") showMessage("ERROR", "please set APPID");
    // The parameter hides the function of the same name, hence the qualified call.
    callaction_void(KX_ACTION_UPDATE_MORE_GAME_DATA, join(kComma, {data, bridge::flag(flag), appId}));
}

void KXUtils::callRating(bool prompt, const std::string& lead, const std::string& message, const std::string& storeLink,
                         bool flag) {
    callaction_void(prompt ? KX_ACTION_PROMPT_RATING : KX_ACTION_CHECK_RATING,
                    join(kComma, {lead, message, storeLink, bridge::flag(flag)}));
}

void KXUtils::checkRatingOnStartup(const std::string& lead, const std::string& message, const std::string& storeLink,
                                   bool flag) {
    callRating(false, lead, message, storeLink, flag);
}

void KXUtils::firstTimeRating(const std::string& lead, const std::string& message, const std::string& storeLink) {
    callRating(false, lead, message, storeLink, false);
}

void KXUtils::promptForRating(const std::string& lead, const std::string& message, const std::string& storeLink,
                              bool flag) {
    callRating(true, lead, message, storeLink, flag);
    umengEvent0("initiativeRate");
}

void KXUtils::setRateClickCallbackEnabled(bool enabled) {
    callaction_void(KX_ACTION_RATE_CLICK_CALLBACK, flag(enabled));
}

std::string KXUtils::getPlatformStoreName() { return askUntilKnown(s_storeName, KX_ACTION_GET_STORE_NAME); }

std::string KXUtils::getTavroChannel() { return askUntilKnown(s_channel, KX_ACTION_GET_CHANNEL); }

// Restores the initial values for a new launch in the same process; a variable added to this state
// needs its line here too.
void KXUtils::resetAds() {
    s_adsDisabled = false;
    s_adsLastPosY = -1;
    s_callsSinceInterstitial = 0;
    s_storeName.clear();
    s_channel.clear();
}

}  // namespace tavvy
