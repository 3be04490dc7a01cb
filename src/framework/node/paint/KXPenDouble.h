#pragma once

#include "framework/node/paint/KXPen.h"

namespace tavvy {

/// Paints every stroke twice, the second brush's line lying wholly over the first's: an outline and its filling.
class KXPenDouble : public KXPen {
public:
    /// `opacity` is the first brush's. Null if either picture can't be loaded.
    static KXPenDouble* create(const std::string& file, std::uint8_t opacity, const std::string& secondFile);

    using KXPen::init;
    bool init(const std::string& file, std::uint8_t opacity, const std::string& secondFile);
    bool isDoublePen() const override { return true; }

    /// The targets that the two brushes paint into during a continuous line.
    void setPenRender(RenderTexture* first, RenderTexture* second);

    void setPenSize(float size) override;
    void setDrawStep(int step) override;
    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(Vec2 from, Vec2 to) override;
    void drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3) override;
    void drawQuadraticBezier(Vec2 p0, Vec2 c, Vec2 p2) override;
    void resetBatchIndex() override;

private:
    KXPen* second_ = nullptr;
};

}  // namespace tavvy
