/*
 * Shows the candy wheel and records which kind is picked. Each frame the wheel turns by a slow
 * idle spin, by a speed that a drag builds up and that then runs down, or by both; the touch
 * handlers only set flags and points, and rotateWheel does the turning. A tap on a kind goes
 * through LockHelper, and once the kind is open to the player its number is stored in
 * s_selectedMarType and the next scene is loaded. The user tag on each candy and on its lock
 * holder carries the kind number that links the two.
 */
#include "games/p006/P006_Select.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/LockHelper.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/states/GameState.h"
#include "config/ScrollItemTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// The scene is light enough to do without its preload.
const PLoader loader(P006_Select::kNumber, &P006_Select::createSceneNode, nullptr);

constexpr const char* kLayout = "game/json/p006_menu.json";
constexpr const char* kWheelName = "bg02";
constexpr const char* kRotateKey = "rotate";
constexpr const char* kBeginRotateKey = "beginRotate";
constexpr const char* kInvitation = "P006:007";
constexpr const char* kChosenSound = "P004:016";
constexpr const char* kChosenParticles = "particles/magic.plist";
constexpr const char* kPriceStar = "game/03_minigame/p006/starSmall.png";

/// A touch this close around the wheel's box still turns it.
constexpr float kWheelMargin = 50;
// Gives the finger time to move, so that a drag's direction can be read and a still touch starts
// no spin.
constexpr float kBeginRotateDelay = 0.2f;
/// Degrees a second while no finger turns the wheel.
constexpr float kIdleSpin = 20;
/// The speed runs down from its top to nothing in this many seconds.
constexpr float kCoastSeconds = 1.2f;
/// A kind takes touches this far below its picture too, where its name would be.
constexpr float kItemReachBelow = 180;
constexpr int kSparkleZ = 100;
constexpr Vec2 kPriceLabelPlace{0, -10};
constexpr Vec2 kPriceStarPlace{15, -8};

std::string digitsOf(int kind) { return format("%03d", kind); }
std::string itemKey(int kind) { return "P006_candy_" + digitsOf(kind); }

}  // namespace

std::string P006_Select::kindDigits() { return digitsOf(s_selectedMarType); }

// Without a layout the scene still opens, only empty. Without the wheel sprite, touches on it are
// refused and rotateWheel does nothing.
bool P006_Select::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayout);
    if (!sceneJson_) return true;
    initLockItem();
    RequiredNodes nodes(sceneJson_);
    wheelSprite_ = nodes.get(kWheelName);
    initWheelTouch();
    initKindItems();
    return true;
}

void P006_Select::initGameState() { setGameState(PlayNpcAniState::create()); }

// The turning is scheduled here and not in init, so the wheel stands still until the scene reaches
// this state.
void P006_Select::onGameIntoNormalState() {
    Common::sound.play(kInvitation);
    schedule(kRotateKey, [this](float dt) { rotateWheel(dt); });
}

// ---- The wheel ----

void P006_Select::initWheelTouch() {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::bind_front(&P006_Select::onWheelTouchBegan, this);
    listener->onTouchMoved = std::bind_front(&P006_Select::onWheelTouchMoved, this);
    // A cancelled touch ends like a lifted one, or the wheel would wait for a finger that has gone.
    listener->onTouchEnded = listener->onTouchCancelled = std::bind_front(&P006_Select::onWheelTouchEnded, this);
    EventDispatcher::instance().addListener(listener, this);
}

// The box grows by 50 on each side: a wheel 400 wide takes touches over 500. Returning false
// leaves the touch to others and gives this listener no moves or end for it.
bool P006_Select::onWheelTouchBegan(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    if (!wheelSprite_ || !PUtils::isOneCollideWithOne(location, wheelSprite_, -kWheelMargin, -kWheelMargin,
                                                      2 * kWheelMargin, 2 * kWheelMargin)) {
        return false;
    }
    touchBeganPoint_ = touchMovePoint_ = location;
    touchXList_.clear();
    touchXList_.push_back(location.x);
    // Lets this touch start a spin of its own. isTouching_ holds back the idle spin, but speed
    // left from an earlier drag still runs down under the finger.
    isRotating_ = false;
    isTouching_ = true;
    // Drops a start still pending from an earlier touch, so the delay is counted from this one.
    unschedule(kBeginRotateKey);
    scheduleOnce(
        kBeginRotateKey, [this](float) { beginRotate(0); }, kBeginRotateDelay);
    return true;
}

void P006_Select::onWheelTouchMoved(Touch* touch, Event*) {
    touchMovePoint_ = touch->getLocation();
    touchXList_.push_back(touchMovePoint_.x);
    // Tries again when the first delay ran out before the finger had moved. Once beginRotate has
    // set isRotating_ no more are scheduled, so a touch that stays down starts one spin.
    if (!isRotating_ && !isScheduled(kBeginRotateKey)) {
        scheduleOnce(
            kBeginRotateKey, [this](float) { beginRotate(0); }, kBeginRotateDelay);
    }
}

// Cuts the speeding up short, and the wheel coasts from the speed it has. A start still pending is
// left alone, so a flick shorter than 0.2 seconds spins the wheel after the finger has gone.
void P006_Select::onWheelTouchEnded(Touch*, Event*) {
    isTouching_ = false;
    isAccelerating_ = false;
}

// A tap leaves both points equal and starts nothing. Dragging right turns one way and left the
// other; a purely vertical drag keeps the last direction.
void P006_Select::beginRotate(float) {
    if (touchMovePoint_ == touchBeganPoint_) return;
    const float across = touchMovePoint_.x - touchBeganPoint_.x;
    if (across > 0) isReverse_ = false;
    if (across < 0) isReverse_ = true;
    isAccelerating_ = true;
    isRotating_ = true;
}

void P006_Select::rotateWheel(float dt) {
    if (!wheelSprite_) return;
    const float direction = isReverse_ ? -1.0f : 1.0f;
    // The idle spin is scaled by dt, about 0.33 degrees in a frame of 1/60 second. With the finger
    // up it adds to a coasting speed, so the wheel slides back into it without a jump.
    if (!isAccelerating_ && !isTouching_)
        wheelSprite_->setRotation(wheelSprite_->getRotation() + direction * kIdleSpin * dt);
    wheelSprite_->setRotation(wheelSprite_->getRotation() + rotateRigid(dt));
}

// rotateAccel_ is both the top speed and the gain per second, so 5 is reached after about one
// second. The wheel then coasts by itself, even under a finger, losing 5 / 1.2 = 4.17 a second.
// Let go at 2.5, it stops after about 0.6 seconds.
float P006_Select::rotateRigid(float dt, Node*) {
    if (isAccelerating_) {
        if (rotateSpeed_ < rotateAccel_) {
            rotateSpeed_ += rotateAccel_ * dt;
        } else {
            rotateSpeed_ = rotateAccel_;
            isAccelerating_ = false;
        }
    } else if (rotateSpeed_ > 0) {
        // The frame that overshoots still turns by what it gives; the next one finds the wheel stopped.
        rotateSpeed_ -= dt * rotateAccel_ / kCoastSeconds;
    } else {
        rotateSpeed_ = 0;
    }
    return isReverse_ ? -rotateSpeed_ : rotateSpeed_;
}

bool P006_Select::isAddorReduce(bool above) const {
    if (touchXList_.empty()) return false;
    const int middle = static_cast<int>(touchXList_[touchXList_.size() / 2]);
    const int first = static_cast<int>(touchXList_.front());
    const int last = static_cast<int>(touchXList_.back());
    return above ? middle >= first && middle >= last : middle <= first && middle <= last;
}

// ---- The kinds and their locks ----

void P006_Select::initKindItems() {
    // The layout sets the number of candies: the loop ends at the first missing name, "001", "002"
    // and so on, and a gap would cut off those after it.
    for (int kind = 1;; ++kind) {
        KXSprite* item = sceneJson_->getSubSprite(digitsOf(kind));
        if (!item) break;
        item->setUserTag(static_cast<float>(kind));
        item->noClickMoveEffect();
        // The touch is not kept from the wheel, so a drag may begin on a candy.
        item->setTouchSwallowsTouches(false);
        const Size size = item->getContentSize();
        // For a picture 100 by 120, the rect runs from -180 to 120 in height, 300 in all.
        item->setCustomizeTouchRect({0, -kItemReachBelow, size.width, size.height + kItemReachBelow});
        item->setOnClick(std::bind_front(&P006_Select::onClickKind, this));
    }
}

void P006_Select::initLockItem() {
    for (int kind = 1; kind <= kKindCount; ++kind) {
        const std::string holder = "lock" + std::to_string(kind);
        initLockItemFromLockHelper(holder.c_str(), itemKey(kind).c_str(), kind);
    }
}

void P006_Select::initLockItemFromLockHelper(const char* holderName, const char* key, int kind) {
    RequiredNodes nodes(sceneJson_);
    KXSprite* holder = nodes.get(holderName);
    // onClickUnLockedItem is handed only the holder and reads the kind from this tag.
    if (holder) holder->setUserTag(static_cast<float>(kind));
    initLockOnScrollLayer(holder, key);
}

void P006_Select::initLockOnScrollLayer(KXBase* holder, const std::string& key) {
    if (!holder) return;
    const LockStatus status = LockHelper::getItemLockStatusFromScrollItem(key);
    LockHelper::clearLockStatus(holder);
    const ScrollItemTemplate* row = ScrollItemTemplate::find(key);
    // A key with no row in the table has no price to show, so it counts as available.
    if (status == LockStatus::Available || !row) {
        holder->setUserString(LockHelper::kAvailableMark);
        return;
    }
    holder->setUserString(LockHelper::kPriceMark);
    LockHelper::addPriceSpriteAndLabel(holder, row->StarPrice, 1, kPriceLabelPlace, kPriceStar, kPriceStarPlace);
}

void P006_Select::onClickKind(Node* item, KXTouchEvent* event) {
    const int kind = static_cast<int>(KXBase::convertToKXBase(item)->getUserTag());
    RequiredNodes nodes(sceneJson_);
    Node* holder = nodes.get<Node>("lock" + std::to_string(kind));
    if (!holder) return;
    // A true result means the choice can be made now. Otherwise the same method, passed as the
    // callback, is left to the lock to run.
    if (LockHelper::getInstance()->onLockItemClick(holder, event, itemKey(kind), true,
                                                   std::bind_front(&P006_Select::onClickUnLockedItem, this))) {
        onClickUnLockedItem(holder, event);
    }
}

void P006_Select::onClickUnLockedItem(Node* holder, KXTouchEvent*) {
    const int kind = static_cast<int>(KXBase::convertToKXBase(holder)->getUserTag());
    RequiredNodes nodes(sceneJson_);
    KXSprite* item = nodes.get(digitsOf(kind));
    if (!item) return;
    Common::sound.play(kChosenSound);
    // Must be stored before the scene changes, as later steps read the kind from here.
    s_selectedMarType = kind;
    KXUtils::playParticle(kChosenParticles, item, kSparkleZ, true, false,
                          item->convertToNodeSpace(item->getPositionWorld()));
    PUtils::playNodeWaveEffect(item->getParent(), 1, call([this] {
                                   setEnabled(false, true);
                                   Loading::gotoScene(GameNumber::CandyMachine);
                               }));
}

}  // namespace tavvy
