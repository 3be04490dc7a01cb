/*
 * Runs the engine's frames and the change of scenes. `open` builds the view, renderer and texture
 * cache that `step` and `draw` need, and `close` takes them down. `step` moves time on, delivers
 * loaded textures, ticks the scheduler and only then changes the scene; `draw` shows the result
 * and lays the fade over it. `replaceScene` merely records the next scene, and the fade counters
 * it resets link the two halves of the frame.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Settings.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/View.h"

namespace engine {
namespace {

constexpr float kFieldOfView = toRadians(60);
constexpr float kNearPlane = 10;
constexpr float kFlatDepth = 1024;
/// After a stall the game slows down rather than jumping ahead.
constexpr double kLongestStep = 0.2;

void leave(Scene* scene) {
    if (!scene) return;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
}

}  // namespace

Director& Director::instance() {
    static auto* director = new Director;
    return *director;
}

Director::Director() = default;

Director::~Director() = default;

void Director::open(Size frameSize) {
    view_ = std::make_unique<View>(frameSize);
    renderer_ = std::make_unique<Renderer>();
    textureCache_ = std::make_unique<TextureCache>();
    ended_ = false;
    startAnimation();
}

void Director::close() {
    if (!isOpen()) return;
    // The scene leaves and the registered releases run while the view, renderer and texture cache
    // still exist, as their code may use them. The view goes last, and with it `isOpen` turns
    // false, so a second `close` does nothing.
    leave(runningScene_);
    runningScene_ = nextScene_ = nullptr;
    fadeSeconds_ = 0;
    Ref::drainAutoreleased();
    for (auto release = releases_.rbegin(); release != releases_.rend(); ++release) (*release)();
    Audio::end();
    Settings::instance().flush();
    SpriteFrameCache::instance().removeSpriteFrames();
    textureCache_.reset();
    renderer_.reset();
    view_.reset();
}

void Director::onContextRecreated() {
    GpuName::forgetAll();
    EventDispatcher::instance().dispatchCustomEvent(kEventRendererRecreated);
}

Size Director::getWinSize() const { return view_ ? view_->getVisibleSize() : Size{}; }

// At this distance the field of view spans exactly the window's height at z = 0: a height of 720
// gives 360 / tan(30°), about 623.5.
float Director::getEyeDistance() const { return getWinSize().height / 2 / std::tan(kFieldOfView / 2); }

Mat4 Director::getProjectionMatrix() const {
    const Size size = getWinSize();
    if (projection_ == Projection::Flat) {
        return Mat4::orthographic(0, size.width, 0, size.height, -kFlatDepth, kFlatDepth);
    }
    const float eye = getEyeDistance();
    return Mat4::perspective(kFieldOfView, size.width / size.height, kNearPlane, eye + size.width) *
           Mat4::translation({-size.width / 2, -size.height / 2, -eye});
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    nextScene_ = scene;
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0;
}

void Director::startAnimation() {
    animating_ = true;
    // Restarting the clock here keeps the stopped time out of the next step.
    lastStepTime_ = Clock::seconds();
}

void Director::step() {
    if (!animating_) return;
    const double now = Clock::seconds();
    // A pause of 3 seconds counts as 0.2, and a clock that went backwards counts as 0.
    deltaTime_ = static_cast<float>(std::clamp(now - std::exchange(lastStepTime_, now), 0.0, kLongestStep));
    ++totalFrames_;

    renderer_->setWindow(view_->getViewport(), getProjectionMatrix());
    Audio::update();
    textureCache_->update();
    Scheduler::instance().tick(deltaTime_);
    advanceSceneChange();
    renderer_->render();  // What was queued for render targets must not wait for a frame that is drawn.
    Ref::drainAutoreleased();
}

// The scenes change places in the middle of a fade, when all is black.
void Director::advanceSceneChange() {
    fadeElapsed_ = std::min(fadeElapsed_ + deltaTime_, fadeSeconds_);
    // With a fade of 1 second the change comes once 0.5 has passed. With none, 0 < 0 is false and
    // it comes in the same step.
    if (!nextScene_ || fadeElapsed_ < fadeSeconds_ / 2) return;
    // Emptied before the scenes' callbacks run, so that one of them may call `replaceScene`
    // without its request being lost.
    const RefPtr<Scene> entering = std::exchange(nextScene_, nullptr);
    leave(runningScene_);
    runningScene_ = entering;
    entering->onEnter();
    entering->onEnterTransitionDidFinish();
}

void Director::draw() {
    renderer_->beginFrame(view_->getViewport(), getProjectionMatrix());
    if (runningScene_) runningScene_->visit();
    renderer_->render();
    if (fadeElapsed_ < fadeSeconds_) drawFade();
}

void Director::drawFade() {
    // Rises from 0 to 1 at the middle and falls again: a quarter of the way through it is 1 - |0.5
    // - 1| = 0.5. `draw` calls this only while the elapsed time is below `fadeSeconds_`, so the
    // divisor is above zero.
    const float darkness = 1 - std::abs(2 * fadeElapsed_ / fadeSeconds_ - 1);
    Node* veil = LayerColor::create(Color4F(0, 0, 0, darkness).toBytes());
    veil->visit();
    renderer_->render();
}

}  // namespace engine
