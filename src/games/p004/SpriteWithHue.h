#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/render/Program.h"
#include "framework/node/paint/KXPenSprite.h"

namespace tavvy {

/// A brush stamp whose colours are turned about the grey axis.
///
/// All stamps share one program and draw with the hue and opacity that any of them was given last.
class SpriteWithHue : public KXPenSprite {
public:
    /// Row by row; it multiplies a colour from the right.
    using ColorMatrix = std::array<float, 9>;

    /// Null if the picture can't be loaded.
    static SpriteWithHue* create(const std::string& file);
    static SpriteWithHue* createWithTexture(Texture* texture, float radians);
    static ColorMatrix hueMatrix(float radians);

    using Sprite::initWithTexture;
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated) override;

    float getHue() const { return hue_; }
    void setHue(float radians);
    void setupDefaultSettings() { hue_ = 0; }
    float alpha() const { return static_cast<float>(getDisplayedOpacity()) / kOpaque; }

    /// Draws with the shared program of this name, or with one of the sprite's own.
    Program* addShader(const std::string& name);
    void initShader();

protected:
    void updateColor() override;

private:
    void useProgram(Program* program);
    void getUniformLocations();
    void updateColorMatrix();
    void updateAlpha();

    static inline std::map<std::string, RefPtr<Program>> s_glProgramHueCache;

    RefPtr<Program> program_;
    int hueLocation_ = -1;
    int alphaLocation_ = -1;
    float hue_ = 0;
};

}  // namespace tavvy
