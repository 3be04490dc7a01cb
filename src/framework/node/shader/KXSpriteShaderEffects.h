#pragma once

#include "framework/node/shader/FragmentSources.h"
#include "framework/node/shader/KXSpriteShader.h"

namespace tavvy {

/// A sprite in shades of grey. Its program also serves `KXBase::setGrayEnabled`.
class KXSpriteShaderGray : public KXSprite {
public:
    static KXSpriteShaderGray* create(const std::string& file);
    static Program* getShader() { return KXSpriteShader::addShader("gray", kxshader_sprite_gray_frag); }

    /// Greys the sprite and its children.
    virtual void onInit() { setGrayEnabled(true, true); }
};

/// A blur whose weights fall evenly to nothing at the radius.
class KXSpriteShaderBlur : public KXSpriteShader {
public:
    static Program* getShader() { return addShader(kName, kxshader_sprite_blur_frag); }

    /// In texels; ignored unless positive.
    void setBlurRadius(float radius);
    float getBlurRadius() const { return radius_; }
    /// From the centre to the radius; ignored unless above 1.
    void setBlurSampleNum(float count);
    float getBlurSampleNum() const { return sampleCount_; }

protected:
    const char* getShaderName() const override { return kName; }
    const char* getShaderFrag() const override { return kxshader_sprite_blur_frag; }
    void onInitShaderEnded() override;
    void onDrawBindParameters(ProgramState& state) override;

private:
    static constexpr const char* kName = "blur";
    static constexpr float kDefaultRadius = 5;
    static constexpr float kDefaultSampleCount = 3;

    float radius_ = kDefaultRadius;
    float sampleCount_ = kDefaultSampleCount;
};

/// The default blur with its 25 samples fixed. On another node, set "resolution" to (1 / width, 1 / height).
class KXSpriteShaderBlurQuick : public KXSpriteShader {
public:
    static Program* getShader() { return addShader(kName, kxshader_sprite_blurquick_frag); }

protected:
    const char* getShaderName() const override { return kName; }
    const char* getShaderFrag() const override { return kxshader_sprite_blurquick_frag; }
    void onDrawBindParameters(ProgramState& state) override;

private:
    static constexpr const char* kName = "blurQuick";
};

/// Averages the picture in square blocks of the surface. It ignores the node's colour and opacity.
class KXSpriteShaderMosaic : public KXSpriteShader {
public:
    static Program* getShader() { return addShader(kName, kxshader_sprite_mosaic_frag); }

    /// The side of a block in pixels; ignored unless positive.
    void setMosaic(float size);
    float getMosaic() const { return blockSize_; }

protected:
    const char* getShaderName() const override { return kName; }
    const char* getShaderFrag() const override { return kxshader_sprite_mosaic_frag; }
    void onInitShaderEnded() override { blockSize_ = kDefaultBlockSize; }
    void onDrawBindParameters(ProgramState& state) override;

private:
    static constexpr const char* kName = "mosaic";
    static constexpr float kDefaultBlockSize = 12;

    float blockSize_ = kDefaultBlockSize;
};

/// Gives the picture the hue of a colour, and multiplies their saturations and their lightnesses.
class KXSpriteShaderColorHSL : public KXSpriteShader {
public:
    void setMaskColor(Color3B color) { maskColor_ = Color4F(Color4B(color)); }
    void setSaturationScale(float scale) { saturationScale_ = scale; }
    void setLuminosityScale(float scale) { luminosityScale_ = scale; }

protected:
    const char* getShaderName() const override { return "colorhsl"; }
    const char* getShaderFrag() const override { return kxshader_sprite_color_hsl_frag; }
    void onDrawBindParameters(ProgramState& state) override;

private:
    Color4F maskColor_;
    float saturationScale_ = 1;
    float luminosityScale_ = 1;
};

// The blend modes of the picture with the mask texture.

/// Darkens by the mask, and fades by its alpha.
class KXSpriteShaderMultiply : public KXSpriteShader {
protected:
    const char* getShaderName() const override { return "multiply"; }
    const char* getShaderFrag() const override { return kxshader_sprite_multiply_frag; }
};

/// Lightens by the mask.
class KXSpriteShaderScreen : public KXSpriteShader {
protected:
    const char* getShaderName() const override { return "screen"; }
    const char* getShaderFrag() const override { return kxshader_sprite_screen_frag; }
};

/// Multiplies the picture's dark channels and screens its light ones.
class KXSpriteShaderOverlay : public KXSpriteShader {
protected:
    const char* getShaderName() const override { return "overlay"; }
    const char* getShaderFrag() const override { return kxshader_sprite_overlay_frag; }
};

/// Takes the mask's hue, wherever the mask isn't transparent.
class KXSpriteShaderHue : public KXSpriteShader {
protected:
    const char* getShaderName() const override { return "hue"; }
    const char* getShaderFrag() const override { return kxshader_sprite_hue_frag; }
};

/// Takes the mask's saturation, wherever the mask isn't transparent.
class KXSpriteShaderSaturation : public KXSpriteShader {
protected:
    const char* getShaderName() const override { return "saturation"; }
    const char* getShaderFrag() const override { return kxshader_sprite_saturation_frag; }
};

/// Takes the mask's lightness, wherever the mask isn't transparent.
class KXSpriteShaderLuminosity : public KXSpriteShader {
protected:
    const char* getShaderName() const override { return "luminosity"; }
    const char* getShaderFrag() const override { return kxshader_sprite_luminosity_frag; }
};

/// Takes the mask's hue and saturation, wherever the mask isn't transparent.
class KXSpriteShaderColor : public KXSpriteShader {
protected:
    const char* getShaderName() const override { return "color"; }
    const char* getShaderFrag() const override { return kxshader_sprite_color_frag; }
};

}  // namespace tavvy
