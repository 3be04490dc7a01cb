/*
 * Wraps one picture or one skeleton in a layer that takes its size from it. A tap goes through the
 * click handler to `playSkeletonAni`, which leaves pictures alone. `clone` builds a second layer
 * from the stored file and type, then copies the rest over.
 */
#include "ui/AdornLayer.h"

#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr const char* kAnimation = "animation";
constexpr Size kSkeletonSize{80, 80};
constexpr int kPictureZ = 10;

}  // namespace

AdornLayer* AdornLayer::create(const std::string& file, DragoutType type, float scale) {
    return engine::create<AdornLayer>(file, type, scale);
}

bool AdornLayer::init(const std::string& file, DragoutType type, float scale) {
    type_ = type;
    file_ = file;
    adornScale_ = scale;
    if (!KXLayer::init()) return false;

    Node* picture = nullptr;
    if (type == DragoutType::SpriteAdornment) {
        picture = sprite_ = KXSprite::create(file);
    } else {
        picture = skeleton_ = KXSkeletonAnimation::createWithFile(file);
    }
    if (!picture) return false;
    addChild(picture, kPictureZ);
    // Must come before the picture is placed, since the centre used below is that of the size set
    // here.
    initSize(*picture);
    picture->setPosition(getContentSize().center());
    convertToKXBase(picture)->saveCurrentProperties();
    return true;
}

void AdornLayer::initSize(const Node& picture) {
    // A width of 0 means the node has no size of its own. The fallback of 80 by 80 puts its centre
    // at 40, 40.
    setContentSize(picture.getContentSize().width == 0 ? kSkeletonSize : picture.getContentSize());
    setIgnoreAnchorPointForPosition(false);
    noClickMoveEffect();
    setScale(adornScale_);
    setOnClick([](Node* node, KXTouchEvent* event) { static_cast<AdornLayer*>(node)->onClickLayer(node, event); });
}

void AdornLayer::playSkeletonAni() {
    if (skeleton_ && skeleton_->getPlayingAnimationName(0) != kAnimation)
        skeleton_->playAnimation(kAnimation, false, 0);
}

bool AdornLayer::doEventTouchAble(Node* node, KXTouchEvent* event) {
    doEventTouchAbleNode(node, event);
    return KXLayer::doEventTouchAble(node, event);
}

KXBase* AdornLayer::clone(bool copyTouch, bool deep) {
    AdornLayer* copy = create(file_, type_, 1);
    if (!copy) return nullptr;
    // The copy was sized by its file, so a size set since then has to be carried over.
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyTouch);
    cloneSubNodes(this, copy, copyTouch, deep);
    return copy;
}

}  // namespace tavvy
