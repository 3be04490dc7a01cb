/*
 * Puts particles and flying copies of sprites into the scene, moves nodes between places and
 * parents, and wires up their touch callbacks. A framework node is handled through two views of
 * one object: Node for its place in the tree and its actions, KXBase for touch, enabling and saved
 * properties; convertToKXBase and nodeInstance cross between them. What follows a move or a throw
 * runs as an action of the moving node, so it is lost if that node's actions are stopped.
 */
#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXActions.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr const char* kParticleFolder = "particles/";
constexpr float kMoveSeconds = 0.5f;

}  // namespace

ParticleSystem* PUtils::playParticle(const std::string& file, Node* parent, Vec2 position, int z, int tag) {
    if (!parent) return nullptr;
    // Takes the folder out before adding it, so "star.plist" and "particles/star.plist" load the
    // same file.
    ParticleSystem* particles = ParticleSystem::create(kParticleFolder + KXUtils::replace(file, kParticleFolder, ""));
    if (!particles) return nullptr;
    particles->setPosition(position);
    particles->setPositionType(ParticleSystem::PositionType::Relative);
    parent->addChild(particles, z, tag);
    return particles;
}

ParticleSystem* PUtils::playParticelFromNodeCenter(const std::string& file, Node* node, int z, int tag) {
    return node ? playParticle(file, node, node->getContentSize().center(), z, tag) : nullptr;
}

void PUtils::showParticelFromNodeCenter(bool show, const std::string& file, Node* node, int z) {
    if (!node) return;
    Node* particles = node->getChildByName(file);
    // A child already named after the file is reused, and hiding particles that were never shown
    // creates nothing.
    if (show && !particles) particles = KXUtils::playParticle(file, node, z);
    if (particles) particles->setVisible(show);
}

ParticleSystem* PUtils::playParticleForThreeFile(const std::string& first, const std::string& second,
                                                 const std::string& third, Node* parent, Vec2 position, int z,
                                                 int tag) {
    const std::string* files[] = {&first, &second, &third};
    // The index is shared by all calls, whatever their parent or files, so the three take turns:
    // after 2 comes (2 + 1) % 3 = 0, the first file.
    s_prePlayParticleIndex = (s_prePlayParticleIndex + 1) % std::ssize(files);
    return playParticle(*files[s_prePlayParticleIndex], parent, position, z, tag);
}

// The sprite itself stays as it is; a copy flies off, spinning for a second, then fades and is
// removed.
void PUtils::throwSprite(Node* parent, KXSprite* sprite, bool toTheRight) {
    constexpr int kThrownZ = 100000;
    constexpr float kSpinDegrees = 1584;
    const KXBase* copy = sprite->cloneToNode(parent, kThrownZ);
    if (!copy) return;
    const Vec2 from = sprite->getPosition();
    const float side = toTheRight ? 1 : -1;
    // The curve takes absolute points, so each is the sprite's position plus an offset. The copy
    // ends 132 to the chosen side and 76 lower.
    const BezierCurve arc{from + Vec2(12, 56), from + Vec2(side * 75, 35), from + Vec2(side * 132, -76)};
    // Removing the copy ends its actions, so the purge shares that step.
    const auto vanish = [](Node* node) {
        node->removeFromParent();
        Director::instance().getTextureCache().removeUnusedTextures();
    };
    copy->nodeInstance()->runAction(
        sequence(parallel(bezierTo(1, arc), rotateBy(1, kSpinDegrees)), fadeOut(0.1f), callWithNode(vanish)));
}

void PUtils::runActionMoveToWithCallBack(Node* node, Vec2 worldPoint, std::function<void(Node*)> callback,
                                         bool enabledWhileMoving, bool stopOthers) {
    KXBase* base = KXBase::convertToKXBase(node);
    if (!base) return;
    base->setEnabled(enabledWhileMoving, true);
    // Has to come before the new actions start, or it would stop them as well.
    if (stopOthers) node->stopAllActions();
    // moveTo works in the parent's coordinates, so the world point is converted first.
    const Vec2 target = node->getParent() ? node->getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    // The node ends up enabled whatever `enabledWhileMoving` says, even if it was disabled before
    // the call.
    node->runAction(sequence(moveTo(kMoveSeconds, target), KXActionSetEnabled::create(true, true)));
    // The callback is a second action with the same duration as the move, not a step of it, so a
    // change to the move's time must reach both.
    if (callback) delayPlayFunc(node, callWithNode(std::move(callback)), kMoveSeconds);
}

void PUtils::runActionMoveTo(Node* node, Vec2 worldPoint, bool enabledWhileMoving, bool stopOthers) {
    runActionMoveToWithCallBack(node, worldPoint, {}, enabledWhileMoving, stopOthers);
}

void PUtils::gotoNextScene(KXBase* scene, GameNumber next, const std::string& particleFile, float wait) {
    if (particleFile == "yellowstar.plist") Common::sound.play(kSparkleSound);
    if (!particleFile.empty()) playParticelFromNodeCenter(particleFile, scene->nodeInstance());
    // Keeps touches from starting anything else in this scene during the wait.
    scene->setEnabled(false, true);
    // `next` is captured by value because the lambda runs after this method has returned.
    scene->runActionDelay(wait, [next] { Loading::gotoScene(next); });
}

void PUtils::addListener(KXBase* node, KXBase::TouchVeto touchAble, KXBase::TouchVeto willMoveTo,
                         KXBase::TouchCallback touchEnded, KXBase::TouchCallback click) {
    node->noClickMoveEffect();
    node->setRelativeMove(true);
    node->setTouchSwallowsTouches(true);
    node->setOnTouchAble(std::move(touchAble));
    node->setOnWillMoveTo(std::move(willMoveTo));
    node->setOnTouchEnded(std::move(touchEnded));
    node->setOnClick(std::move(click));
    // Comes last, so that later restores return to the node as it is set up here.
    node->saveCurrentProperties();
}

// Both ends of the range count. A missing node is logged and skipped, so the others still get
// their callbacks.
void PUtils::addListenerWithKey(KXLayerJson* layout, const std::string& prefix, int first, int last,
                                const KXBase::TouchVeto& touchAble, const KXBase::TouchVeto& willMoveTo,
                                const KXBase::TouchCallback& touchEnded, const KXBase::TouchCallback& click) {
    for (int number = first; number <= last; ++number) {
        const std::string name = KXUtils::stringAddInt(prefix, number, 3);
        KXBase* node = layout->getSubBase(name);
        if (!node) {
            logError("The layout has no node %s", name.c_str());
            continue;
        }
        // The nodes share the same callbacks, which can tell by this tag which one was touched.
        node->setUserTag(static_cast<float>(number));
        addListener(node, touchAble, willMoveTo, touchEnded, click);
    }
}

void PUtils::setNodeShadowVisible(KXLayerJson* layout, Node* node, bool visible) {
    // The shadow is found by the node's own key in the layout plus "_shadow"; a node without one
    // is passed over quietly.
    if (KXSprite* shadow = layout->getSubSprite(layout->getSubKeyByNode(node) + "_shadow")) shadow->setVisible(visible);
}

void PUtils::addKXChildToAnotherParent(Node* node, Node* parent, Vec2 worldPoint, int z, bool place) {
    // Keeps the node alive between the parents, as the old one may hold the last reference.
    const RefPtr<Node> held = node;
    KXBase* base = KXBase::convertToKXBase(node);
    // Switched off so that leaving one parent and joining the other doesn't change the touch
    // registration; the last line switches it on, even for a node that had it off.
    if (base) base->setAutoRegisterTouchEventListener(false, true);
    node->removeFromParent(false);
    parent->addChild(node, z);
    // Without `place` the node keeps its local position, which may be another spot on the screen
    // under the new parent.
    if (place) node->setPosition(parent->convertToNodeSpace(worldPoint));
    if (base) base->setAutoRegisterTouchEventListener(true, true);
}

void PUtils::setKXBaseGlobalZorder(KXBase* node, int z) {
    node->nodeInstance()->setGlobalZOrder(static_cast<float>(z));
    for (Node* child : node->nodeInstance()->getChildren()) {
        if (KXBase* base = KXBase::convertToKXBase(child)) {
            setKXBaseGlobalZorder(base, z);
        } else {
            // The walk goes deeper only through KXBase nodes: a plain child gets the order, but
            // its own children keep theirs.
            child->setGlobalZOrder(static_cast<float>(z));
        }
    }
}

}  // namespace tavvy
