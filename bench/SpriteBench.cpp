/*
 * Moves 10,000 spinning sprites in the engine and sets its frame time against two others: the same
 * quads drawn by GL alone, and a LÖVE program that draws as many sprites. The engine's frame
 * advances a shared frame number, and the GL floor then computes its quads for that same number,
 * so the order of work before floor matters. LÖVE runs as a child process that is asked for one
 * frame at a time over a pair of pipes.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Bench.h"
#include "FillFloor.h"
#include "engine/core/Random.h"
#include "engine/io/Scalar.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "support/Harness.h"
#include "support/Paths.h"

namespace tavvy::bench {
namespace {

constexpr int kSpriteCount = 10'000;
constexpr Size kSpriteSize{64, 64};
constexpr float kOrbitRadius = 20;
constexpr float kDegreesPerFrame = 3;
constexpr int kRounds = 40;
constexpr int kLongestAnswer = 64;

/// Circles its home while it spins.
struct Mover {
    // At 3 degrees a frame, a turn takes 120 frames. The angle isn't wrapped and grows past 360.
    float degreesAt(int frame) const { return startDegrees + frame * kDegreesPerFrame; }
    Vec2 positionAt(int frame) const { return home + Vec2(kOrbitRadius, 0).rotated(toRadians(degreesAt(frame))); }

    // Does by hand what the engine does for a sprite at this position and rotation. The spin takes
    // the negative of the angle that the orbit uses, so the two turn in opposite senses.
    Quad quadAt(int frame) const {
        const Vec2 center = positionAt(frame);
        const Vec2 right = Vec2(kSpriteSize.width / 2, 0).rotated(-toRadians(degreesAt(frame)));
        // The corners start at -1 and 1, as factors for the two half-axes below.
        Quad quad = makeQuad({-1, -1, 2, 2}, {0, 1}, {1, 0}, Color4B(kWhite));
        for (Vertex& vertex : quad) {
            // The second axis is the first turned by a quarter, with the same length, so this
            // holds for square sprites only. Unturned, right is (32, 0) and the other (0, 32),
            // which puts the corner (1, 1) at center + (32, 32).
            const Vec2 corner = center + right * vertex.position.x + Vec2(-right.y, right.x) * vertex.position.y;
            vertex.position = {corner.x, corner.y, 0};
        }
        return quad;
    }

    Vec2 home;
    float startDegrees;
    Sprite* sprite;
};

/// The same work in LÖVE (bench/love), on the same off-screen GL and software rasteriser, whose settings it takes from
/// this process's environment. It draws a frame whenever it is asked, so that its frames alternate with the engine's
/// and meet the same load on the machine.
class LoveSprites {
public:
    explicit LoveSprites(Size window) {
        std::vector<std::string> words{"love",
                                       test::projectPath("bench/love"),
                                       std::to_string(static_cast<int>(window.width)),
                                       std::to_string(static_cast<int>(window.height)),
                                       std::to_string(kSpriteCount),
                                       std::to_string(static_cast<int>(kSpriteSize.width))};
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        int requests[2];
        int answers[2];
        // Without O_CLOEXEC, the child would inherit the writing end of its own input as well, and
        // would never see that input end.
        if (pipe2(requests, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) {
            throw std::runtime_error("can't make a pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, requests[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
        setenv("SDL_VIDEODRIVER", "offscreen", true);
        // Looks for love on the PATH. The child gets its two pipe ends as standard input and
        // output, and the offscreen setting through the environment.
        const int error = posix_spawnp(&process_, "love", &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The child has its own copies of these ends. If this process kept the writing end of the
        // answers, fgets would wait for ever once love had ended.
        close(requests[0]);
        close(answers[1]);
        if (error != 0) {
            // A constructor that throws gets no destructor call, so the remaining ends are closed
            // here.
            close(requests[1]);
            close(answers[0]);
            throw std::runtime_error("can't start love; scripts/bench installs it");
        }
        requests_ = fdopen(requests[1], "w");
        answers_ = fdopen(answers[0], "r");
    }
    LoveSprites(const LoveSprites&) = delete;
    LoveSprites& operator=(const LoveSprites&) = delete;

    /// Its end of input ends it.
    ~LoveSprites() {
        // Must come before waitpid: love waits for requests until its input ends, and the wait
        // would never return.
        std::fclose(requests_);
        std::fclose(answers_);
        if (process_ > 0) waitpid(process_, nullptr, 0);
    }

    /// Has it draw the next frame, and gives the milliseconds that it took.
    double frame() const {
        char line[kLongestAnswer];
        // One newline asks for one frame, and one line answers. Without the flush, the request
        // would stay in the buffer while both sides wait for each other.
        if (std::fputc('\n', requests_) == EOF || std::fflush(requests_) != 0 ||
            !std::fgets(line, sizeof line, answers_)) {
            throw std::runtime_error("love didn't draw the sprites");
        }
        return engine::scalarValue<double>(line);
    }

private:
    pid_t process_ = 0;
    std::FILE* requests_ = nullptr;
    std::FILE* answers_ = nullptr;
};

void benchSprites() {
    test::Harness harness;
    Director& director = Director::instance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);

    // All sprites share this one texture, so the floor gets by with a single draw call of 60,000
    // indices.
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
        // The frame number is the one that the last engine frame has set. Working out the quads
        // counts towards the floor's time, as moving the sprites counts towards the engine's.
        for (int index = 0; index < kSpriteCount; ++index) quads[index] = movers[index].quadAt(frame);
        raw.drawFrame(quads, textures);
    };

    reportRatio("sprites", engineFrame, floorFrame, kRounds);
    // Counted after the timed rounds, so what the engine allocates only in its first frames
    // doesn't show.
    report("sprites_frame_allocations", countAllocations(engineFrame));
    // The floor's draws go to GL directly and not through this renderer.
    report("sprites_draw_calls", director.getRenderer().getStatistics().drawCalls);

    // Its floor is the other engine: "sprites_love_floor_ms" is a frame of LÖVE's.
    const LoveSprites love(window);
    reportRatioOfTimes(
        "sprites_love", [&] { return millisecondsOf(engineFrame); }, [&] { return love.frame(); }, kRounds);
}

const Benchmark sprites("sprites", benchSprites);

}  // namespace
}  // namespace tavvy::bench
