/*
 * Takes five donuts through glazing and decorating in one scene. While glazing, a click or a drop
 * from the picker swaps a donut's skeleton for a glazed one, and the tags on the skeletons tell
 * which are done. When none is left, the next button takes an off-screen picture of the layer and
 * brings in a second picker. That picture then decides where most decorations may lie, so it has
 * to be taken before the first of them is added. The last press clears the touch handlers in the
 * layer and passes it to the next scene in a command.
 */
#include "games/p007/P007_Deck.h"

#include <limits>

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/RequiredNodes.h"
#include "app/commands/CarryingCommands.h"
#include "engine/actions/Actions.h"
#include "engine/render/RenderTexture.h"
#include "framework/platform/KXUtils.h"
#include "ui/AdornLayer.h"
#include "ui/Placing.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

using namespace donuts;

const PLoader loader = PLoader::of<P007_Deck>();

constexpr const char* kGlazePicker = "P007_donuts_";
constexpr const char* kDecorationPicker = "P007_deco_";
constexpr const char* kGlazedDonut = "game/skeleton/p007/donuts001/donuts%03d";
constexpr const char* kPickerVoice = "P007:010";
constexpr const char* kGlazeSound = "P007:026";
constexpr const char* kDecorationSound = "P007:027";
constexpr const char* kFirstDecorationVoice = "P007:012";
constexpr const char* kGlazeParticles[] = {"magic002.plist", "magic003.plist", "magic004.plist"};
constexpr const char* kDecorationParticles[] = {"deco002.plist", "deco003.plist", "deco004.plist"};

// Kept as the tag of each donut's skeleton: initDonutsLayer sets the first, replaceDonutSkeleton
// the second.
constexpr int kUnglazed = -1;
constexpr int kGlazed = 1;
constexpr int kGlazeParticleZ = 10;
constexpr int kHeldDecorationZ = 2000;
constexpr int kMaxDecorations = 100;
constexpr int kCancelCategory = 0;

constexpr float kWiggleEvery = 6;
constexpr float kGlazeFadeSeconds = 0.2f;
constexpr float kDecorationPickerWait = 1.5f;
constexpr float kSnapSeconds = 0.3f;
constexpr float kTurnBackSeconds = 0.2f;
/// A decoration this near a donut makes it wiggle.
constexpr float kWiggleReach = 60;
/// Decorations that lie anywhere keep this far inside the picture's edges.
constexpr float kEdgeMargin = 35;
// Bounds the search in randomOpaquePoint, which would never end on a wholly transparent picture.
constexpr int kMaxSpotTries = 500;
/// From a donut's middle to the middle of its glaze.
constexpr Vec2 kOnGlaze{0, 65};

}  // namespace

void P007_Deck::asyncLoadSceneResource() {
    preloadLayout(kLayout);
    // Glaze numbers start at 1, so the eight names run from donuts001 to donuts008.
    for (int glaze = 1; glaze <= kGlazeCount; ++glaze) preloadSkeleton(format(kGlazedDonut, glaze));
}

// These kinds skip the test against the picture: overlapping the layer is enough, because
// putAdornNearPosition then moves them onto a donut.
bool P007_Deck::snapsToDonut(int index) { return index == 1 || index == 4 || index == 6; }

bool P007_Deck::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayout);
    setProgressStarNum(2, false, false);
    RequiredNodes nodes(sceneJson_);
    layer_ = nodes.get<KXLayer>("layer");
    for (int number = 1; number <= kDonutCount; ++number) {
        donutNames_[number - 1] = format("%03d", number);
        // Looked up only so that allFound notices a missing donut.
        nodes.get<KXSkeletonAnimation>(donutNames_[number - 1]);
    }
    playable_ = nodes.allFound();
    // A layout that lacks a node still gives a scene, but one without pickers; playable_ keeps
    // onGameIntoNormalState from using the null scrollLayer_.
    if (!playable_) return true;
    initScrollLayer();
    initDonutsLayer();
    return true;
}

// Searches by name on each call, since glazing puts a new skeleton under the old name and a stored
// pointer would go stale. Number 3 looks for "003".
KXSkeletonAnimation* P007_Deck::getDonut(int number) const {
    RequiredNodes nodes(sceneJson_);
    return nodes.get<KXSkeletonAnimation>(format("%03d", number));
}

bool P007_Deck::checkAllDonutsChanged() const {
    for (int number = 1; number <= kDonutCount; ++number) {
        if (getDonut(number)->getTag() == kUnglazed) return false;
    }
    return true;
}

void P007_Deck::onGameIntoNormalState() {
    if (!playable_) return;
    scrollLayer_->show(0, ScrollLayer::kRestingOffset);
    Common::sound.play(kPickerVoice);
}

void P007_Deck::onExit() {
    // Without the picture, isOnDonuts answers false for any point.
    donutImage_ = nullptr;
    PBase::onExit();
}

// ---- Glazing ----

void P007_Deck::initScrollLayer() {
    scrollLayer_ = ScrollLayer::create(kGlazePicker);
    // A click glazes the next donut in turn. A drag glazes the donut under it: the moving handler
    // notes its number in the cell and the ended handler reads it back.
    scrollLayer_->setClickScrollItemEvent(std::bind_front(&P007_Deck::onClickDonutsScrollItem, this));
    scrollLayer_->setScrollItemMovingCollisionEvent(std::bind_front(&P007_Deck::onDonutsMovingCollision, this));
    scrollLayer_->setScrollItemCollisonEndedEvent(std::bind_front(&P007_Deck::onDonutsCollisionEnded, this));
    scrollLayer_->initItemSelectFromIndex(0);
    parkPicker(*sceneJson_, *scrollLayer_);
}

void P007_Deck::initDonutsLayer() {
    for (int number = 1; number <= kDonutCount; ++number) {
        KXSkeletonAnimation* donut = getDonut(number);
        donut->setTag(kUnglazed);
        donut->noClickMoveEffect();
        donut->saveCurrentProperties();
        makeWiggle(donut);
    }
    // The tag lets replaceDonutSkeleton stop this action once the last donut is glazed.
    runAction(repeatForever(sequence(delay(kWiggleEvery), call([this] { wiggleUnglazed(); }))), kWiggleTag);
}

// Used for raw and glazed skeletons alike, as a replacement arrives without handlers. The handler
// works on the node it is given, so it holds no pointer to a donut, and it ignores a click while
// the idle animation runs instead of starting it over.
void P007_Deck::makeWiggle(KXSkeletonAnimation* donut) {
    donut->setClickAble(true);
    donut->setOnClick([](Node* node, KXTouchEvent*) {
        auto* self = static_cast<KXSkeletonAnimation*>(node);
        if (!isPlaying(self, kIdle)) self->playAnimation(kIdle, false);
    });
}

void P007_Deck::wiggleUnglazed() {
    // Needed for more than speed: with no unglazed donut left, the loop below would never end.
    if (checkAllDonutsChanged()) return;
    KXSkeletonAnimation* donut = nullptr;
    do {
        donut = getDonut(KXUtils::randomInt(kDonutCount) + 1);
    } while (donut->getTag() != kUnglazed);
    donut->playAnimation(kIdle, false);
}

void P007_Deck::onClickDonutsScrollItem(Node* node, KXTouchEvent*) {
    // Goes round the donuts in order: 0 becomes 1, 4 becomes 5, and 5 becomes 1 again. Donuts
    // glazed by dragging aren't skipped, so a click may glaze one a second time.
    glazeCursor_ = glazeCursor_ % kDonutCount + 1;
    replaceDonutSkeleton(static_cast<ScrollItem&>(*node), glazeCursor_);
}

// The first donut whose box holds the dragged piece's position wins, so where boxes overlap the
// lower number is taken.
bool P007_Deck::onDonutsMovingCollision(Node* node, KXTouchEvent*) {
    auto& cell = static_cast<ScrollItem&>(*node);
    const Node* glaze = cell.getDragObject();
    if (!glaze) return false;
    for (int number = 1; number <= kDonutCount; ++number) {
        if (getDonut(number)->getContentRectInWorld().containsPoint(glaze->getWorldPosition())) {
            cell.setUserTag(static_cast<float>(number));
            return true;
        }
    }
    return false;
}

void P007_Deck::onDonutsCollisionEnded(Node* node, KXTouchEvent*) {
    auto& cell = static_cast<ScrollItem&>(*node);
    // The dragged piece fades out on its own while the donut below it is swapped at once.
    if (Node* glaze = takeDragObject(cell)) glaze->runAction(sequence(fadeOut(kGlazeFadeSeconds), removeSelf()));
    replaceDonutSkeleton(cell, static_cast<int>(cell.getUserTag()));
}

void P007_Deck::replaceDonutSkeleton(ScrollItem& cell, int number) {
    KXSkeletonAnimation* glazed = KXSkeletonAnimation::createWithFile(cell.getItemFilePath(), 1);
    // Checked before anything changes, so a failed load or a number outside 1 to 5 leaves the old
    // donut in place.
    if (!glazed || number < 1 || number > kDonutCount) return;
    Common::sound.play(kGlazeSound);
    sceneJson_->replaceSubNode(donutNames_[number - 1], glazed, true);
    // Must come before checkAllDonutsChanged below, which finds this new skeleton by the old name
    // and reads its tag.
    glazed->setTag(kGlazed);
    glazed->setScale(1);
    glazed->playAnimation(kIdle, false);
    glazed->noClickMoveEffect();
    makeWiggle(glazed);
    playParticleWhenChangeDonuts(glazed);
    if (!checkAllDonutsChanged()) return;
    // Glazing a donut again after all are done comes through here too and asks for the button once
    // more.
    stopActionByTag(kWiggleTag);
    showNextButton(true, 0, true);
}

void P007_Deck::playParticleWhenChangeDonuts(KXSkeletonAnimation* donut) {
    PUtils::playParticleForThreeFile(kGlazeParticles[0], kGlazeParticles[1], kGlazeParticles[2], donut,
                                     donut->getContentRectInNode().center(), kGlazeParticleZ);
}

// ---- From glazing to decorating ----

// The step changes are heard in the pickers and the stars; the button itself is silent here.
void P007_Deck::onClickNextButton(Node*, KXTouchEvent*) {
    if (step_ == kGlazing) {
        // Taken while the layer holds no decorations, or they would count as donut in the later
        // tests.
        initImage();
        hideNextButton();
        // In this step neither branch matches, so further presses do nothing until
        // onScrollLayerShowEndedCallBack moves on to decorating.
        step_ = kSwapping;
        // The old picker is sent away before showDecorationPicker points scrollLayer_ at the new
        // one.
        scrollLayer_->setEnabled(false, true);
        scrollLayer_->moveOutSideScene(0, false);
        showDecorationPicker();
    } else if (step_ == kDecorating) {
        handOver();
    }
}

// The picture is taken of the layer alone, drawn with its middle at the middle of the picture, so that its pixels
// are the layer's own points.
void P007_Deck::initImage() {
    const Size size = layer_->getContentSize();
    // Rounded down to whole pixels: 900.6 by 500.2 becomes 900 by 500.
    const Size whole(std::floor(size.width), std::floor(size.height));
    // Made before centerAt moves the layer, so that it holds the placement the layer has on
    // screen.
    const PlacementGuard placement(*layer_);
    centerAt(*layer_, whole.center());
    RenderTexture* picture = paintOffScreen(whole, [this] { layer_->visit(); });
    // If no picture could be made, isOnDonuts refuses every point, and a clicked decoration falls
    // back to a donut's glaze.
    donutImage_ = picture ? picture->newImage() : nullptr;
}

void P007_Deck::showDecorationPicker() {
    scrollLayer_ = ScrollLayer::create(kDecorationPicker);
    scrollLayer_->setClickScrollItemEvent(std::bind_front(&P007_Deck::onClickScrollItem, this));
    scrollLayer_->setScrollItemMovingCollisionEvent(std::bind_front(&P007_Deck::onMovingCollision, this));
    scrollLayer_->setScrollItemCollisonEndedEvent(std::bind_front(&P007_Deck::onCollisionEnded, this));
    scrollLayer_->setScrollLayerShowEndCallBack(std::bind_front(&P007_Deck::onScrollLayerShowEndedCallBack, this));
    scrollLayer_->initItemSelectFromIndex(0);
    scrollLayer_->setStackMaxNum(kMaxDecorations);
    scrollLayer_->setAutoDealCancel({kCancelCategory});
    parkPicker(*sceneJson_, *scrollLayer_);
    scrollLayer_->show(kDecorationPickerWait, ScrollLayer::kRestingOffset);
}

void P007_Deck::onScrollLayerShowEndedCallBack(Node*, KXTouchEvent*) { step_ = kDecorating; }

// The donuts and their decorations go on alone: nothing of theirs may call back into this scene.
void P007_Deck::handOver() {
    for (Node* child : layer_->getChildren()) {
        KXBase* base = KXBase::convertToKXBase(child);
        if (!base) continue;
        // The touch handlers bound in initDecorSpriteEvent hold a plain pointer to this scene,
        // which would dangle once the scene is gone.
        base->setOnClick(nullptr);
        base->setOnTouchAble(nullptr);
        base->setOnTouchEnded(nullptr);
        base->setMoveAble(false);
    }
    GameDonutsCommand* command = GameDonutsCommand::create();
    command->setDonutLayer(layer_);
    setGameCommand(command, true, 0);
    goOn(this, GameNumber::DonutShow);
}

// ---- Decorating ----

bool P007_Deck::isOnDonuts(Vec2 pointInLayer) const {
    // The point must be in the layer's own space: callers convert a world position first or use
    // the position of a child of the layer.
    return donutImage_ && !PUtils::getPointImageIsTransparent(donutImage_, pointInLayer);
}

// The position is in the space of the donut's parent, and callers use it inside layer_, so this
// counts on the donuts being direct children of the layer.
Vec2 P007_Deck::randomDonutPosition() const { return getDonut(KXUtils::randomInt(kDonutCount) + 1)->getPosition(); }

Vec2 P007_Deck::randomOpaquePoint() const {
    const Size size = layer_->getContentSize();
    // A layer 800 wide leaves 730 to draw from, and a draw of 100 gives x = 135 once the margin is
    // added back. If either side is 70 or less, the loop is skipped.
    const int width = static_cast<int>(size.width - 2 * kEdgeMargin);
    const int height = static_cast<int>(size.height - 2 * kEdgeMargin);
    for (int tries = 0; width > 0 && height > 0 && tries < kMaxSpotTries; ++tries) {
        const Vec2 spot(static_cast<float>(KXUtils::randomInt(width)) + kEdgeMargin,
                        static_cast<float>(KXUtils::randomInt(height)) + kEdgeMargin);
        if (isOnDonuts(spot)) return spot;
    }
    // A picture with nothing on it: the glaze of some donut.
    return randomDonutPosition() + kOnGlaze;
}

void P007_Deck::onClickScrollItem(Node* node, KXTouchEvent*) {
    const auto& cell = static_cast<const ScrollItem&>(*node);
    const int index = cell.getItemIndex();
    AdornLayer* adorn = AdornLayer::create(cell.getItemFilePath(), cell.getType(), 1);
    if (!adorn) return;
    adorn->setMoveAble(false);
    // A click has no aim, so the place is drawn at random: right on a donut for the snapping
    // kinds, on an opaque point for the others.
    adorn->setPosition(snapsToDonut(index) ? randomDonutPosition() : randomOpaquePoint());
    adorn->setRotation(0);
    // Saved after the rotation is set to 0, because onDecorSpriteTouchAble turns the decoration
    // back to the saved rotation.
    adorn->saveCurrentProperties();
    // The picker's cell isn't at hand when the decoration is moved later, so the index travels
    // with it for onDecorSpriteTouchEnded.
    adorn->setUserTag(static_cast<float>(index));
    layer_->addChild(adorn, decorZOrder_++);
    initDecorSpriteEvent(adorn);
    playParticleWhenAddDecor(adorn);
}

bool P007_Deck::onMovingCollision(Node* node, KXTouchEvent*) {
    const auto& cell = static_cast<const ScrollItem&>(*node);
    Node* icon = cell.getMovingSprite();
    if (!icon) return false;
    if (snapsToDonut(cell.getItemIndex())) return PUtils::isOneCollideWithOne(icon, layer_);
    return isOnDonuts(layer_->convertToNodeSpace(icon->getWorldPosition()));
}

void P007_Deck::onCollisionEnded(Node* node, KXTouchEvent*) {
    auto& cell = static_cast<ScrollItem&>(*node);
    const int index = cell.getItemIndex();
    Node* adorn = takeDragObject(cell);
    if (!adorn) return;
    // Moved into the layer first, since the snapping and wiggling below compare its position with
    // those of the donuts.
    PUtils::addKXChildToAnotherParent(adorn, layer_, adorn->getWorldPosition(), decorZOrder_++);
    adorn->setRotation(0);
    if (KXBase* base = KXBase::convertToKXBase(adorn)) base->setUserTag(static_cast<float>(index));
    // The snap is an action of 0.3 seconds, so initDecorSpriteEvent still measures from the place
    // of the drop.
    putAdornNearPosition(index, adorn);
    initDecorSpriteEvent(adorn);
    playParticleWhenAddDecor(adorn);
}

// Finds the donut nearest to the decoration, however far away it is, and slides the decoration
// there. On equal distances the lower number stays.
void P007_Deck::putAdornNearPosition(int index, Node* adorn) {
    if (!snapsToDonut(index)) return;
    const KXSkeletonAnimation* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int number = 1; number <= kDonutCount; ++number) {
        const KXSkeletonAnimation* donut = getDonut(number);
        const float distance = donut->getPosition().distance(adorn->getPosition());
        if (distance < nearestDistance) {
            nearest = donut;
            nearestDistance = distance;
        }
    }
    if (nearest) adorn->runAction(moveTo(kSnapSeconds, nearest->getPosition()));
}

void P007_Deck::initDecorSpriteEvent(Node* node) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    base->setMoveAble(true);
    base->setTouchSwallowsTouches(true);
    base->noClickMoveEffect();
    base->setOnTouchAble(std::bind_front(&P007_Deck::onDecorSpriteTouchAble, this));
    base->setOnTouchEnded(std::bind_front(&P007_Deck::onDecorSpriteTouchEnded, this));
    // onDecorSpriteTouchEnded removes a rejected decoration through this same stack, so it has to
    // be entered here.
    scrollLayer_->addNodeIntoStack(node);
    if (auto* adorn = dynamic_cast<AdornLayer*>(node)) adorn->playSkeletonAni();
    for (int number = 1; number <= kDonutCount; ++number) {
        KXSkeletonAnimation* donut = getDonut(number);
        // Only the first donut within reach wiggles, and a distance of exactly 60 still counts.
        if (donut->getPosition().distance(node->getPosition()) <= kWiggleReach) {
            donut->playAnimation(kIdle, false);
            break;
        }
    }
}

bool P007_Deck::onDecorSpriteTouchAble(Node* node, KXTouchEvent*) {
    // Ends a snap still under way, which would pull against the finger. It has to come before the
    // turn below, or it would cancel that as well.
    node->stopAllActions();
    node->runAction(rotateTo(kTurnBackSeconds, KXBase::convertToKXBase(node)->getSavedRotation()));
    // Lifts the held decoration over the others; when it is let go and kept, it gets the next
    // order number, so the one moved last lies on top.
    node->setLocalZOrder(kHeldDecorationZ);
    return true;
}

void P007_Deck::onDecorSpriteTouchEnded(Node* node, KXTouchEvent*) {
    const int index = static_cast<int>(KXBase::convertToKXBase(node)->getUserTag());
    const bool kept = snapsToDonut(index) ? PUtils::isOneCollideWithOne(node, layer_) : isOnDonuts(node->getPosition());
    if (!kept) {
        // The node mustn't be used after its removal, hence the return straight after.
        scrollLayer_->deleteNodeFromInStack(node, true);
        return;
    }
    putAdornNearPosition(index, node);
    if (auto* adorn = dynamic_cast<AdornLayer*>(node)) adorn->playSkeletonAni();
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): a failed cast doesn't make the node null
    node->setLocalZOrder(decorZOrder_++);
}

void P007_Deck::playParticleWhenAddDecor(Node* base) {
    Common::sound.play(kDecorationSound);
    if (++decorCount_ == 1) Common::sound.play(kFirstDecorationVoice);
    // The button is asked for from the third decoration on. The count only grows: taking a
    // decoration away doesn't lower it.
    if (decorCount_ > 2) showNextButton(true, 0, true);
    PUtils::playParticleForThreeFile(kDecorationParticles[0], kDecorationParticles[1], kDecorationParticles[2], this,
                                     convertToNodeSpace(base->getWorldPosition()));
}

}  // namespace tavvy
