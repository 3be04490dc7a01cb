/*
 * Loads a model, plays its animations and decides whether a touch hits it by casting a ray through
 * the finger at the touch box. The optional wire frame draws that same box, so it shows what can
 * be touched. The model's file name is kept after loading, because animations come from that file
 * by default and a copy is loaded from it.
 */
#include "framework/node/model/KXSprite3D.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "framework/node/model/DrawNode3D.h"

namespace tavvy {
namespace {

constexpr Color4F kDebugColor{0, 1, 0, 1};

}  // namespace

KXSprite3D* KXSprite3D::create(const std::string& modelFile, Camera* camera) {
    const auto sprite = makeRef<KXSprite3D>();
    if (!sprite->initWithFile(modelFile, camera)) return nullptr;
    sprite->setContentSize(sprite->getBoundingBox().size);
    return autoreleased(sprite);
}

KXSprite3D* KXSprite3D::create(const std::string& modelFile, const std::string& textureFile, Camera* camera) {
    KXSprite3D* sprite = create(modelFile, camera);
    if (sprite && !textureFile.empty()) {
        sprite->setTexture(textureFile);
        // Kept for `clone`, which hands it back to this method; an empty name skips the texture
        // step.
        sprite->textureFile_ = textureFile;
    }
    return sprite;
}

bool KXSprite3D::initWithFile(const std::string& modelFile, Camera* camera) {
    setCamera3d(camera);
    if (!Model::initWithFile(modelFile)) return false;
    modelFile_ = modelFile;
    return true;
}

Action* KXSprite3D::playAnimation(float fromTime, float seconds, int repeatCount, bool stopOthers) {
    return playAnimation({}, {}, fromTime, seconds, repeatCount, stopOthers);
}

Action* KXSprite3D::playAnimation(const std::string& animationFile, const std::string& animationName, float fromTime,
                                  float seconds, int repeatCount, bool stopOthers) {
    const ActionPtr round =
        animateModel(animationFile.empty() ? modelFile_ : animationFile, animationName, fromTime, seconds);
    if (!round) return nullptr;
    // Waits until the new animation exists, so a failed load leaves the running actions alone. It
    // must also come before `runAction`, or the new action would be stopped with the rest.
    if (stopOthers) stopAllActions();
    return runAction(repeatCount > 0 ? repeat(round, repeatCount) : repeatForever(round));
}

bool KXSprite3D::containsTouchLocation(Touch* touch) {
    const Camera* camera = camera_ ? camera_.get() : Camera::createDefault();
    if (!camera) return false;
    const Ray ray = camera->rayThrough(touch->getLocationInView(), Director::instance().getWinSize());
    return ray.intersects(getTouchAABB(), getNodeToWorldTransform());
}

void KXSprite3D::setDebugDrawEnabled(bool enabled) {
    if (enabled == isDebugDrawEnabled()) return;
    if (enabled) {
        debugBox_ = DrawNode3D::create();
        // The child list keeps the frame alive; `debugBox_` is only a weak pointer to it.
        addChild(debugBox_);
        scheduleUpdate();
    } else {
        debugBox_->removeFromParent();
        debugBox_ = nullptr;
    }
}

void KXSprite3D::update(float) {
    if (!debugBox_) return;
    debugBox_->clear();
    // Drawn afresh at each update, because the box can change with the visible meshes or a new
    // custom box. An empty box leaves the frame blank.
    if (const Box3 box = getTouchAABB(); !box.isEmpty()) debugBox_->drawCube(box.getCorners(), kDebugColor);
}

Rect KXSprite3D::getContentRectInWorld() const {
    // The bounding box is in the parent's space, hence the parent's transform and not the node's
    // own.
    return getParent() ? getParent()->getNodeToWorldTransform().transformRect(getBoundingBox()) : getBoundingBox();
}

Rect KXSprite3D::getContentRectInNode() const {
    return getWorldToNodeTransform().transformRect(getContentRectInWorld());
}

KXBase* KXSprite3D::clone(bool copyTouch, bool deep) {
    KXSprite3D* copy = create(modelFile_, textureFile_);
    if (!copy) return nullptr;
    copyProperties(this, copy, copyTouch);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    cloneSubNodes(this, copy, copyTouch, deep);
    return copy;
}

}  // namespace tavvy
