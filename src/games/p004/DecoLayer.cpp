/*
 * Hangs drops on marks and sticks decorations anywhere inside the kite's outline, making both
 * children of the kite. The marks are read from the layout once, and each remembers its drop, that
 * drop's kind and its two hint rings. For a drop the caller first finds a mark, at random or by
 * collision, and then passes it to changeDrop; a decoration goes to changeDeco. Items flagged by
 * markClicked are put at the chosen place, while dragged ones start from where they were let go.
 * At the end hideEvent takes touch and movement from everything placed.
 */
#include "games/p004/DecoLayer.h"

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "ui/PolygonShape.h"
#include "ui/motion/RingHint.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

constexpr const char* kDropSound = "P004:016";
constexpr const char* kFirstDropVoice = "P004:010";
constexpr const char* kDecoSound = "P004:019";
constexpr const char* kFirstDecoVoice = "P004:011";
constexpr const char* kDropParticles[] = {"kitedrop001.plist", "kitedrop002.plist"};
constexpr const char* kDecoParticles[] = {"deco001.plist", "deco002.plist"};

struct DropSkin {
    int kind;
    const char* name;
};
// Kind 6, for example, wears "skin007". A kind that is not listed keeps the skin it came with.
constexpr DropSkin kDropSkins[] = {{0, "skin010"}, {6, "skin007"}, {8, "skin009"}};

enum ZOrder { kDropParticleZ = 10, kItemZ = 200, kRingZ = 900 };

constexpr int kRingActionTag = 6655;
constexpr int kRingOpacity = 200;

constexpr float kDropParticleY = -150;
constexpr float kHookInset = 15;
constexpr float kHookReach = 30;
constexpr int kRandomPointTries = 1000;
constexpr ProgressStar kDecoratedStar = 2;

}  // namespace

DecoLayer* DecoLayer::create(KXLayerJson* layout, Node* kite) { return engine::create<DecoLayer>(layout, kite); }

bool DecoLayer::init(KXLayerJson* layout, Node* kite) {
    if (!KXLayer::init()) return false;
    json_ = layout;
    kite_ = kite;
    initDropVec();
    initCircleTips();
    return true;
}

void DecoLayer::initDropVec() {
    // The next name comes from the number of marks so far, so the first gap ends the search:
    // without "point003", "point004" is never read. Positions are stored in world coordinates and
    // do not follow a kite that moves later.
    while (Node* point = json_->getSubNode(format("point%03zu", marks_.size() + 1))) {
        marks_.emplace_back().position = PUtils::getPositionWorld(point);
    }
}

// ---- Rings ----

void DecoLayer::initCircleTips() {
    for (Mark& mark : marks_) {
        for (int z = kRingZ; KXSprite * &ring : mark.rings) {
            ring = KXSprite::createOrEmpty(kRingFile);
            ring->setPosition(convertToNodeSpace(mark.position));
            ring->setOpacity(kRingOpacity);
            ring->setVisible(false);
            ring->saveCurrentProperties();
            addChild(ring, z++);
        }
    }
}

void DecoLayer::startplayCircleAni(float wait) {
    for (const Mark& mark : marks_) {
        if (!mark.filled) runAction(ringHint(*mark.rings[0], *mark.rings[1], wait), kRingActionTag);
    }
}

void DecoLayer::stopplayCircleAni() {
    // The hint runs on this layer, so its tag ends it there. The rings are then stopped and hidden
    // one by one, on filled marks too, since changeDrop may have filled a mark whose rings were
    // still pulsing.
    stopAllActionsByTag(kRingActionTag);
    for (const Mark& mark : marks_) {
        for (KXSprite* ring : mark.rings) {
            ring->stopAllActions();
            ring->setVisible(false);
        }
    }
}

// ---- Drops ----

void DecoLayer::dressDrop(Node* drop, int kind) {
    auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(drop);
    for (const DropSkin& skin : kDropSkins) {
        if (!skeleton || skin.kind != kind) continue;
        skeleton->setSkin(skin.name);
        // Resets the slots so that the new skin's parts replace those already showing.
        skeleton->setToSetupPose();
    }
}

// The lists are tried in order. If three full marks hold kinds 2, 2 and 5 and kind 2 is asked for,
// the mark with 5 is chosen; if all hold 2, any of them may be. The result points into marks_,
// which must not grow after init.
Mark* DecoLayer::getRandomDrop(int kind) {
    std::vector<Mark*> empty, ofOtherKinds, all;
    for (Mark& mark : marks_) {
        if (!mark.filled) empty.push_back(&mark);
        if (mark.dropKind != kind) ofOtherKinds.push_back(&mark);
        all.push_back(&mark);
    }
    for (const std::vector<Mark*>* choice : {&empty, &ofOtherKinds, &all}) {
        if (!choice->empty()) return PUtils::randomOf(*choice);
    }
    return nullptr;
}

Mark* DecoLayer::isDropCollidedWithCircle(Node* drop) {
    const Rect box = calculateAABBInWorld(drop);
    // A box from (0, 0) to (100, 200) gives a hook area from x 15 to 100 and y 100 to 230. It
    // reaches 30 above the drop, and the inset is on the left side only. If several marks lie
    // inside, the first in layout order wins.
    const Rect hook{box.getMinX() + kHookInset, box.getMidY(), box.size.width - kHookInset,
                    box.size.height / 2 + kHookReach};
    for (Mark& mark : marks_) {
        if (hook.containsPoint(mark.position)) return &mark;
    }
    return nullptr;
}

void DecoLayer::changeDrop(Node* node, Mark* mark, int kind) {
    auto* drop = dynamic_cast<KXSkeletonAnimation*>(node);
    if (!drop || !mark) return;
    dressDrop(drop, kind);
    hang(*drop, *mark);
    drop->playAnimation("aniIdle", true);
    // The count is raised only further down, so the first drop uses the first particle file, the
    // second the other, and so on in turn.
    PUtils::playParticle(kDropParticles[dropsHung_ % std::ssize(kDropParticles)], drop,
                         {drop->getContentSize().width / 2, kDropParticleY}, kDropParticleZ);
    Common::sound.play(kDropSound);
    if (dropsHung_++ == 0) Common::sound.play(kFirstDropVoice);

    if (mark->drop) mark->drop->removeFromParent();
    mark->filled = true;
    mark->drop = drop;
    mark->dropKind = kind;
    // Restarting the hint leaves out the mark that has just been filled.
    stopplayCircleAni();
    startplayCircleAni();
}

void DecoLayer::hang(Node& drop, const Mark& mark) {
    if (wasClicked(drop)) {
        const Vec2 sag{0, drop.getBoundingBox().size.height / 4};
        // A clicked drop has no place to come from, so it appears at once, a quarter of its height
        // below the mark.
        PUtils::addKXChildToAnotherParent(&drop, kite_, mark.position - sag, kItemZ);
    } else {
        // Passing its present world position keeps a dragged drop from jumping when its parent
        // changes. The slide then needs the mark in the kite's own coordinates.
        PUtils::addKXChildToAnotherParent(&drop, kite_, drop.getWorldPosition(), kItemZ);
        const Vec2 sag{0, drop.getContentSize().height / 2};
        drop.runAction(moveTo(0.2f, kite_->convertToNodeSpace(mark.position) - sag));
    }
}

// ---- Decorations ----

bool DecoLayer::isOnKite(Vec2 point) const { return PolygonShape::getInstance()->isPointInPolygon(point, kite_); }

bool DecoLayer::isDecoCollidedWithCircle(Node* deco) const { return isOnKite(PUtils::getPositionWorld(deco)); }

Vec2 DecoLayer::getRandomPoint() const {
    const Rect box = calculateAABBInWorld(kite_);
    // Draws points from the kite's bounding box until one falls inside the outline. The limit
    // keeps an outline that is never hit from looping for ever.
    for (int tries = 0; tries < kRandomPointTries; ++tries) {
        const Vec2 point{Random::real(box.getMinX(), box.getMaxX()), Random::real(box.getMinY(), box.getMaxY())};
        if (isOnKite(point)) return point;
    }
    return box.center();
}

bool DecoLayer::changeDeco(Node* deco, Vec2 point, ScrollLayer* picker) {
    KXBase* base = convertToKXBase(deco);
    if (!base) return false;
    if (!picker->addNodeIntoStack(deco)) {
        deco->removeFromParent();
        return false;
    }
    decos_.push_back(deco);
    // Read before the parent changes; the particles below use the same place.
    const Vec2 place = wasClicked(*deco) ? point : deco->getWorldPosition();
    PUtils::addKXChildToAnotherParent(deco, kite_, place, kItemZ);
    PUtils::playParticle(kDecoParticles[decosPlaced_ % std::ssize(kDecoParticles)], this, convertToNodeSpace(place),
                         kItemZ);
    PUtils::playNodeWaveEffect(deco, 1);
    deco->setScale(1);
    makeMovable(*base, picker);

    if (scene_) scene_->setProgressStarNum(kDecoratedStar);
    Common::sound.play(kDecoSound);
    if (decosPlaced_++ == 0) Common::sound.play(kFirstDecoVoice);
    return true;
}

void DecoLayer::makeMovable(KXBase& deco, ScrollLayer* picker) {
    deco.setMoveAble(true);
    deco.noClickMoveEffect();
    deco.setOnTouchAble([this](Node* node, KXTouchEvent*) {
        // Each touch lifts its decoration higher than the touch before, to 201, then 202, and
        // letting go returns it to 200.
        node->setLocalZOrder(kItemZ + ++zCounter_);
        return true;
    });
    deco.setOnTouchEnded([this, picker](Node* node, KXTouchEvent*) {
        // The handler keeps the picker's pointer, so the picker must outlive the touches.
        node->setLocalZOrder(kItemZ);
        if (isDecoCollidedWithCircle(node)) return;
        picker->deleteNodeFromInStack(node, true);
        // Comes last, because the reference in decos_ keeps the node alive while the picker
        // deletes it.
        std::erase_if(decos_, [node](const Node* entry) { return entry == node; });
    });
}

// ---- Before the flight ----

void DecoLayer::hideEvent() {
    for (Node* deco : decos_) freeze(deco);
    for (const Mark& mark : marks_) freeze(mark.drop);
}

void DecoLayer::freeze(Node* item) {
    if (auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(item)) {
        skeleton->stopAllAnimation();
        skeleton->setToSetupPose();
    }
    if (KXBase* base = convertToKXBase(item)) {
        base->setMoveAble(false);
        base->setOnTouchAble([](Node*, KXTouchEvent*) { return false; });
        // Also drops the closure that makeMovable stored, with its pointers to this layer and the
        // picker.
        base->setOnTouchEnded({});
    }
}

}  // namespace tavvy
