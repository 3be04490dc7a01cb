#pragma once

#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace engine {
class ParticleFluid;
class ProgressTimer;
}  // namespace engine

namespace tavvy {

class KXSprite;

/// Draws a fluid as grains of sand that together show a text, and blows them away from left to right.
class FontsSand : public Node {
public:
    /// The fluid isn't owned. `ratio` is points per metre.
    static FontsSand* create(ParticleFluid* fluid, int ratio);
    bool init(ParticleFluid* fluid, int ratio);
    /// Gives each grain the colour of `text` where it lies now. `sweep` counts down as the wind crosses the text.
    void initFontsSand(KXSprite* text, ProgressTimer* sweep);

    /// One frame of wind.
    void blow(float seconds);
    /// Draws a sprite once into the current render target; two seconds later its user tag becomes 3.
    static void visitNode(KXSprite* sprite, Vec2 position, int userTag, float scale);

    bool getStarReduce() const { return reducing_; }
    void setStarReduce(bool reducing) { reducing_ = reducing; }

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    void keepPictureOfText();
    void onDraw(Renderer& renderer, const Mat4& transform);

    ParticleFluid* fluid_ = nullptr;
    float ratio_ = 0;
    WeakPtr<KXSprite> text_;
    WeakPtr<ProgressTimer> sweep_;
    /// By the grains' serials.
    std::vector<Vec2> textCoordinates_;
    std::vector<Vertex> grains_;
    bool reducing_ = false;
};

}  // namespace tavvy
