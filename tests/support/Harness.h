#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/View.h"
#include "framework/Prelude.h"
#include "support/Paths.h"

namespace tavvy::test {

inline constexpr Size kDesignSize{1363, 768};
inline constexpr int kFramesPerSecond = 60;

struct HarnessOptions {
    Size size = kDesignSize;
    unsigned seed = 1;
    /// Empty for a temporary folder that goes with the harness.
    std::string dataDir;
};

/// Runs the real engine off screen on a real GL context, with a virtual clock and a fixed seed. One at a time.
/// Points are world points, y up. Frames are drawn only on request, so a minute passes in about a second.
class Harness {
public:
    static constexpr int kFingers = 10;

    /// Throws std::runtime_error when there is no GL.
    explicit Harness(const HarnessOptions& options = {});
    Harness(const Harness&) = delete;
    virtual ~Harness();

    /// Ends in "/".
    const std::string& dataDir() const { return dataDir_; }

    void step(int frames = 1);
    void wait(float seconds);
    /// Steps until the condition holds; false if it still doesn't after `seconds`.
    bool waitUntil(const std::function<bool()>& condition, float seconds);
    /// Draws every `frames`-th step from now on; 0 for none.
    void drawEvery(int frames) { drawInterval_ = frames; }

    /// These enter where a finger's events would, and let no time pass.
    void touchDown(Vec2 point, int finger = 0);
    void touchMove(Vec2 point, int finger = 0);
    void touchUp(int finger = 0);
    void touchCancel(int finger = 0);
    /// Moves a finger that is down in a straight line, one event a frame.
    void slide(Vec2 to, float seconds, int finger = 0);
    void tap(Vec2 point);
    void drag(Vec2 from, Vec2 to, float seconds = 0.5f);
    void pressKey(KeyCode key);

    /// Draws a frame and waits for the GPU to finish it.
    void draw();
    /// Draws a frame and reads it back, top row first.
    RefPtr<Image> screenshot();
    /// Draws a frame and reads one point of it.
    Color4B pixelAt(Vec2 point);

protected:
    /// Every frame and every touch passes through these.
    virtual void stepOnce();
    virtual void sendTouch(TouchPhase phase, int finger, Vec2 point);

private:
    std::string dataDir_;
    bool ownsDataDir_;
    int drawInterval_ = 0;
    int framesUndrawn_ = 0;
    std::array<Vec2, kFingers> fingers_;
};

}  // namespace tavvy::test
