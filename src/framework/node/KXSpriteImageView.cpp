/*
 * Draws through a nine-slice sprite in the protected node instead of through its own texture. This
 * keeps the view's size apart from the picture's: loading either restores the kept size or takes
 * the picture's natural one, and refreshScale9Sprite then fits the picture to it. init has to run
 * before loading, since it makes the picture.
 */
#include "framework/node/KXSpriteImageView.h"

#include "engine/nodes/NineSliceSprite.h"

namespace tavvy {

KXSpriteImageView* KXSpriteImageView::create() { return engine::create<KXSpriteImageView>(); }

KXSpriteImageView* KXSpriteImageView::create(const std::string& file, bool premultiply) {
    return createAs<KXSpriteImageView>(file, premultiply);
}

bool KXSpriteImageView::init() {
    if (!KXSprite::init()) return false;
    initScale9Sprite();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void KXSpriteImageView::initScale9Sprite() {
    // Also runs on later loads, so the old picture goes first; otherwise the two would lie on top
    // of each other.
    if (picture_) picture_->removeFromParent();
    picture_ = NineSliceSprite::create();
    picture_->setAnchorPoint({0, 0});
    // A new picture knows none of the view's settings, so they are applied again from the fields.
    picture_->setSlicingEnabled(sliced_);
    picture_->setCapInsets(capInsets_);
    picture_->setGray(isGrayEnabled());
    getProtectedNode()->addChild(picture_);
}

// ---- Loading ----

bool KXSpriteImageView::initWithFile(const std::string& file, bool premultiply) {
    if (!init()) return false;
    const PremultiplyScope scope(premultiply);
    picture_->initWithFile(file);
    return loadTextureAfter(file);
}

bool KXSpriteImageView::initWithFile(const std::string& file, const Rect& rect, bool premultiply) {
    if (!init()) return false;
    const PremultiplyScope scope(premultiply);
    picture_->initWithFile(file, rect);
    return loadTextureAfter(file);
}

// Ignores the flag: this view loads at once, also when the overload with a file name is asked for
// an asynchronous load.
void KXSpriteImageView::loadSpriteTexture(bool) {
    if (isSpriteLoaded()) return;
    initScale9Sprite();
    picture_->initWithFile(getSpriteFileName());
    loadTextureAfter(getSpriteFileName());
}

bool KXSpriteImageView::loadTextureAfter(const std::string& file) {
    setSpriteLoaded(true);
    setSpriteFileName(file);
    // Goes past this class's setContentSize, which could record the picture's natural size as the
    // kept one.
    KXSprite::setContentSize(holdsSize() ? keptSize_ : picture_->getContentSize());
    refreshScale9Sprite();
    return true;
}

void KXSpriteImageView::loadLazySpriteTexture() {
    picture_->initWithFile(kPlaceholderFile);
    // keptSize_ isn't touched, so the next load can return to it.
    KXSprite::setContentSize(picture_->getContentSize());
    refreshScale9Sprite();
    setSpriteLoaded(false);
}

// ---- Fitting ----

void KXSpriteImageView::setContentSize(Size size) {
    // Once a size is held, a new one is dropped and the picture is only fitted again.
    if (!holdsSize()) {
        keptSize_ = size;
        KXSprite::setContentSize(size);
    }
    refreshScale9Sprite();
}

void KXSpriteImageView::setScale9Enabled(bool enabled) {
    sliced_ = enabled;
    picture_->setSlicingEnabled(enabled);
    refreshScale9Sprite();
}

void KXSpriteImageView::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    picture_->setCapInsets(insets);
}

void KXSpriteImageView::refreshScale9Sprite() {
    // setContentSize is virtual and may be called before init has made the picture.
    if (!picture_) return;
    const Size size = getContentSize();
    // For an original of 50 x 20 in a view of 100 x 60, slicing draws at 100 x 60 with scale 1,
    // while plain drawing stays at 50 x 20 with scales 2 and 3. A zero side would mean dividing by
    // zero, so the old scale stays.
    const Size drawn = sliced_ ? size : picture_->getOriginalSize();
    picture_->setContentSize(drawn);
    if (drawn.width != 0 && drawn.height != 0) picture_->setScale(size.width / drawn.width, size.height / drawn.height);
}

void KXSpriteImageView::setBlendFunc(const BlendFunc& blend) { picture_->setBlendFunc(blend); }

void KXSpriteImageView::setGrayEnabled(bool gray, bool recursive) {
    // The picture is no child of the view, so it is told directly.
    picture_->setGray(gray);
    KXSprite::setGrayEnabled(gray, recursive);
}

KXBase* KXSpriteImageView::clone(bool copyTouch, bool deep) {
    KXSpriteImageView* copy = create();
    // The kept size has to be there before initWithFile, which reads it in loadTextureAfter.
    copy->keepsSize_ = keepsSize_;
    copy->keptSize_ = keptSize_;
    copy->setSpriteFileName(getSpriteFileName());
    copy->setSpriteLoaded(isSpriteLoaded());
    if (isSpriteLoaded() && !getSpriteFileName().empty()) copy->initWithFile(getSpriteFileName());
    copy->KXSprite::setContentSize(getContentSize());

    copyProperties(this, copy, copyTouch);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(picture_->getBlendFunc());
    copy->setCapInsets(capInsets_);
    // Comes after the size is set, because its refresh fits the picture to that size.
    copy->setScale9Enabled(sliced_);
    // Copies the children only. cloneContentTo would also go through the protected node, where the
    // copy has its own picture already.
    cloneSubNodes(this, copy, copyTouch, deep);
    return copy;
}

}  // namespace tavvy
