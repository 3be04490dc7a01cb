#include <cmath>

#include "Bench.h"
#include "FillFloor.h"
#include "engine/core/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "support/Harness.h"

namespace tavvy::bench {
namespace {

constexpr int kSpriteCount = 10'000;
constexpr Size kSpriteSize{64, 64};
constexpr float kOrbitRadius = 20;
constexpr float kDegreesPerFrame = 3;
constexpr int kRounds = 40;

/// Circles its home while it spins.
struct Mover {
    float degreesAt(int frame) const { return startDegrees + frame * kDegreesPerFrame; }
    Vec2 positionAt(int frame) const { return home + Vec2(kOrbitRadius, 0).rotated(toRadians(degreesAt(frame))); }

    Quad quadAt(int frame) const {
        const Vec2 center = positionAt(frame);
        const Vec2 right = Vec2(kSpriteSize.width / 2, 0).rotated(-toRadians(degreesAt(frame)));
        Quad quad = makeQuad({-1, -1, 2, 2}, {0, 1}, {1, 0}, Color4B(kWhite));
        for (Vertex& vertex : quad) {
            const Vec2 corner = center + right * vertex.position.x + Vec2(-right.y, right.x) * vertex.position.y;
            vertex.position = {corner.x, corner.y, 0};
        }
        return quad;
    }

    Vec2 home;
    float startDegrees;
    Sprite* sprite;
};

void benchSprites() {
    test::Harness harness;
    Director& director = Director::instance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);

    const std::vector<RefPtr<Texture>> textures{makePatternTexture(kSpriteSize)};
    const Size window = director.getWinSize();
    std::vector<Mover> movers;
    for (int index = 0; index < kSpriteCount; ++index) {
        movers.push_back({{Random::real(0, window.width), Random::real(0, window.height)},
                          Random::real(0, 360),
                          Sprite::createWithTexture(textures.front())});
        scene->addChild(movers.back().sprite);
    }

    int frame = 0;
    const std::function<void()> engineFrame = [&] {
        ++frame;
        for (const Mover& mover : movers) {
            mover.sprite->setPosition(mover.positionAt(frame));
            mover.sprite->setRotation(mover.degreesAt(frame));
        }
        harness.step();
        harness.draw();
    };
    const RawQuads raw(kSpriteCount);
    std::vector<Quad> quads(kSpriteCount);
    const auto floorFrame = [&] {
        for (int index = 0; index < kSpriteCount; ++index) quads[index] = movers[index].quadAt(frame);
        raw.drawFrame(quads, textures);
    };

    reportRatio("sprites", engineFrame, floorFrame, kRounds);
    report("sprites_frame_allocations", countAllocations(engineFrame));
    report("sprites_draw_calls", director.getRenderer().getStatistics().drawCalls);
}

const Benchmark sprites("sprites", benchSprites);

}  // namespace
}  // namespace tavvy::bench
