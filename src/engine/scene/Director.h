#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Mat4.h"
#include "engine/core/Ref.h"

namespace engine {

/// Owns the running scene and makes the frames. The object itself lasts as long as the process.
class Director {
public:
    enum class Projection { Flat, Perspective };

    static Director& instance();

    /// Starts the engine on a surface of this many pixels. Its GL context must be current.
    void open(Size frameSize);
    /// Lets go of the scene and of all GL resources, while the context still exists.
    void close();
    /// For a host whose GL context was lost and replaced: resources rebuild themselves, and the game is told.
    void onContextRecreated();
    /// For process-wide holders of textures: `release` runs in every `close`, the last one given first.
    void beforeClosing(std::function<void()> release) { releases_.push_back(std::move(release)); }
    bool isOpen() const { return view_ != nullptr; }

    /// These three exist while the director is open.
    View& getView() const { return *view_; }
    Renderer& getRenderer() const { return *renderer_; }
    TextureCache& getTextureCache() const { return *textureCache_; }

    /// In points; zero while closed.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    /// Either way the plane z = 0 maps point for point onto the window.
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }
    /// From world space to clip space.
    Mat4 getProjectionMatrix() const;
    /// How far the eye is in front of the plane z = 0.
    float getEyeDistance() const;

    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }

    /// The scene takes over at the end of the next step, after a fade through black if `fadeSeconds` is given.
    void replaceScene(Scene* scene, float fadeSeconds = 0);
    void runWithScene(Scene* scene) { replaceScene(scene); }
    Scene* getRunningScene() const { return runningScene_; }

    /// While stopped, steps do nothing, and that time never arrives as elapsed time.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    /// Asks the host to quit.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    /// Advances the game by the time that the clock has moved since the last step.
    void step();
    /// Draws the scene into the frame buffer; the host presents it.
    void draw();
    float getDeltaTime() const { return deltaTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }

private:
    Director();
    ~Director();
    void advanceSceneChange();
    void drawFade();

    std::unique_ptr<View> view_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureCache> textureCache_;
    std::vector<std::function<void()>> releases_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    Projection projection_ = Projection::Perspective;
    float animationInterval_ = 1.0f / 60;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
    double lastStepTime_ = 0;
    float deltaTime_ = 0;
    unsigned totalFrames_ = 0;
    bool animating_ = true;
    bool ended_ = false;
};

}  // namespace engine
