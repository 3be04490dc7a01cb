#pragma once

#include "framework/node/KXSprite.h"

namespace engine {
class NineSliceSprite;
}

namespace tavvy {

/// A picture stretched to its content size, evenly or in nine slices. It always loads at once.
///
/// The picture lives in the protected node; the view's own sprite stays empty and has no texture.
class KXSpriteImageView : public KXSprite {
public:
    /// Without a picture.
    static KXSpriteImageView* create();
    /// A missing file gives an empty view.
    static KXSpriteImageView* create(const std::string& file, bool premultiply = true);

    bool init() override;
    bool initWithFile(const std::string& file, bool premultiply = true) override;
    bool initWithFile(const std::string& file, const Rect& rect, bool premultiply = true) override;

    using KXSprite::loadSpriteTexture;
    void loadSpriteTexture(bool async) override;
    void loadLazySpriteTexture() override;

    /// On, the size last set (or else the next) stays through every later picture and `setContentSize`.
    void keepContentSize(bool keep) { keepsSize_ = keep; }
    void setContentSize(Size size) override;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return sliced_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    void setBlendFunc(const BlendFunc& blend) override;
    void setGrayEnabled(bool gray, bool recursive) override;

    /// Always a plain image view, without the rest of the decoration.
    KXBase* clone(bool copyTouch, bool deep) override;

protected:
    /// Hook: the picture has been read from `file`; sizes the view.
    virtual bool loadTextureAfter(const std::string& file);
    void asyncLoadCallback(Texture* texture) override {}

private:
    void initScale9Sprite();
    void refreshScale9Sprite();
    bool holdsSize() const { return keepsSize_ && keptSize_ != Size{}; }

    NineSliceSprite* picture_ = nullptr;
    bool sliced_ = false;
    Rect capInsets_;
    bool keepsSize_ = false;
    Size keptSize_;
};

}  // namespace tavvy
