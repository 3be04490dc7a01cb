/*
 * Compares an engine frame full of waving grids with a frame of plain layers drawn by GL alone.
 * The grids' waves repeat without end, so there is motion to work out however many rounds are
 * timed.
 */
#include "Bench.h"
#include "FillFloor.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/GridNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "support/Harness.h"

namespace tavvy::bench {
namespace {

constexpr int kGridCount = 5;
constexpr float kWaveSeconds = 10;
constexpr Waves kSeaWaves{.columns = 32, .rows = 24, .waves = 5, .amplitude = 5, .horizontal = true, .vertical = false};

/// Five waving seas in view at once, each half as high as the window.
void benchGrids() {
    test::Harness harness;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    const Size window = Director::instance().getWinSize();
    // The seas lie on top of each other in the middle of the window. Before the waves shift them,
    // they fill 5 * 0.5 = 2.5 windows, against the floor's four.
    for (int index = 0; index < kGridCount; ++index) {
        Sprite* sea = Sprite::createWithTexture(makePatternTexture({window.width, window.height / 2}));
        sea->setPosition(window.center());
        GridNode* grid = GridNode::create();
        grid->addChild(sea);
        grid->runAction(repeatForever(waves(kWaveSeconds, kSeaWaves)));
        scene->addChild(grid);
    }

    // Declared after the harness and so destroyed before it, since its destructor still calls GL.
    const FillFloor floor;
    const auto frame = [&] {
        harness.step();
        harness.draw();
    };
    reportRatio("grids", frame, [&] { floor.drawFrame(); });
}

const Benchmark grids("grids", benchGrids);

}  // namespace
}  // namespace tavvy::bench
