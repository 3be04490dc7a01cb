/*
 * Draws a sprite through a shader that takes a hue matrix and an opacity as uniforms. Choosing a
 * program, shared or own, ends in useProgram, which looks up the uniform locations and sends both
 * values. Later changes of hue or colour send them again through those locations. Shared programs
 * stay in a static cache, keyed by name.
 */
#include "games/p004/SpriteWithHue.h"

#include <cmath>

#include "engine/render/ProgramState.h"

namespace tavvy {
namespace {

using ColorMatrix = SpriteWithHue::ColorMatrix;

/// The sines and cosines of the two turns that lay the grey axis along z.
constexpr float kHalfRoot2 = 0.70710677f;
constexpr float kTiltSine = 0.57735026f;
constexpr float kTiltCosine = 0.81649661f;

constexpr ColorMatrix xRotateMat(float s, float c) { return {1, 0, 0, 0, c, s, 0, -s, c}; }
constexpr ColorMatrix yRotateMat(float s, float c) { return {c, 0, -s, 0, 1, 0, s, 0, c}; }
constexpr ColorMatrix zRotateMat(float s, float c) { return {c, s, 0, -s, c, 0, 0, 0, 1}; }

ColorMatrix matrixMult(const ColorMatrix& left, const ColorMatrix& right) {
    ColorMatrix product{};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            for (size_t k = 0; k < 3; ++k) product[3 * row + column] += left[3 * row + k] * right[3 * k + column];
        }
    }
    return product;
}

// The matrix is linear, so scaling it scales the resulting colour: at alpha 0.5 each entry is
// halved.
ColorMatrix premultiplyAlpha(ColorMatrix matrix, float alpha) {
    for (float& entry : matrix) entry *= alpha;
    return matrix;
}

Program* loadProgram() { return Program::createWithFiles("shader/hueChange.vsh", "shader/hueChange.fsh"); }

}  // namespace

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    const auto sprite = makeRef<SpriteWithHue>();
    return sprite->initWithFile(file) ? autoreleased(sprite) : nullptr;
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture* texture, float radians) {
    const auto sprite = makeRef<SpriteWithHue>();
    // Set before initialising, because the upload of the matrix in there already reads it.
    sprite->hue_ = radians;
    return texture && sprite->initWithTexture(texture) ? autoreleased(sprite) : nullptr;
}

// Tilts the grey axis onto z, turns by the angle, then undoes both tilts in reverse order. As a
// row, (1, 1, 1) becomes (1, 0, 1.41) after the x turn and (0, 0, 1.73) after the y turn, so the z
// turn leaves greys alone.
ColorMatrix SpriteWithHue::hueMatrix(float radians) {
    ColorMatrix matrix = xRotateMat(kHalfRoot2, kHalfRoot2);
    for (const ColorMatrix& turn :
         {yRotateMat(-kTiltSine, kTiltCosine), zRotateMat(std::sin(radians), std::cos(radians)),
          yRotateMat(kTiltSine, kTiltCosine), xRotateMat(-kHalfRoot2, kHalfRoot2)}) {
        matrix = matrixMult(matrix, turn);
    }
    return matrix;
}

bool SpriteWithHue::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!KXPenSprite::initWithTexture(texture, rect, rotated)) return false;
    addShader("hue");
    return true;
}

Program* SpriteWithHue::addShader(const std::string& name) {
    // A new name gives a null entry, filled at once. The name is only a key: the same two files
    // are loaded for any name.
    RefPtr<Program>& shared = s_glProgramHueCache[name];
    if (!shared) shared = loadProgram();
    useProgram(shared);
    return shared;
}

void SpriteWithHue::initShader() { useProgram(loadProgram()); }

void SpriteWithHue::useProgram(Program* program) {
    program_ = program;
    setProgramState(ProgramState::create(program));
    getUniformLocations();
    updateColor();
}

void SpriteWithHue::getUniformLocations() {
    hueLocation_ = program_->getUniformLocation("u_hue");
    alphaLocation_ = program_->getUniformLocation("u_alpha");
}

void SpriteWithHue::setHue(float radians) {
    hue_ = radians;
    updateColorMatrix();
}

void SpriteWithHue::updateColor() {
    KXPenSprite::updateColor();
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::updateColorMatrix() {
    // program_ is null until useProgram has run, so an earlier colour update sends nothing.
    if (program_) program_->setUniformMat3(hueLocation_, premultiplyAlpha(hueMatrix(hue_), alpha()).data());
}

void SpriteWithHue::updateAlpha() {
    if (program_) program_->setUniformFloat(alphaLocation_, alpha());
}

}  // namespace tavvy
