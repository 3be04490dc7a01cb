/*
 * Hands each effect's settings to its shader as uniforms before a draw. The setters here only
 * store a value, or keep the old one if the new is out of range.
 */
#include "framework/node/shader/KXSpriteShaderEffects.h"

namespace tavvy {

KXSpriteShaderGray* KXSpriteShaderGray::create(const std::string& file) {
    auto* sprite = createAs<KXSpriteShaderGray>(file);
    if (sprite) sprite->onInit();
    return sprite;
}

void KXSpriteShaderBlur::setBlurRadius(float radius) {
    if (radius > 0) radius_ = radius;
}

void KXSpriteShaderBlur::setBlurSampleNum(float count) {
    // At 1 the shader would sample just the centre. At 0.5 with radius 5 the step is 10, so the
    // first point, 10 - 5 = 5, is already outside the loop and the weights stay 0.
    if (count > 1) sampleCount_ = count;
}

void KXSpriteShaderBlur::onInitShaderEnded() {
    // Settings made before initialisation are lost here.
    radius_ = kDefaultRadius;
    sampleCount_ = kDefaultSampleCount;
}

void KXSpriteShaderBlur::onDrawBindParameters(ProgramState& state) {
    state.setUniform("resolution", getTexelSize());
    state.setUniform("blurRadius", radius_);
    state.setUniform("sampleNum", sampleCount_);
    state.setUniform("sampleStep", radius_ / sampleCount_);
}

void KXSpriteShaderBlurQuick::onDrawBindParameters(ProgramState& state) {
    state.setUniform("resolution", getTexelSize());
}

void KXSpriteShaderMosaic::setMosaic(float size) {
    if (size > 0) blockSize_ = size;
}

void KXSpriteShaderMosaic::onDrawBindParameters(ProgramState& state) {
    // The mosaic shader divides by the size itself, unlike the blurs.
    state.setUniform("resolution", getTextureSize().toVec2());
    state.setUniform("mosaic", blockSize_);
}

void KXSpriteShaderColorHSL::onDrawBindParameters(ProgramState& state) {
    state.setUniform("s_scale", saturationScale_);
    state.setUniform("l_scale", luminosityScale_);
    state.setUniform("c_mask", Vec3{maskColor_.r, maskColor_.g, maskColor_.b});
}

}  // namespace tavvy
