/*
 * Remembers a file or frame name, and separately whether loading has begun.
 * loadSpriteTexture(bool) does nothing once that flag is set, so whoever changes the picture by
 * name clears it first. Unloading shows the placeholder but keeps the name, which lets a later
 * load bring the picture back. Switching looks only works out another name and then takes the same
 * loading path.
 */
#include "framework/node/KXSprite.h"

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

// The setting is shared by all images, so it is put back on leaving. A scope that finds it off
// already changes nothing and leaves the restoring to the outer scope.
KXSprite::PremultiplyScope::PremultiplyScope(bool premultiply)
    : switchedOff_(!premultiply && Image::isPremultiplyAlphaOn()) {
    if (switchedOff_) Image::setPremultiplyAlphaOff();
}

KXSprite::PremultiplyScope::~PremultiplyScope() {
    if (switchedOff_) Image::setPremultiplyAlphaOn();
}

// ---- Making ----

KXSprite* KXSprite::create() { return engine::create<KXSprite>(); }

KXSprite* KXSprite::create(const std::string& file, bool premultiply) { return createAs<KXSprite>(file, premultiply); }

KXSprite* KXSprite::createOrEmpty(const std::string& file) {
    KXSprite* sprite = create(file);
    return sprite ? sprite : create();
}

KXSprite* KXSprite::spriteWithoutLoad(const std::string& file) {
    KXSprite* sprite = create();
    // Clears the loaded flag, which starts out true; otherwise the first load would return at
    // once.
    sprite->loadLazySpriteTexture();
    sprite->fileName_ = file;
    return sprite;
}

KXSprite* KXSprite::createWithTexture(Texture* texture, const std::string& file) {
    KXSprite* sprite = create();
    sprite->fileName_ = file;
    return texture && sprite->initWithTexture(texture) ? sprite : nullptr;
}

KXSprite* KXSprite::createWithSpriteFrame(SpriteFrame* frame) {
    KXSprite* sprite = create();
    return frame && sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

KXSprite* KXSprite::createWithSpriteFrameName(const std::string& name) {
    KXSprite* sprite = create();
    return sprite->initWithSpriteFrameName(name) ? sprite : nullptr;
}

KXSprite* KXSprite::createWithSpriteFrame() {
    KXSprite* sprite = create();
    // The loaded flag is still true here, so the first frame has to come through the overload that
    // takes a name.
    sprite->namesFrames_ = true;
    return sprite;
}

bool KXSprite::initWithFile(const std::string& file, bool premultiply) {
    // Flag and name are set before the attempt, so they stay even if it fails.
    loaded_ = true;
    fileName_ = file;
    const PremultiplyScope scope(premultiply);
    // Qualified, because the plain name would find this class's own overload and call itself
    // without end.
    return Sprite::initWithFile(file);
}

bool KXSprite::initWithFile(const std::string& file, const Rect& rect, bool premultiply) {
    loaded_ = true;
    fileName_ = file;
    const PremultiplyScope scope(premultiply);
    return Sprite::initWithFile(file, rect);
}

bool KXSprite::initWithSpriteFrameName(const std::string& name) {
    // The name is kept even if no frame has it, but the loaded flag changes only once a frame is
    // found.
    fileName_ = name;
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    return frame && initWithSpriteFrame(frame);
}

bool KXSprite::initWithSpriteFrame(SpriteFrame* frame) {
    loaded_ = true;
    namesFrames_ = true;
    return Sprite::initWithSpriteFrame(frame);
}

// ---- Loading ----

void KXSprite::loadSpriteTexture(bool async) {
    // Set before the answer comes, so a second call during a pending load does nothing, and a
    // failed load isn't tried again by itself.
    if (std::exchange(loaded_, true)) return;

    TextureCache& cache = Director::instance().getTextureCache();
    // Frames are looked up at once, also when `async` is asked for.
    if (namesFrames_) {
        initWithSpriteFrameName(fileName_);
    } else if (async) {
        // One hold for the pending load, whichever of its two answers comes.
        const auto self = std::make_shared<const RefPtr<KXSprite>>(this);
        cache.addImageAsync(
            fileName_, [self](Texture* texture) { (*self)->asyncLoadCallback(texture); },
            [self] { (*self)->asyncLoadFailCallback(); });
    } else {
        asyncLoadCallback(cache.addImage(fileName_));
    }
}

void KXSprite::loadSpriteTexture(const std::string& file, bool async, bool premultiply) {
    fileName_ = file;
    // Without this the call below would take the old picture for the new one and return.
    loaded_ = false;
    // The scope ends with this function, while an asynchronous decode may still be to come. So
    // `async` with `premultiply` false leaves the setting alone.
    const PremultiplyScope scope(premultiply || async);
    loadSpriteTexture(async);
}

void KXSprite::asyncLoadCallback(Texture* texture) {
    if (texture) initWithTexture(texture);
}

void KXSprite::loadLazySpriteTexture() {
    // The base version is called directly, because this class's own would store the placeholder as
    // the remembered file.
    Sprite::initWithFile(kPlaceholderFile);
    loaded_ = false;
}

void KXSprite::unloadSpriteTexture() {
    if (loaded_) loadLazySpriteTexture();
}

// ---- Looks ----

void KXSprite::loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix, bool async) {
    // With this prefix, `suffix` isn't added to the name but is a complete file name itself.
    if (!separator.starts_with(kWholeFile)) {
        switchToFile(KXUtils::addFileSuffix(fileName_, separator, suffix), async);
        return;
    }
    // Stored only once: going from a.png to b.png to c.png still leads back to a.png.
    if (getNormalFileName().empty()) setNormalFileName(fileName_);
    loadSpriteTexture(suffix, async);
}

void KXSprite::loadSpriteTextureRemoveSuffix(const std::string& separator, bool async) {
    if (!separator.starts_with(kWholeFile)) {
        switchToFile(KXUtils::removeFileSuffix(fileName_, separator), async);
    } else if (!getNormalFileName().empty()) {
        loadSpriteTexture(getNormalFileName(), async);
    }
}

void KXSprite::switchToFile(const std::string& file, bool async) {
    // Nothing is loaded without a name, or when the new name equals the old one.
    if (!fileName_.empty() && file != fileName_) loadSpriteTexture(file, async);
}

void KXSprite::setEnabled(bool enabled, bool recursive) {
    KXBase::setEnabled(enabled, recursive);
    showLook(getDisabledLook(), !enabled);
}

Rect KXSprite::getContentRectInWorld() const { return getNodeToWorldTransform().transformRect(getContentRectInNode()); }

KXBase* KXSprite::clone(bool copyTouch, bool deep) {
    KXSprite* copy = getTexture() ? createWithTexture(getTexture()) : create();
    // Set after creation, which leaves defaults. The copy of an unloaded sprite thus shows the
    // placeholder too and can still load its file.
    copy->fileName_ = fileName_;
    copy->loaded_ = loaded_;
    copy->namesFrames_ = namesFrames_;
    copyProperties(this, copy, copyTouch);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(getBlendFunc());
    copy->setFlippedX(isFlippedX());
    copy->setFlippedY(isFlippedY());
    cloneContentTo(*copy, copyTouch, deep);
    return copy;
}

}  // namespace tavvy
