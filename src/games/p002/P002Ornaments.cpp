/*
 * Puts a belt and small decorations on the mermaid's tail, and shows rings where they can go. A
 * drop is tested against its target and, if it hits, goes on to a change method that swaps the
 * picture, stops the rings there and celebrates. Each anchor carries its own state: the user tag
 * is the index of the cell it shows or kFreeAnchor, the user string is its bone and the user ref
 * is its ring holder. The init methods create the anchors and holders, so they must run before any
 * drop or ring.
 */
#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p002/Mermaid.h"
#include "games/p002/P002.h"
#include "ui/AdornLayer.h"
#include "ui/motion/RingHint.h"
#include "ui/picker/ScrollItem.h"
#include "world/characters/TailParts.h"

namespace tavvy {
namespace {

constexpr const char* kNoBelt = "game/03_minigame/p002/belt/000.png";
constexpr const char* kOrnamentSound = "P002:007";
constexpr ProgressStar kBeltStar = 2;
constexpr ProgressStar kDecorStar = 3;
constexpr size_t kKindsForStar = 3;

constexpr const char* kAnchorBones[] = {"k001", "k002", "k003", "k004"};
constexpr float kDropRadius = 70;
constexpr int kOrnamentZ = 10;
constexpr int kBeltBurstZ = 200;
constexpr int kThrownZ = 3;

constexpr int kRingTags[] = {100, 101};
constexpr int kRingZ = 100;
constexpr int kRingActionTag = 200;
constexpr float kFirstRingWait = 1.5f;
constexpr float kVacatedRingWait = 4;

// Works only on anchors from initFishtailDecor, which stores the holder in the user ref.
KXSprite* ringHolderOf(const KXSprite& anchor) { return static_cast<KXSprite*>(anchor.getUserRef()); }

// The hint runs as an action on the holder, so it is stopped there. The rings are hidden as well,
// because stopping an action leaves them at whatever opacity they had reached.
void stopRings(KXSprite* holder) {
    holder->stopAllActions();
    for (Node* ring : holder->getChildren()) ring->setVisible(false);
}

}  // namespace

// ---- The belt ----

void P002::initBelt() {
    addPicker(EgameStep::Belt, "P002_belt_");
    beltRings_ = addRingHolder(kTailBelt);
    beltRings_->setName("beltCircle");
    skeleton_->setSlotTexture(kTailBelt, kNoBelt);
}

// Any overlap of the two world rectangles counts as a hit. False means that the belt is unchanged.
bool P002::dropBelt(const ScrollItem& cell) {
    const KXBase* belt = convertToKXBase(cell.getDragObject());
    if (!beltRings_->getContentRectInWorld().intersectsRect(belt->getContentRectInWorld())) return false;
    changeBelt(cell.getItemFilePath());
    return true;
}

void P002::changeBelt(const std::string& file) {
    skeleton_->setSlotTexture(kTailBelt, file);
    beltFile_ = file;
    stopRings(beltRings_);
    celebrateOrnament(skeleton_->getSlotPosition(kTailBelt), kBeltBurstZ, "changeBelt");
    setProgressStarNum(kBeltStar);
}

// ---- Decorations ----

void P002::initFishtailDecor() {
    addPicker(EgameStep::Decorations, "P002_decor_");
    for (const char* bone : kAnchorBones) {
        KXSprite* anchor = anchors_.emplace_back(KXSprite::create());
        anchor->setVisible(false);
        anchor->setUserTag(kFreeAnchor);
        anchor->setUserString(bone);
        skeleton_->addChild(anchor, kOrnamentZ, bone);
        skeleton_->bindNodeToBone(anchor, bone);
        anchor->setUserRef(addRingHolder(bone));
    }
}

bool P002::dropDecoration(ScrollItem& cell) {
    const Vec2 dropped = cell.getDragObject()->getWorldPosition();
    // Takes the first anchor in bone order that is closer than 70, not the nearest one; a drop at
    // exactly 70 misses.
    const auto near = std::ranges::find_if(
        anchors_, [&](const KXSprite* anchor) { return anchor->getPositionWorld().distance(dropped) < kDropRadius; });
    if (near == anchors_.end()) return false;
    changeFishtailDecor(*near, &cell);
    return true;
}

// Either argument may be null. Without an anchor one is drawn at random, and without a cell the
// anchor is cleared. With both null, a random decorated anchor is cleared, or nothing happens if
// there is none.
void P002::changeFishtailDecor(KXSprite* anchor, ScrollItem* cell) {
    if (!anchor) {
        const int index = getRandIndex(cell ? cell->getItemIndex() : kFreeAnchor, anchors_);
        if (index < 0) return;
        anchor = anchors_[index];
    }
    if (!cell) return removeDecoration(*anchor);
    // A picture that fails to load brings no tag, star or celebration, but the rings stop either
    // way.
    if (anchor->initWithFile(cell->getItemFilePath())) decorate(*anchor, *cell);
    stopRings(ringHolderOf(*anchor));
}

void P002::decorate(KXSprite& anchor, const ScrollItem& cell) {
    anchor.setScale(kTailDecorScale);
    anchor.setUserTag(static_cast<float>(cell.getItemIndex()));
    anchor.setVisible(true);
    // removeDecoration takes nothing out of this set, so a decoration still counts towards the
    // star after it has been removed.
    usedDecorations_.insert(cell.getItemIndex());
    if (usedDecorations_.size() >= kKindsForStar) setProgressStarNum(kDecorStar);
    celebrateOrnament(anchor.getPosition(), kOrnamentZ, "changeFDecor");
}

// Frees the anchor and lets a copy of its picture fly off. The anchor is already free when the
// copy is made, so a failed copy costs only the flight.
void P002::removeDecoration(KXSprite& anchor) {
    startPlayCircleAni(kVacatedRingWait, ringHolderOf(anchor));
    anchor.setUserTag(kFreeAnchor);
    anchor.setVisible(false);
    AdornLayer* thrown = AdornLayer::create(anchor.getSpriteFileName(), DragoutType::SpriteAdornment, 1);
    if (!thrown) return;
    addChild(thrown, kThrownZ);
    // The copy is a child of this node and the anchor a child of the skeleton, so the position is
    // handed over in world space.
    thrown->setPositionWorld(anchor.getPositionWorld());
    thrown->playBezierAction();
}

// A new decoration prefers a free anchor, then one that shows something else, then any. For cell
// 2, tags {2, free, 5, 2} give index 1, {2, 3, 5, 2} give 1 or 2, and {2, 2, 2, 2} give any of the
// four. For kFreeAnchor the candidates are the decorated anchors, and -1 means that there are
// none.
int P002::getRandIndex(int cellIndex, const std::vector<KXSprite*>& anchors) {
    const int count = static_cast<int>(anchors.size());
    std::vector<int> free;
    std::vector<int> other;
    for (int i = 0; i < count; ++i) {
        if (!holdsDecoration(*anchors[i])) free.push_back(i);
        if (anchors[i]->getUserTag() != static_cast<float>(cellIndex)) other.push_back(i);
    }
    if (cellIndex == kFreeAnchor) return other.empty() ? -1 : PUtils::randomOf(other);
    if (!free.empty()) return PUtils::randomOf(free);
    return other.empty() ? KXUtils::randomInt(count) : PUtils::randomOf(other);
}

// The position is in the skeleton's space, as the particles are attached to it.
void P002::celebrateOrnament(Vec2 position, int z, const std::string& throttleKey) {
    Common::sound.play(kOrnamentSound);
    PUtils::playParticleForThreeFile("deco004.plist", "deco005.plist", "deco006.plist", skeleton_, position, z);
    react({throttleKey, {"aniMermaidnod", "aniMermaidsmile"}});
    endGame();
}

// ---- The rings that show where things go ----

KXSprite* P002::addRingHolder(const std::string& bone) {
    KXSprite* holder = KXSprite::create();
    // The tags are how startPlayCircleAni finds the two rings again.
    for (const int tag : kRingTags) {
        KXSprite* ring = KXSprite::createOrEmpty(kRingFile);
        ring->setVisible(false);
        ring->saveCurrentProperties();
        holder->addChild(ring, kRingZ, tag);
    }
    skeleton_->addChild(holder, kOrnamentZ);
    skeleton_->bindNodeToBone(holder, bone);
    return holder;
}

void P002::inviteOrnaments() {
    if (step_ == EgameStep::Belt) startPlayCircleAni(kFirstRingWait, beltRings_);
    if (step_ != EgameStep::Decorations) return;
    for (KXSprite* anchor : anchors_) {
        anchor->setVisible(true);
        startPlayCircleAni(kFirstRingWait, ringHolderOf(*anchor));
    }
}

void P002::startPlayCircleAni(float wait, KXSprite* holder) {
    holder->setVisible(true);
    // The rings become visible but fully transparent, so nothing shows until the hint raises their
    // opacity.
    for (Node* ring : holder->getChildren()) {
        ring->setVisible(true);
        ring->setOpacity(0);
    }
    const auto ring = [holder](int index) { return holder->getChildByTag<KXSprite>(kRingTags[index]); };
    holder->runAction(ringHint(*ring(0), *ring(1), wait), kRingActionTag);
}

}  // namespace tavvy
