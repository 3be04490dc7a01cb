/*
 * Shows a row of dots in which a marker takes the place of the selected one. setSpriteFile and
 * setCount may come in either order, since both rebuild the row from the stored values and nothing
 * is built until both are known. Each dot's tag is its index, by which setSelectIndex finds it,
 * hides it and puts the marker there.
 */
#include "framework/node/scroll/KXTrackBar.h"

#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr int kDotZ = 0;
constexpr int kMarkerZ = 1;

}  // namespace

KXTrackBar* KXTrackBar::create() { return engine::create<KXTrackBar>(); }

bool KXTrackBar::init() {
    if (!KXLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(kAnchorMiddle);
    return true;
}

void KXTrackBar::setSpriteFile(std::string dotFile, std::string selectedFile, float scale, float spacing) {
    dotFile_ = std::move(dotFile);
    selectedFile_ = std::move(selectedFile);
    dotScale_ = scale;
    spacing_ = spacing;
    recreateSprites();
}

void KXTrackBar::setCount(int count) {
    if (count < 1) return;
    count_ = count;
    recreateSprites();
    setSelectIndex(1);
}

void KXTrackBar::recreateSprites() {
    removeAllChildren();
    marker_.reset();
    if (count_ == 0 || dotFile_.empty()) return;

    marker_ = addDot(selectedFile_, kMarkerZ, kNoTag);
    marker_->setVisible(false);
    const Size dot = marker_->getBoundingBox().size;
    const float pitch = dot.width + spacing_;
    // Five dots 10 wide with a spacing of 6 have a pitch of 16 and a total width of 5 * 16 - 6 =
    // 74.
    setContentSize({count_ * pitch - spacing_, dot.height});
    for (int i = 0; i < count_; ++i) addDot(dotFile_, kDotZ, i)->setPosition(i * pitch, 0);
}

Node* KXTrackBar::addDot(const std::string& file, int z, int tag) {
    KXSprite* dot = KXSprite::create();
    dot->initWithFile(file);
    dot->setScale(dotScale_);
    dot->setAnchorPoint({0, 0});
    addChild(dot, z, tag);
    return dot;
}

void KXTrackBar::setSelectIndex(int index) {
    Node* dot = index >= 0 ? getChildByTag(index) : nullptr;
    if (!dot || !marker_) return;
    // The former dot is shown before the new one is hidden, so selecting the same index twice
    // still leaves that dot hidden.
    if (Node* former = selectedIndex_ >= 0 ? getChildByTag(selectedIndex_) : nullptr) former->setVisible(true);
    selectedIndex_ = index;
    marker_->setVisible(true);
    marker_->setPosition(dot->getPosition());
    dot->setVisible(false);
}

KXBase* KXTrackBar::clone(bool, bool) {
    KXTrackBar* copy = create();
    copyProperties(this, copy, true);
    // Set directly, so that setSpriteFile builds the row just once.
    copy->count_ = count_;
    copy->setSpriteFile(dotFile_, selectedFile_, dotScale_, spacing_);
    copy->setSelectIndex(selectedIndex_);
    return copy;
}

}  // namespace tavvy
