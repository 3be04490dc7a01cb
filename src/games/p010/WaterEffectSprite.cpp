/*
 * Draws a sprite through a shader that shifts its texture lookups in moving rings. The shader
 * program is shared, while each sprite holds its own state with the time, speed and strength of
 * its wobble. A scheduled update advances the time and lets the strength fade, and the same values
 * are sent again whenever the renderer is recreated.
 */
#include "games/p010/WaterEffectSprite.h"

#include "engine/events/EventDispatcher.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Application.h"

namespace tavvy {

// Only the projection is applied here, so the vertices must arrive already transformed by their
// node.
const char* const water_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// The shift points along the line from the texture's origin and is never longer than ampFactor. At
// (0.3, 0.4), p is (0.6, 0.8) and len is 1, so the phase is time * timeFactor + 16. At the origin
// len is 0, and the test avoids dividing by it.
const char* const water_frag = R"(
uniform sampler2D u_texture;
uniform float time;
uniform float timeFactor;
uniform float ampFactor;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec2 p = 2.0 * v_texCoord;
    float len = length(p);
    vec2 wobble = len > 0.0 ? cos(time * timeFactor + len * 16.0) * ampFactor * (p / len) : vec2(0.0);
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord + wobble);
})";

namespace {

/// Shared by every water sprite, and rebuilt from its source after the renderer comes back.
Program* waterProgram() {
    static const RefPtr<Program> program = makeRef<Program>(water_vert, water_frag);
    return program.get();
}

}  // namespace

WaterEffectSprite* WaterEffectSprite::create(const std::string& file) {
    auto sprite = makeRef<WaterEffectSprite>();
    if (!sprite->initWithFile(file)) return nullptr;
    return autoreleased(sprite);
}

bool WaterEffectSprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    EventDispatcher::instance().addCustomListener(kEventRendererRecreated, this, [this](CustomEvent*) {
        // The new state starts without this sprite's values, so all three uniforms are sent again
        // after it is set. The elapsed time is kept, and the wobble goes on from the same phase.
        setProgramState(nullptr);
        initGLProgram();
        sendUniforms();
    });
    initGLProgram();
    setTimeFactor(kStartingTimeFactor);
    ampFactor_ = kStartingAmp;
    sendUniforms();
    schedule("update", [this](float dt) { update(dt); });
    return true;
}

void WaterEffectSprite::initGLProgram() { setProgramState(ProgramState::create(waterProgram())); }

void WaterEffectSprite::setTimeFactor(float factor) {
    timeFactor_ = factor;
    if (ProgramState* state = getProgramState()) state->setUniform("timeFactor", timeFactor_);
}

void WaterEffectSprite::sendUniforms() {
    ProgramState* state = getProgramState();
    if (!state) return;
    state->setUniform("timeFactor", timeFactor_);
    state->setUniform("ampFactor", ampFactor_);
    state->setUniform("time", elapsedTime_);
}

void WaterEffectSprite::update(float dt) {
    ProgramState* state = getProgramState();
    if (!state) return;
    if (ampFactor_ > kRestingAmp && ampFactor_ <= kHighestDecayingAmp) {
        // The step is per frame and doesn't depend on dt: the starting 0.011 takes about 10 frames
        // to settle at 0.01, and 0.03 about 200.
        ampFactor_ -= kAmpStep;
        state->setUniform("ampFactor", ampFactor_);
    }
    elapsedTime_ += dt;
    state->setUniform("time", elapsedTime_);
}

}  // namespace tavvy
