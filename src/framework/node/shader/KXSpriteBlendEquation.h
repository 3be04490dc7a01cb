#pragma once

#include "framework/node/KXSprite.h"

namespace tavvy {

/// A sprite that can be subtracted instead of added, together with what it holds at the same global z.
class KXSpriteBlendEquation : public KXSprite {
public:
    /// A missing file gives an empty sprite.
    static KXSpriteBlendEquation* create(const std::string& file);

    void setBlendGlFuncAdd() { equation_ = Equation::Add; }
    /// The sprite minus what lies under it.
    void setBlendGlFuncSubtract() { equation_ = Equation::Subtract; }
    /// What lies under the sprite minus the sprite.
    void setBlendGlFuncReverseSutract() { equation_ = Equation::ReverseSubtract; }

    using Node::visit;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

protected:
    /// These two run when the queue is executed, around the sprite's draws.
    virtual void onBeforeVisitScissor();
    virtual void onAfterVisitScissor();

private:
    enum class Equation { Add, Subtract, ReverseSubtract };

    Equation equation_ = Equation::Add;
};

}  // namespace tavvy
