#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {

/// A picture stretched to its content size with its corners kept. Anchored at its centre.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create();
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& rect);
    static NineSliceSprite* createWithSprite(const Sprite* sprite);

    NineSliceSprite();

    /// These set the content size to the picture's and keep the insets. A missing file gives false and zero size.
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSprite(const Sprite* sprite);

    /// On by default. Off, the whole picture is stretched evenly.
    void setSlicingEnabled(bool enabled) { slicing_ = enabled; }
    bool isSlicingEnabled() const { return slicing_; }
    /// The stretching middle, from the picture's top left. Zero (the default) means the middle third.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    /// The unstretched size.
    Size getOriginalSize() const { return originalSize_; }
    Texture* getTexture() const { return texture_.get(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setGray(bool gray);
    bool isGray() const;

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    Rect stretchingMiddle() const;

    RefPtr<Texture> texture_;
    Quad picture_{};
    Size originalSize_;
    BlendFunc blend_;
    Rect capInsets_;
    bool slicing_ = true;
};

}  // namespace engine
