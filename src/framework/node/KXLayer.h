#pragma once

#include "engine/scene/Layer.h"
#include "framework/node/KXCarrier.h"

namespace tavvy {

extern template class KXDecoratedCarrier<Layer>;

/// The layer that scenes and widgets derive from. It takes touches where its framework children are, and can clip.
class KXLayer : public KXDecoratedCarrier<Layer> {
public:
    static KXLayer* create();

    KXInstanceType getKXInstanceType() const override { return KXInstanceType::Layer; }

    /// Clips to the upright bounds of `rect`. In the parent's space, the window stays put while the layer moves.
    void setClipArea(const Rect& rect, bool inParentSpace);
    const Rect& getClipArea() const { return clipRect_; }
    void setClipEnabled(bool enabled) { clipEnabled_ = enabled; }
    bool isClipAreaEnabled() const { return clipEnabled_; }
    /// Where the clip lies in the world, whether or not it is enabled.
    Rect getClipAreaInWorld() const;

    using Node::visit;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

    virtual Rect getSelfRectInNode() const { return {{}, getContentSize()}; }
    virtual Rect getSelfRectInWorld() const;
    /// The bounds of the framework children, or the layer's own rectangle when there are none.
    Rect getContentRectInWorld() const override;
    Rect getContentRectInNode() const override;
    Size getContentScaleSize() const override { return getContentRectInWorld().size; }

    /// Shows the layer and loads its framework children, or hides it and unloads them.
    void spriteTexture(bool load, bool async);
    void loadSpriteTexture(bool async) override { spriteTexture(true, async); }
    void unloadSpriteTexture() override { spriteTexture(false, true); }
    void loadSpriteTextureAddSuffix(const std::string& separator, const std::string& suffix,
                                    bool async = false) override;
    void loadSpriteTextureRemoveSuffix(const std::string& separator, bool async = false) override;

    /// The copy doesn't clip.
    KXBase* clone(bool copyTouch, bool deep) override;

protected:
    /// Hook: may widen the edges before the children's rectangles are gathered into them.
    virtual void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY) const {}

private:
    void onBeforeVisitScissor();
    void onAfterVisitScissor();
    Rect clipInFrame() const;
    /// Of the clip that `onBeforeVisitScissor` will set.
    uint64_t clipDigest() const;
    Rect clipInCapture() const;

    bool clipEnabled_ = false;
    bool clipInParentSpace_ = false;
    Rect clipRect_;
    /// In frame pixels, as last drawn on screen.
    Rect scissorBox_;
    /// The clip that was in force around this layer's.
    std::optional<Rect> outerScissorBox_;
};

}  // namespace tavvy
