/*
 * Moves the interface out of the way of the ad banner and slides a backdrop in behind it. The
 * banner's visibility is polled, and the layers move only when it differs from the state
 * remembered in adBannerShown_.
 */
#include "app/Common.h"
#include "app/PBase.h"
#include "app/Stores.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/LayerColor.h"

namespace tavvy {
namespace {

constexpr int kBackdropZ = 8000;
constexpr Color4B kBackdropColor{110, 110, 110, 125};
/// How far outside the window the backdrop waits.
constexpr float kParkingGap = 5;
/// Between the banner and the interface.
constexpr float kClearance = 10;
constexpr float kPollSeconds = 0.2f;

}  // namespace

void PBase::initAdsBanner() {
    // A second call would otherwise start a second poll.
    if (adBannerBackdrop_) return;
    const float height = Common::getAdsSize().height;
    // Even an unseen backdrop is created, because refreshAdBanner does nothing without one.
    const bool unseen = isFromStore(kStoreOppo) || Common::isWideScreenDevice();
    adBannerBackdrop_ = LayerColor::create(unseen ? Color4B() : kBackdropColor, winSize_.width, height);
    adBannerBackdrop_->setIgnoreAnchorPointForPosition(false);
    adBannerBackdrop_->setAnchorPoint({0, 1});
    adBannerBackdrop_->setPosition(0, visibleRect_.getMaxY() + height + kParkingGap);
    addChild(adBannerBackdrop_, kBackdropZ);

    refreshAdBanner(0);
    runActionRepeatForever(kPollSeconds, [this] { refreshAdBanner(kPollSeconds); });
}

void PBase::refreshAdBanner(float seconds) {
    if (!adBannerBackdrop_ || KXUtils::isAdsReallyVisible() == adBannerShown_) return;
    adBannerShown_ = !adBannerShown_;

    const bool atTop = Common::isBannerAtTop();
    const float height = adBannerBackdrop_->getContentSize().height;
    const Vec2 shown{0, atTop ? visibleRect_.getMaxY() : visibleRect_.getMinY() + height};
    const Vec2 inward{0, atTop ? -1 : 1};
    // Positions are of the backdrop's top edge. At the bottom, with height 90 and a window
    // starting at 0, shown is 90 and parked is -5, just out of sight.
    const Vec2 parked = shown - inward * (height + kParkingGap);
    KXLayer* interface = atTop ? topUiLayer_ : bottomUiLayer_;

    adBannerBackdrop_->stopAllActions();
    interface->stopAllActions();
    if (adBannerShown_) {
        adBannerBackdrop_->setPosition(parked);
        adBannerBackdrop_->runAction(moveTo(seconds, shown));
        // Counted from the saved position, not the present one, so an interrupted slide can't add
        // up.
        interface->runAction(moveTo(seconds, interface->getSavedPosition() + inward * (height + kClearance)));
    } else {
        adBannerBackdrop_->runAction(moveTo(seconds, parked));
        interface->restoreSavedPosition(seconds);
    }
}

void PBase::showGameAds() {
    if (gameGroupOf(getGameNumber()) != gameGroupOf(GameNumber::CandySelect)) Common::showAds(false);
}

}  // namespace tavvy
