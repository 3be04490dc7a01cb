#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "framework/node/KXCarrier.h"

namespace tavvy {

extern template class KXDecoratedCarrier<Sprite>;

/// A touchable sprite that remembers its file, so that it can load late, unload, and switch between looks.
class KXSprite : public KXDecoratedCarrier<Sprite> {
public:
    /// Shown in place of a picture that isn't loaded.
    static constexpr const char* kPlaceholderFile = "base/none.png";

    static KXSprite* create();
    /// Null if the file can't be loaded.
    static KXSprite* create(const std::string& file, bool premultiply = true);
    /// The same for a subclass: `KXSprite::createAs<Card>(file)`.
    template <class T>
    static T* createAs(const std::string& file, bool premultiply = true) {
        const RefPtr<T> sprite = makeRef<T>();
        return static_cast<KXSprite&>(*sprite).initWithFile(file, premultiply) ? autoreleased(sprite) : nullptr;
    }
    /// Never null: a file that can't be loaded gives a log line and an empty sprite.
    static KXSprite* createOrEmpty(const std::string& file);
    static KXSprite* spriteWithFile(const std::string& file) { return create(file); }
    /// Shows the placeholder until the first `loadSpriteTexture`.
    static KXSprite* spriteWithoutLoad(const std::string& file);
    static KXSprite* createWithTexture(Texture* texture, const std::string& file = {});
    static KXSprite* createWithSpriteFrame(SpriteFrame* frame);
    static KXSprite* createWithSpriteFrameName(const std::string& name);
    /// Empty; later loads take their names as the names of frames.
    static KXSprite* createWithSpriteFrame();

    KXInstanceType getKXInstanceType() const override { return KXInstanceType::Sprite; }

    virtual bool initWithFile(const std::string& file, bool premultiply = true);
    virtual bool initWithFile(const std::string& file, const Rect& rect, bool premultiply = true);
    virtual bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame) override;

    const std::string& getSpriteFileName() const { return fileName_; }
    void setSpriteFileName(std::string file) { fileName_ = std::move(file); }
    /// True as soon as loading has begun, and also when it failed.
    bool isSpriteLoaded() const { return loaded_; }

    /// Loads the remembered file, unless it is loaded. A failure leaves the picture as it was.
    void loadSpriteTexture(bool async) override;
    /// An asynchronous load is always premultiplied, and keeps the sprite alive until it is answered.
    virtual void loadSpriteTexture(const std::string& file, bool async = false, bool premultiply = true);
    /// Keeps a lone literal from being taken for the `async` flag.
    void loadSpriteTexture(const char* file) { loadSpriteTexture(file, false); }
    void unloadSpriteTexture() override;
    /// With "_" and "on", shows "play_on.png" for "play.png" or "play_off.png".
    void loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix,
                                    bool async = false) override;
    void loadSpriteTextureRemoveSuffix(const std::string& separator, bool async = false) override;
    /// Shows the placeholder and counts as not loaded.
    virtual void loadLazySpriteTexture();

    /// Shows the disabled look, if there is one.
    void setEnabled(bool enabled, bool recursive) override;

    Size getContentScaleSize() const override { return getContentSize() * getScale(); }
    Rect getContentRectInWorld() const override;
    Rect getContentRectInNode() const override { return {{}, getContentSize()}; }

    /// The copy shows the whole texture, also of a sprite cut from a sheet.
    KXBase* clone(bool copyTouch, bool deep) override;

protected:
    /// Switches premultiplication off for the images decoded in its scope, unless `premultiply`.
    class PremultiplyScope {
    public:
        explicit PremultiplyScope(bool premultiply);
        PremultiplyScope(const PremultiplyScope&) = delete;
        ~PremultiplyScope();

    private:
        bool switchedOff_;
    };

    /// Hook: a load was answered; null leaves the picture as it is.
    virtual void asyncLoadCallback(Texture* texture);
    virtual void asyncLoadFailCallback() {}
    void setSpriteLoaded(bool loaded) { loaded_ = loaded; }

private:
    void switchToFile(const std::string& file, bool async);

    std::string fileName_;
    bool loaded_ = true;
    bool namesFrames_ = false;
};

}  // namespace tavvy
