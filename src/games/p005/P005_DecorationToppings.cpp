/*
 * Puts toppings on the lollies, lets them be dragged or thrown away, and has them wiggle in turn.
 * A tap comes in by scatterTopping and a drag by dropTopping, and both end in addDeco, which
 * places, stacks and queues the topping and makes it draggable. initImage must run before either,
 * since isOnLolly looks up its picture to judge new spots and later drops alike. The stack of
 * placed toppings is kept by partPicker_, the turns by wiggleQueue_.
 */
#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "framework/platform/KXUtils.h"
#include "games/p005/Kitchen.h"
#include "games/p005/P005_Decoration.h"
#include "ui/AdornLayer.h"
#include "ui/Placing.h"
#include "ui/picker/ScrollDoubleLayer.h"

namespace tavvy {
namespace {

using namespace kitchen;

constexpr const char* kFirstToppingVoice = "P005:010";
constexpr const char* kToppingSound = "P005:034";
constexpr const char* kToppingParticles[] = {"particles/deco001.plist", "particles/deco002.plist",
                                             "particles/deco002.plist"};
constexpr const char* kParticlesName = "psys";
constexpr int kParticlesZ = 200;
constexpr int kThrownZ = 200;

/// Toppings keep to this much of a lolly, so that they don't hang over its edge.
constexpr float kInnerShare = 0.7f;
constexpr int kMaxSpotTries = 200;

bool isWiggling(const Node& topping) { return topping.getActionByTag(P005_Decoration::kWiggleTag); }

// The turns of -20, 40 and -20 degrees sum to zero, so a topping is back at its own angle after
// 0.75 s, however often it wiggles.
ActionPtr wiggle() { return sequence(rotateBy(0.25f, -20), rotateBy(0.35f, 40), rotateBy(0.15f, -20)); }

}  // namespace

// ---- Where toppings may go ----

void P005_Decoration::initImage() {
    // Hiding the sticks and shrinking the lollies to 0.7 keeps the sticks and the lollies' rims
    // out of the picture. The second call sets a scale of 1 and shows every stick, whatever they
    // had before, so the layout has to use those values.
    const auto showForHitTest = [this](bool testing) {
        for (KXSprite* stick : sticks_) stick->setVisible(!testing);
        for (KXSprite* lolly : lollies_) lolly->setScale(testing ? kInnerShare : 1);
    };
    const PlacementGuard placement(*stand_);
    stand_->setPosition(stand_->getContentSize().center());
    showForHitTest(true);
    RenderTexture* picture = paintOffScreen(stand_->getContentSize(), [this] { stand_->visit(); });
    showForHitTest(false);
    // Without a picture isOnLolly is false everywhere: drags are refused, and a tap falls back to
    // the middle of the area.
    if (picture) hitImage_ = picture->newImage();
}

bool P005_Decoration::isOnLolly(Vec2 worldPoint) const {
    return hitImage_ && !PUtils::getPointImageIsTransparent(hitImage_, stand_->convertToNodeSpace(worldPoint));
}

// The spot is tried in the lolly's space and used in the area's; the layout places the area so that the two agree.
Vec2 P005_Decoration::getRandPosition(Node* area) const {
    const Size size = area->getContentSize();
    const Size inner = size * kInnerShare;
    for (int tries = 0; tries < kMaxSpotTries; ++tries) {
        const Vec2 spot = randomPointIn({{}, inner});
        // An area of 100 by 200 gives an inner box of 70 by 140 and a shift of 15 by 30, so the
        // spot 10, 20 is returned as 25, 50.
        if (isOnLolly(area->getParent()->convertToWorldSpace(spot))) return spot + size.center() - inner.center();
    }
    return size.center();
}

// ---- Placing ----

void P005_Decoration::scatterTopping(const ScrollItem& cell) {
    AdornLayer* topping = AdornLayer::create(cell.getItemFilePath(), DragoutType::SpriteAdornment, 1);
    addDeco(PUtils::randomOf(lollies_), topping, true);
}

bool P005_Decoration::dropTopping(AdornLayer* topping, Vec2 worldPoint) {
    if (!topping || !isOnLolly(worldPoint)) return false;
    const Rect dragged = topping->getContentRectInWorld();
    for (KXSprite* lolly : lollies_) {
        // The picture tells that the point is on some lolly but not on which, so the rectangles
        // decide, and the first overlap in list order wins.
        if (lolly->getContentRectInWorld().intersectsRect(dragged)) return addDeco(lolly, topping, false);
    }
    return false;
}

bool P005_Decoration::addDeco(KXSprite* lolly, AdornLayer* topping, bool randomPlace) {
    Node* area = lolly ? lolly->getChildByName("ice_rect") : nullptr;
    if (!area || !topping) return false;
    if (std::exchange(firstToppingPending_, false)) Common::sound.play(kFirstToppingVoice);
    Common::sound.play(kToppingSound);

    AdornLayer* placed = placeInArea(area, topping, randomPlace);
    if (!placed) return false;
    // A topping that the stack doesn't take could not be undone, so it is removed again, and false
    // tells the caller that the lolly got nothing.
    if (!partPicker_->addNodeIntoStack(placed)) {
        placed->removeFromParent();
        return false;
    }
    placed->setScale(topping->getScale());
    // Once thrown away it must leave its lolly, or it would go on sale in mid-flight.
    placed->setGolbalZorderHigh(true);
    addDecoToRunVector(placed);
    makeDraggable(placed);
    const char* particles = PUtils::randomOf(kToppingParticles);
    if (ParticleSystem* burst = KXUtils::playParticle(particles, placed, kParticlesZ)) burst->setName(kParticlesName);
    setProgressStarNum(2, false, true);
    showNextButton();
    return true;
}

AdornLayer* P005_Decoration::placeInArea(Node* area, AdornLayer* topping, bool randomPlace) {
    if (!randomPlace) return static_cast<AdornLayer*>(topping->cloneToNode(area, ++toppingZ_));
    const Vec2 spot = getRandPosition(area);
    logDebug("P005_Decoration", "pos.x:%f,pos.y:%f", spot.x, spot.y);
    area->addChild(topping, ++toppingZ_);
    topping->setPosition(spot);
    return topping;
}

void P005_Decoration::makeDraggable(AdornLayer* topping) {
    topping->noClickMoveEffect();
    topping->setOnTouchAble([this, topping](Node*, KXTouchEvent*) {
        // Counting up from 10 gives the first touch 11 and the next 12, so the topping touched
        // last lies over those touched before.
        PUtils::setKXBaseGlobalZorder(topping, ++touchedZ_);
        return true;
    });
    topping->setOnWillMoveTo([](Node*, KXTouchEvent*) { return true; });
    topping->setOnTouchEnded([this, topping](Node*, KXTouchEvent* event) {
        if (isOnLolly(event->touch->getLocation())) {
            addDecoToRunVector(topping);
        } else {
            eraseDeco(topping);
        }
    });
}

void P005_Decoration::eraseDeco(AdornLayer* topping) {
    if (!topping) topping = static_cast<AdornLayer*>(partPicker_->getStackTopNode());
    if (!topping) return;
    // It leaves the queue first, so that it isn't given a turn while it flies off; the next one
    // waiting can start at once.
    ereaseDecoFromVector(topping);
    topping->removeChildByName(kParticlesName);
    PUtils::setKXBaseGlobalZorder(topping, kThrownZ);
    topping->playBezierAction();
    partPicker_->deleteNodeFromInStack(topping, true);
}

// ---- Taking turns to wiggle ----

void P005_Decoration::addDecoToRunVector(Node* topping) {
    if (topping && !isWiggling(*topping)) {
        // Erasing first keeps a topping from queuing twice and moves it to the back: with A
        // wiggling and B and C waiting, dropping B again gives A, C, B.
        std::erase(wiggleQueue_, topping);
        wiggleQueue_.emplace_back(topping);
    }
    if (wiggleQueue_.empty() || isWiggling(*wiggleQueue_.front())) return;
    Node* next = wiggleQueue_.front();
    // The end of a wiggle takes the topping off the queue and, through ereaseDecoFromVector,
    // starts the next one, until the queue is empty.
    next->runAction(sequence(wiggle(), call([this, next] { ereaseDecoFromVector(next); })), kWiggleTag);
}

void P005_Decoration::ereaseDecoFromVector(Node* topping) {
    std::erase(wiggleQueue_, topping);
    addDecoToRunVector(nullptr);
}

}  // namespace tavvy
