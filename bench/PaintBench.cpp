/*
 * Measures a frame in which a finger draws on a canvas as large as the window. The finger goes
 * down once, before the timing, and never lifts, so every timed frame goes on with the same
 * stroke: one touch move, one step and one drawing.
 */
#include "Bench.h"
#include "FillFloor.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/node/paint/KXCanvas.h"
#include "support/Harness.h"

namespace tavvy::bench {
namespace {

constexpr int kBrushSide = 64;
constexpr Color4B kInk{120, 20, 60, 160};
constexpr float kPointsPerFrame = 200;
constexpr float kRadiansPerFrame = 0.7f;

KXPen* makeBrush() {
    const RefPtr<Image> image = Image::blank(kBrushSide, kBrushSide);
    for (int y = 0; y < kBrushSide; ++y) {
        for (int x = 0; x < kBrushSide; ++x) image->setPixel(x, y, kInk);
    }
    // The pen is created from the name alone, so the image has to be in the cache under that name
    // first.
    Director::instance().getTextureCache().addImage(image, "brush");
    return KXPen::create("brush");
}

/// A finger circles fast on a window-sized canvas, with a stamp on every pixel of its way.
void benchPainting() {
    test::Harness harness;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    const Size window = Director::instance().getWinSize();
    KXCanvas* canvas = KXCanvas::create(window.width, window.height);
    canvas->setPen(makeBrush());
    canvas->setTouchDrawEnabled(true);
    scene->addChild(canvas);
    harness.step();

    Vec2 stride{kPointsPerFrame, 0};
    Vec2 finger = window.center() - Vec2{kPointsPerFrame / 2, window.height / 3};
    harness.touchDown(finger);
    const FillFloor floor;
    const auto frame = [&] {
        // The exchange moves the finger by the old stride and stores the turned one for the next
        // frame. The first move thus runs level, from 100 points left of the middle to 100 right
        // of it. At 0.7 radians a frame, the path comes round in about nine frames, on a circle of
        // some 290 points in radius.
        finger += std::exchange(stride, stride.rotated(kRadiansPerFrame));
        harness.touchMove(finger);
        harness.step();
        harness.draw();
    };
    reportRatio("paint", frame, [&] { floor.drawFrame(); });
}

const Benchmark painting("paint", benchPainting);

}  // namespace
}  // namespace tavvy::bench
