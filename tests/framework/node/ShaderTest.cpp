/*
 * Checks the shader sprites by comparing single pixels with colours that can be worked out by
 * hand. show clears the stage before it puts up a sprite, so its effect is seen alone, and blended
 * adds a mask picture to that. The pictures used throughout are painted as fields, before a test
 * body runs.
 */
#include "NodeFixture.h"
#include "engine/nodes/LayerColor.h"
#include "framework/node/shader/KXSpriteShaderEffects.h"

namespace tavvy::test {
namespace {

class Shaders : public NodeFixture {
protected:
    /// Alone on the stage, at its bottom left corner.
    template <class Effect>
    static Effect* show(const std::string& file) {
        stage()->removeAllChildren();
        Effect* sprite = add(KXSprite::createAs<Effect>(file));
        sprite->setAnchorPoint({0, 0});
        return sprite;
    }

    template <class Effect>
    Color4B blended(const std::string& mask) {
        show<Effect>(orange)->setMaskTexture(Sprite::create(mask)->getTexture());
        return pixelAt({4, 4});
    }

    /// Hue 20 degrees, saturation 0.6, lightness 0.5.
    const std::string orange = picture("orange.png", {8, 8}, {204, 102, 51, 255});
    // Columns 0 to 17 are dark and the white starts at 18.
    const std::string edge = picture("edge.png", {48, 48}, [](int x, int) { return x < 18 ? kBackdrop : kPaper; });
};

TEST_F(Shaders, BlendModesMixThePictureWithTheMask) {
    // Hue 210 degrees, saturation 1, lightness 0.2.
    const std::string navy = picture("navy.png", {8, 8}, {0, 51, 102, 255});
    // On the green channel, multiply gives 102 × 51 / 255 = 20 and screen 102 + 51 - 20 = 133.
    // Overlay chooses its formula by the picture: red, at 0.8, gives 1 - 2 × 0.2 × 1 = 0.6, which
    // is 153.
    EXPECT_TRUE(isNear(blended<KXSpriteShaderMultiply>(navy), {0, 20, 20, 255}));
    EXPECT_TRUE(isNear(blended<KXSpriteShaderScreen>(navy), {204, 133, 133, 255}));
    EXPECT_TRUE(isNear(blended<KXSpriteShaderOverlay>(navy), {153, 41, 41, 255}));
    // From here on the mask gives the part in the class name and the picture the rest: hue 210
    // with saturation 0.6 and lightness 0.5. Color takes both hue and saturation from the mask.
    EXPECT_TRUE(isNear(blended<KXSpriteShaderHue>(navy), {51, 128, 204, 255}));
    EXPECT_TRUE(isNear(blended<KXSpriteShaderSaturation>(navy), {255, 85, 0, 255}));
    EXPECT_TRUE(isNear(blended<KXSpriteShaderLuminosity>(navy), {82, 41, 20, 255}));
    EXPECT_TRUE(isNear(blended<KXSpriteShaderColor>(navy), {0, 128, 255, 255}));
    EXPECT_TRUE(isNear(blended<KXSpriteShaderColor>(KXSprite::kPlaceholderFile), {204, 102, 51, 255}));
}

TEST_F(Shaders, DyeAndGrayRecolourThePicture) {
    auto* dyed = show<KXSpriteShaderColorHSL>(orange);
    dyed->setMaskColor(kGreen.rgb());
    dyed->setSaturationScale(0.5f);
    dyed->setLuminosityScale(2);
    // This is hue 120, saturation 0.6 × 0.5 = 0.3 and lightness 0.5, hence channels of 0.35 and
    // 0.65.
    EXPECT_TRUE(isNear(pixelAt({4, 4}), {89, 166, 89, 255}));

    add(KXSpriteShaderGray::create(orange))->setPosition(100, 100);
    EXPECT_TRUE(isNear(pixelAt({100, 100}), {127, 127, 127, 255}));
    // The name is taken already, so the existing shader is returned and the text is not used.
    EXPECT_EQ(KXSpriteShader::addShader("gray", "not a shader"), KXSpriteShaderGray::getShader());
    EXPECT_FALSE(KXSpriteShader::getShader("never added"));
}

TEST_F(Shaders, BothBlursSoftenAnEdgeAlike) {
    // One of three equal samples falls on the white: 255 / 3 = 85.
    const Color4B besideEdge{85, 85, 85, 255};
    show<KXSpriteShaderBlurQuick>(edge);
    EXPECT_TRUE(isNear(pixelAt({17, 24}), besideEdge));
    auto* blur = show<KXSpriteShaderBlur>(edge);
    blur->setBlurRadius(-2);
    blur->setBlurSampleNum(1);
    EXPECT_TRUE(isNear(pixelAt({17, 24}), besideEdge));
    EXPECT_TRUE(isNear(pixelAt({12, 24}), kBackdrop));
    blur->setBlurRadius(12);
    // Column 12 lies 6 away from the white, beyond a radius of 2 but within 12.
    EXPECT_GT(pixelAt({12, 24}).r, 20);
}

TEST_F(Shaders, MosaicGivesABlockOneColour) {
    show<KXSpriteShaderMosaic>(edge)->setMosaic(0);
    const Color4B block = pixelAt({24, 24});
    EXPECT_NEAR(block.r, 138, 3);
    // Columns 24 to 35 form one block of 12, even with a setting of 0.
    EXPECT_TRUE(isNear(pixelAt({35, 24}), block));
    EXPECT_TRUE(isNear(pixelAt({36, 24}), kPaper));

    show<KXSpriteShaderMosaic>(picture("fade.png", {48, 48}, [](int, int row) { return Color4B(5 * row, 0, 0, 255); }));
    EXPECT_TRUE(isNear(pixelAt({24, 35}), pixelAt({24, 24})));
}

TEST_F(Shaders, BlendEquationHoldsForOneSpriteOnly) {
    auto* sprite = show<KXSpriteBlendEquation>(orange);
    sprite->setBlendFunc({BlendFunc::kOne, BlendFunc::kOne});
    add(LayerColor::create({100, 100, 100, 255}), -1);
    tile({200, 200})->setOpacity(128);

    sprite->setBlendGlFuncSubtract();
    // Picture minus background: 204 - 100, 102 - 100, and 51 - 100 held at 0. The reverse leaves
    // 49 in blue alone.
    EXPECT_EQ(pixelAt({4, 4}).rgb(), (Color3B{104, 2, 0}));
    sprite->setBlendGlFuncReverseSutract();
    EXPECT_EQ(pixelAt({4, 4}).rgb(), (Color3B{0, 0, 49}));
    // The tile, drawn later, is added as usual: 128 + 100 × 127 / 255 = 178.
    EXPECT_TRUE(isNear(pixelAt({200, 200}), {178, 178, 178, 255}));
}

}  // namespace
}  // namespace tavvy::test
