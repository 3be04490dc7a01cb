/*
 * Puts decorations on the blades and lets the child move them afterwards. A tap leaves the choice
 * of blade to the fan, while a drag goes through findBladeAt and stickOnBlade; both end in
 * welcomeDecoration, which adds the decoration to the picker's stack and makes it draggable.
 * Dragging it again leads to redropDecoration, which sticks it on a blade or takes it off the
 * stack. The size of that stack decides when Next and the last star appear.
 */
#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXActions.h"
#include "games/p003/P003_Dinette.h"
#include "ui/AdornLayer.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

constexpr const char* kStickSound = "P003:012";

/// The ends of a blade that take no decoration.
constexpr float kBareFoot = 80;
constexpr float kBareTip = 90;
/// Only the left half of this rib's blade takes a decoration straight from the picker.
constexpr int kHalfOpenRib = 7;

constexpr float kTurnSeconds = 0.15f;
constexpr float kCenterSeconds = 0.1f;
constexpr int kTouchPriority = -1000;
constexpr float kLiftedGlobalZ = 9999;

constexpr int kDecorationsForNext = 3;
constexpr int kDecorationsForStar = 5;
constexpr ProgressStar kDecorationStars = 3;

// Changes the parent without a visible jump, provided that stickOnBlade has already turned the
// decoration in line with the blade.
void moveOntoBlade(AdornLayer& decoration, Node& blade) {
    // Holds a reference while the decoration has no parent; removing it could otherwise destroy
    // it.
    const RefPtr<AdornLayer> held = &decoration;
    // Has to be read before the removal, while the old parent still defines where the decoration
    // is.
    const Vec2 position = decoration.getPositionInNode(&blade);
    decoration.getAdornSprite()->restoreSavedGlobalZOrder();
    decoration.removeFromParent(false);
    decoration.setRotation(0);
    decoration.setPosition(position);
    // One more than the number of children, to put the newest decoration above the earlier ones.
    blade.addChild(&decoration, static_cast<int>(blade.getChildren().size()) + 1);
}

// Needs the blade as parent already, since half its width is the target x; the height stays.
// Touches are off during the slide so that a drag can't compete with it.
void slideToCenterLine(AdornLayer& decoration) {
    const Vec2 onLine{decoration.getParent()->getContentSize().width / 2, decoration.getPositionY()};
    decoration.runAction(sequence(KXActionSetEnabled::create(false, true), moveTo(kCenterSeconds, onLine),
                                  KXActionSetEnabled::create(true, true)));
}

}  // namespace

void P003_Dinette::onClickDecorScrollItem(ScrollItem& cell) {
    if (AdornLayer* decoration = fan_->randomPutDecorIntoBlade(&cell)) welcomeDecoration(*decoration);
}

bool P003_Dinette::onDecorMovingCollision(ScrollItem& cell) {
    const std::optional<int> rib = findBladeAt(cell.getMovingSprite()->getWorldPosition(), true);
    if (rib) cell.setUserTag(static_cast<float>(*rib));
    return rib.has_value();
}

void P003_Dinette::onDecorCollisionEnded(ScrollItem& cell) {
    auto* decoration = static_cast<AdornLayer*>(takeDragObject(cell));
    stickOnBlade(*decoration, targetRibOf(cell), [this, decoration] { welcomeDecoration(*decoration); });
}

// Finds the blade with a visible pixel under the point. Empty if there is none, or while the fan
// isn't ready.
std::optional<int> P003_Dinette::findBladeAt(Vec2 point, bool fromPicker) const {
    if (!fan_->isReady()) return std::nullopt;
    // Where blades overlap, the higher rib number wins.
    for (int rib = DinetteLayer::kLastRib; rib >= DinetteLayer::kFirstRib; --rib) {
        Node* blade = fan_->getBladeFromIndex(rib);
        const Vec2 onRib = fan_->getBoneFromIndex(rib)->convertToNodeSpace(point);
        if (fromPicker && rib == kHalfOpenRib && onRib.x > blade->getPositionX()) continue;
        // Measured along the rib: with a blade 500 high, only heights between 80 and 410 are
        // accepted.
        if (onRib.y <= kBareFoot || onRib.y >= blade->getContentSize().height - kBareTip) continue;
        // A transparent pixel doesn't end the search, so a lower rib's blade can still take the
        // point.
        if (!PUtils::getPointImageIsTransparent(fan_->getBladeImageFromIndex(rib), blade->convertToNodeSpace(point))) {
            return rib;
        }
    }
    return std::nullopt;
}

void P003_Dinette::stickOnBlade(AdornLayer& decoration, int rib, std::function<void()> done) {
    const auto attach = [this, &decoration, rib, done = std::move(done)] {
        moveOntoBlade(decoration, *fan_->getBladeFromIndex(rib));
        done();
        // Comes after `done`, which enables touches; the slide then switches them off until it
        // ends.
        if (rib == DinetteLayer::kLastRib) slideToCenterLine(decoration);
    };
    // The tilt is the decoration's rotation as seen from the blade. Unrotated over a blade at 30
    // degrees, it reads -30 and is turned to 30, which looks the same as rotation 0 once the blade
    // is its parent.
    const float tilt = decoration.getRotationInNode(fan_->getBladeFromIndex(rib));
    decoration.runAction(sequence(rotateTo(kTurnSeconds, -tilt), call(attach)));
}

void P003_Dinette::welcomeDecoration(AdornLayer& decoration) {
    // Stacked before initBladeDecorEvent, which reads the count: the third decoration is the one
    // that shows Next.
    picker_->addNodeIntoStack(&decoration);
    initBladeDecorEvent(decoration);
    PUtils::playParticleForThreeFile("deco003.plist", "deco004.plist", "deco005.plist", sceneJson_,
                                     decoration.getPositionInNode(sceneJson_));
}

// Runs after the first landing and again after each move to a blade. It leaves the stack alone, so
// a moved decoration isn't counted twice.
void P003_Dinette::initBladeDecorEvent(AdornLayer& decoration) {
    Common::sound.play(kStickSound);
    decoration.setMoveAble(true);
    decoration.saveCurrentProperties();
    decoration.setEnabled(true, true);
    decoration.noClickMoveEffect();
    decoration.setGolbalZorderHigh(true);
    decoration.setTouchPriority(kTouchPriority);
    decoration.setTouchSwallowsTouches(true);
    decoration.setOnTouchAble([this, &decoration](Node*, KXTouchEvent*) {
        // Refuses a drag while the fan folds, and while the decoration is still turning onto a
        // blade.
        if (!fan_->isReady() || !decoration.isMoveAble()) return false;
        decoration.getAdornSprite()->setGlobalZOrder(kLiftedGlobalZ);
        return true;
    });
    decoration.setOnTouchEnded([this, &decoration](Node*, KXTouchEvent*) { redropDecoration(decoration); });

    const int count = picker_->getPutIntoStackNodeNumber();
    if (count >= kDecorationsForNext) showNextButton();
    if (count >= kDecorationsForStar) setProgressStarNum(kDecorationStars);
}

void P003_Dinette::redropDecoration(AdornLayer& decoration) {
    // Blocks a new drag during the turn; initBladeDecorEvent allows it again after landing.
    decoration.setMoveAble(false);
    // False lifts the limit on the half-open rib, so a decoration already on the fan may go to
    // either half of it.
    if (const std::optional<int> rib = findBladeAt(decoration.getPositionWorld(), false)) {
        stickOnBlade(decoration, *rib, [this, &decoration] { initBladeDecorEvent(decoration); });
    } else {
        picker_->deleteNodeFromInStack(&decoration, true);
    }
}

}  // namespace tavvy
