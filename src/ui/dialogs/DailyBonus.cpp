/*
 * Gives out a calendar of gifts, at most one per date, and shows the dialog that hands over
 * today's. showItIfNeed counts the day and records the gift before the dialog exists. Once the
 * dialog is on screen the calendar pops in day by day, then a timer takes today's gift, which
 * flies either to the star counter or to the princess. Stars are kept as a debt that is paid when
 * they land, when the dialog closes or when it leaves the scene.
 */
#include "ui/dialogs/DailyBonus.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/io/Scalar.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"
#include "ui/stars/Star.h"
#include "world/characters/PrincessModel.h"

namespace tavvy {
namespace {

constexpr const char* kDaysKey = "days";
constexpr const char* kLastDayKey = "lastDay";

/// Either stars, or an outfit item that flies to `height` above the princess's feet.
struct Gift {
    // Above zero marks a gift of stars, and the other fields are then unused.
    int stars = 0;
    const char* itemKey = nullptr;
    void (PrincessModel::*wear)(const std::string&, bool) = nullptr;
    float height = 0;
};

constexpr int kTailDay = 2;
constexpr int kDressDay = 7;
// Entry 0 is day 1. Days 3 and 5 give stars, the others an outfit item.
constexpr Gift kGifts[DailyBonus::kDayCount] = {
    {0, "P001_headdress_009", &PrincessModel::onHeaddressChanged, 380},
    {0, "P001_dresstail_005", &PrincessModel::onFishTailChanged, 160},
    {20},
    {0, "P001_glass_009", &PrincessModel::onGlassChaned, 300},
    {30},
    {0, "P001_hair_011", &PrincessModel::onHairChanged, 380},
    {0, "P001_dress_013", &PrincessModel::onDressChanged, 180},
};

// Does no range check: day must run from 1 to kDayCount, so 0 from checkDays has to be turned away
// first.
const Gift& giftOf(int day) { return kGifts[day - 1]; }

ModelBase::Names reactionsOn(int day) {
    if (day == kTailDay) return {"aniMermaidsmile", "aniMermaidkiss", "aniMermasalute"};
    if (day == kDressDay) return {"aniClick1", "aniSmile", "aniWow"};
    return {"aniSmile", "aniNod", "aniSalute"};
}

// A tail is painted into the atlas that all princesses share, so the one who tries it on needs an atlas of her own.
void forgetPrincessData() {
    const std::string skeleton = PrincessModel::kSkeleton;
    // The atlas pages are keyed by the skeleton's name followed by nothing, 2, 3 or 4.
    for (const char* page : {"", "2", "3", "4"}) {
        Director::instance().getTextureCache().removeTextureForKey(skeleton + page + ".png");
    }
    KXSkeletonDataCache::getInstance()->removeSkeletonData(skeleton + ".json");
}

ActionPtr bounceTo(float seconds, float scale) { return easeBounceOut(scaleTo(seconds, scale)); }

}  // namespace

bool DailyBonus::showItIfNeed(Node* parent, int z) {
    // Lives until the function returns, so it spans both the day counters and the gift record.
    const Settings::Transaction dayAndGift;
    const int day = checkDays();
    if (day == 0) return false;
    GameManager::getInstance()->saveDailBonusGift(day);
    // Noted before the dialog is made, so the stars are owed however the dialog ends.
    if (giftOf(day).stars > 0) Star::setOwedStars(giftOf(day).stars);

    DailyBonus* dialog = create(day);
    // Without a dialog no stars can fly, so the debt is paid at once. The day stays used up,
    // though the function returns false.
    dialog ? dialog->popUp(parent, z) : Star::payOwedStars();
    return dialog != nullptr;
}

// Returns the day whose gift is due, or 0 for none. It also stores the new day, so a second call
// on the same date returns 0.
int DailyBonus::checkDays() {
    Settings& settings = Settings::instance();
    const std::string last = settings.getString(kLastDayKey);
    const std::string today = KXUtils::getSystemYMD();
    const int counted = std::max(settings.getInt(kDaysKey, 1), 0);
    if (counted >= kDayCount) return 0;
    // Dates are compared as numbers, so a clock set back earns nothing either.
    if (!last.empty() && scalarValue<long long>(last) >= scalarValue<long long>(today)) return 0;

    // An empty last date means a first run and gives day 1 whatever the counter says. After that
    // the count goes up by one per rewarded date: 3 becomes 4 even if dates were missed in
    // between.
    const int day = last.empty() ? 1 : counted + 1;
    settings.setInt(kDaysKey, day);
    settings.setString(kLastDayKey, today);
    settings.flush();
    return day;
}

int DailyBonus::getDays() { return Settings::instance().getInt(kDaysKey); }

DailyBonus* DailyBonus::create(int day) { return engine::create<DailyBonus>(day); }

bool DailyBonus::init(int day) {
    day_ = day;
    // The order matters: the layout must be loaded before it can be checked, and later methods use
    // the day and gift sprites without testing for null.
    if (day < 1 || day > kDayCount || !TipDialog::init("game/json/dailybonus.json") || !hasWholeCalendar())
        return false;
    setContentSize(VisibleRect::getWinsize());
    centerAt(*this, VisibleRect::center());
    listenToWholeWindow(*this, true);
    setOnClick([](Node*, KXTouchEvent*) {});
    setNodeColorAndUsedAble();
    initTavro();
    return true;
}

// Day 4 is the node day004, and its gift is day004_gift.
KXSprite* DailyBonus::daySprite(int day) const { return getLayerJson()->getSubSprite(format("day%03d", day)); }

KXSprite* DailyBonus::giftSprite(int day) const { return getLayerJson()->getSubSprite(format("day%03d_gift", day)); }

bool DailyBonus::hasWholeCalendar() const {
    bool whole = getLayerJson()->getSubNode("tavvy");
    for (int day = 1; day <= kDayCount; ++day) whole = whole && daySprite(day) && giftSprite(day);
    if (!whole) logError("the gift calendar's layout lacks a node");
    return whole;
}

void DailyBonus::setNodeColorAndUsedAble() {
    const auto light = [](KXSprite* sprite) { sprite->loadSpriteTextureRemoveSuffix("_", true); };
    for (int day = 1; day <= kDayCount; ++day) {
        // Nearly invisible at first; showInitAction grows the sprites to full size.
        daySprite(day)->setScale(0.01f);
        giftSprite(day)->setScale(0.01f);
        if (day == day_) light(daySprite(day));
        // Gifts already received stay lit, while among the day sprites only today's is lit.
        if (day == day_ || GameManager::getInstance()->getDailBonusGiftHaved(day)) light(giftSprite(day));
    }
}

void DailyBonus::initTavro() {
    // Must come before the princess is created, or she would be built from the cached atlas.
    if (day_ == kTailDay || day_ == kDressDay) forgetPrincessData();
    princess_ = PrincessModel::create(true);
    princess_->setStandbyAnimation(PrincessModel::standingAnimations());
    princess_->startPlayStandByAnimationSchedule(ModelBase::kStandbySeconds);
    getLayerJson()->replaceSubNode("tavvy", princess_, true);
}

void DailyBonus::onEnterTransitionDidFinish() {
    TipDialog::onEnterTransitionDidFinish();
    Common::sound.play(kCelebrationSound);
    showInitAction();
}

void DailyBonus::showInitAction() {
    for (int day = 1; day <= kDayCount; ++day) {
        // Builds a new sequence on each call, because the day and its gift each need an action of
        // their own. Day 7 waits 1.4 seconds and is done after about 1.67.
        const auto popIn = [day] { return sequence(delay(day * 0.2f), bounceTo(0.2f, 1.3f), bounceTo(0.07f, 1)); };
        daySprite(day)->runAction(popIn());
        giftSprite(day)->runAction(sequence(popIn(), call([this, day] { playInitActionEnded(day); })));
    }
}

void DailyBonus::playInitActionEnded(int day) {
    // Each day's gift reports here, but the last one to pop in starts the show for today's gift.
    if (day != kDayCount) return;
    KXSprite* gift = giftSprite(day_);
    // Today's gift goes above today's day sprite, which is raised by 50, and both go above the
    // princess.
    gift->setLocalZOrder(princess_->getLocalZOrder() + 100);
    gift->runAction(sequence(bounceTo(0.15f, 1.6f), bounceTo(0.15f, 1.3f)));

    KXSprite* today = daySprite(day_);
    const auto sparkle = [today](const char* file) {
        return call([today, file] { PUtils::playParticle(file, today->getParent(), today->getPosition()); });
    };
    today->setLocalZOrder(princess_->getLocalZOrder() + 50);
    today->runAction(
        sequence(bounceTo(0.15f, 1.6f), sparkle("unlock.plist"), bounceTo(0.15f, 1.3f), sparkle("unlockend.plist")));
    // The gift's two bounces take 0.3 seconds, so they are over before the gift flies off.
    scheduleOnce(&DailyBonus::onPlayGiftAniTimer, 0.5f);
}

void DailyBonus::onPlayGiftAniTimer() { onClickDaySprite(daySprite(day_)); }

void DailyBonus::onClickDaySprite(KXSprite* sprite) {
    // The flag lets the gift be taken once, and closing the dialog sets it too, so a timer still
    // pending then starts no flight.
    if (giftTaken_ || !sprite->isEnabled()) return;
    sprite->setEnabled(false, true);
    giftTaken_ = true;
    if (giftOf(day_).stars > 0) {
        flyStarsToTheCounter();
    } else {
        flyOutfitToThePrincess();
    }
    sprite->runAction(easeBackIn(scaleTo(0.4f, 1)));
}

void DailyBonus::flyStarsToTheCounter() {
    auto* scene = dynamic_cast<PBase*>(getParent());
    Star* counter = scene ? scene->getSceneStar() : nullptr;
    KXSprite* gift = giftSprite(day_);
    // moveTo works in the space of the gift's parent, so the target is converted. Without a star
    // counter the gift heads for the top of the window.
    const Vec2 target = gift->getParent()->convertToNodeSpace(counter ? counter->getIconPoint() : VisibleRect::top());
    const auto land = [counter] {
        Common::sound.play(kStarLandsSound);
        Star::payOwedStars();
        if (counter) counter->playParticle();
    };
    const auto leave = [this, scene] {
        if (scene && scene->getSceneJson()) scene->getSceneJson()->setEnabled(true, true);
        closeAsIfByNo();
    };
    // The stars are paid on landing after 0.5 seconds, and the dialog is asked to close 0.3
    // seconds later, once the gift has faded.
    gift->runAction(sequence(moveTo(0.5f, target), call(land), fadeOut(0.3f), call(leave), hideNode(), removeSelf()));
}

void DailyBonus::flyOutfitToThePrincess() {
    // She puts the item on after one second, and the dialog closes 3.5 seconds later, leaving time
    // for her reaction.
    giftSprite(day_)->runAction(sequence(moveTo(0.5f, princess_->getPosition() + Vec2{0, giftOf(day_).height}),
                                         fadeOut(0.5f), call([this] { setPrinceCloth(); }), delay(3.5f),
                                         call([this] { closeAsIfByNo(); })));
}

// She only tries the gift on: the saved outfit stays as it is.
void DailyBonus::setPrinceCloth() {
    const Gift& gift = giftOf(day_);
    // On the dress day she returns to standing animations before the dress goes on; on the tail
    // day the mermaid animations follow once the tail is on.
    if (day_ == kDressDay) {
        princess_->setStandbyAnimation(PrincessModel::standingAnimations());
        princess_->setEnforcePlayFishAni(false);
        princess_->setPlayNameWithChannel1(PrincessModel::kIdleAnimation);
    }
    (princess_->*gift.wear)(gift.itemKey, false);
    if (day_ == kTailDay) {
        princess_->setStandbyAnimation(PrincessModel::mermaidAnimations());
        princess_->setPlayNameWithChannel1(PrincessModel::kMermaidIdleAnimation);
    }
    princess_->playAnimation(princess_->getRandomAnimalName(reactionsOn(day_)), false);
    if (day_ == kTailDay) princess_->setEnforcePlayFishAni(false);
    PUtils::playParticle("dailytavvy.plist", princess_->getParent(), princess_->getPosition() + Vec2{0, 150});
}

// Both flights end here, so they close the dialog by the same path as its "no" sprite.
void DailyBonus::closeAsIfByNo() { onClickClose(getLayerJson()->getSubSprite("no"), nullptr); }

void DailyBonus::doEventClosed() {
    giftTaken_ = true;
    Star::payOwedStars();
    TipDialog::doEventClosed();
}

void DailyBonus::onExit() {
    // Covers leaving the scene without closing the dialog first, for instance while the stars are
    // still in flight.
    Star::payOwedStars();
    TipDialog::onExit();
}

}  // namespace tavvy
