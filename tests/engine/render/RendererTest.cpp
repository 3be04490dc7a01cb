/*
 * Checks how the renderer turns queued commands into a frame: order, blending, batching, clipping,
 * programs, recovery of resources and reuse of the last frame. Nodes queue quads or raw GL
 * commands when visited; the renderer sorts them by global z, keeps the queued order among equals,
 * and joins neighbours with equal materials. Tests read pixels from a drawn frame and take that
 * frame's draw calls from the statistics, so a count has to be read before anything else is drawn.
 * Switches such as snapping and frame reuse are turned around single frames to compare results.
 */
#include <algorithm>
#include <array>
#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NineSliceSprite.h"
#include "engine/render/GL.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kSpot{100, 100};

// The projection is the one matrix applied, so positions must arrive with the node's transform
// already in them. The test doesn't set `u_projection`; the renderer supplies it.
constexpr const char* kProjectingSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec2 v_texCoord;
void main() { gl_Position = u_projection * a_position; v_texCoord = a_texCoord; })";

// Takes its picture from `u_mask` and ignores the sprite's own texture and colour, so a red sprite
// shows no red unless the mask has some.
constexpr const char* kTintSource = R"(
uniform vec3 u_tint;
uniform sampler2D u_mask;
varying vec2 v_texCoord;
void main() { gl_FragColor = vec4(u_tint, 1.0) * texture2D(u_mask, v_texCoord); })";

/// Runs raw GL before and after its children.
struct Bracket : Node {
    // The commands enclose the children only among what is queued at this node's z. A child at a
    // higher global z is drawn after `after` has run, and one at a lower z before `before`.
    void visit(Renderer& renderer, const Mat4& parentTransform) override {
        renderer.addCommand(getGlobalZOrder(), before, digest, reach);
        Node::visit(renderer, parentTransform);
        renderer.addCommand(getGlobalZOrder(), after, digest, afterReach);
    }

    std::function<void()> before, after;
    std::optional<uint64_t> digest;
    Renderer::CommandReach reach = Renderer::CommandReach::Anything;
    Renderer::CommandReach afterReach = Renderer::CommandReach::Anything;
};

// Sets a fixed box in pixels from the bottom left of the bound target. It takes no account of a
// clip around it, and its end turns clipping off altogether, so it isn't for nesting.
Node* clipTo(int x, int y, int width, int height) {
    auto* clip = engine::create<Bracket>();
    clip->before = [=] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
    };
    clip->after = [] {
        // Has to respect the target being drawn into, as what follows the clip there is placed by
        // this viewport.
        Director::instance().getRenderer().setStandardViewport();
        glDisable(GL_SCISSOR_TEST);
    };
    return clip;
}

/// Narrows the scissor box in force to the pixels given, as a clipping layer does, and says that it draws nothing.
Node* clipWithin(int x, int y, int width, int height) {
    auto* clip = engine::create<Bracket>();
    // Shared by the two callbacks: `before` stores the state it finds when the frame is drawn, and
    // `after` puts that back. Plain values captured by copy would leave each with its own.
    auto outer = std::make_shared<std::array<GLint, 4>>();
    auto wasOn = std::make_shared<GLboolean>();
    clip->before = [=] {
        glGetIntegerv(GL_SCISSOR_BOX, outer->data());
        *wasOn = glIsEnabled(GL_SCISSOR_TEST);
        const auto [left, bottom, outerWidth, outerHeight] = *outer;
        const int right = *wasOn ? std::min(x + width, left + outerWidth) : x + width;
        const int top = *wasOn ? std::min(y + height, bottom + outerHeight) : y + height;
        const int inLeft = *wasOn ? std::max(x, left) : x, inBottom = *wasOn ? std::max(y, bottom) : y;
        glEnable(GL_SCISSOR_TEST);
        // Boxes that don't meet give negative sizes, which GL refuses, leaving the outer box in
        // force. Inside a box at 780, 200 of 40 by 200, one at 700, 500 of 20 by 20 comes to 720 -
        // 780 = -60 by 400 - 500 = -100, held to 0 by 0.
        glScissor(inLeft, inBottom, std::max(right - inLeft, 0), std::max(top - inBottom, 0));
    };
    clip->after = [=] {
        const auto [left, bottom, outerWidth, outerHeight] = *outer;
        glScissor(left, bottom, outerWidth, outerHeight);
        if (!*wasOn) glDisable(GL_SCISSOR_TEST);
    };
    clip->digest = 1;
    clip->reach = Renderer::CommandReach::StateOnly;
    clip->afterReach = Renderer::CommandReach::UndoesState;
    return clip;
}

/// Queues a quad of its own, as nodes other than sprites do.
struct QuadNode : Node {
    // The quad starts at the node's origin, so to centre it on a point a test has to place the
    // node half its size to the left and below.
    void draw(Renderer& renderer, const Mat4& transform) override {
        renderer.drawQuad(material, makeQuad({Vec2(), getContentSize()}, {0, 1}, {1, 0}, Color4B(kWhite)), transform,
                          getGlobalZOrder());
    }

    Material material;
};

using RendererTest = DrawingTest;

TEST_F(RendererTest, BlendsByTheNodesFactors) {
    add(spriteOf(solid(kBlue), kSpot));
    Sprite* top = add(spriteOf(solid(kRed), kSpot));
    top->setOpacity(128);
    // The source is red at half opacity, (128, 0, 0, 128) premultiplied, over opaque blue. One
    // minus its alpha leaves 127 of the blue; adding keeps all 255; erasing scales colour and
    // alpha alike to 127; without blending the source replaces even the alpha.
    const std::pair<BlendFunc, Color4B> cases[] = {
        {kBlendPremultiplied, {128, 0, 127, 255}},
        {{BlendFunc::kOne, BlendFunc::kOne}, {128, 0, 255, 255}},
        {kBlendErase, {0, 0, 127, 127}},
        {kBlendDisabled, {128, 0, 0, 128}},
    };
    for (const auto& [blend, expected] : cases) {
        top->setBlendFunc(blend);
        EXPECT_TRUE(isNear(pixelAt(kSpot), expected));
    }
}

TEST_F(RendererTest, GlobalZOutranksTheTreeAndIsNotInherited) {
    Sprite* parent = add(spriteOf(solid(kRed), kSpot));
    parent->addChild(spriteOf(solid(kGreen), {20, 20}));
    add(spriteOf(solid(kBlue), kSpot));
    EXPECT_EQ(pixelAt(kSpot), kBlue);

    parent->setGlobalZOrder(1);
    // Had the child taken over z 1, it would cover its parent with green.
    EXPECT_EQ(pixelAt(kSpot), kRed);
    parent->setGlobalZOrder(-1);
    EXPECT_EQ(pixelAt(kSpot), kBlue);
}

TEST_F(RendererTest, BatchesEqualMaterialsAndDropsWhatIsOutOfSight) {
    // 17,000 quads have 68,000 vertices, more than the 65,536 a 16-bit index can tell apart. The
    // sprite at kSpot is the last one, so it would go missing if its indices wrapped.
    constexpr int kMoreThanShortIndicesReach = 17'000;
    const RefPtr<Texture> texture = Texture::fromImage(solid(kRed, 2));
    Sprite* last = nullptr;
    for (int index = 0; index < kMoreThanShortIndicesReach; ++index) {
        last = add(Sprite::createWithTexture(texture));
        // A state of its own for each sprite: batching has to compare what the states hold, not
        // their addresses.
        last->setProgramState(ProgramState::create(Program::BuiltIn::Sprite));
        // Lies wholly left of the window, from -50 to -10. If it were drawn, its other texture
        // would split the batch.
        if (index == 1) add(spriteOf(solid(kBlue), {-30, 100}));
    }
    last->setPosition(kSpot);

    EXPECT_EQ(pixelAt(kSpot), kRed);
    EXPECT_EQ(renderer().getStatistics().drawCalls, 1);
}

// A batch is drawn without the tint only if none of its vertices has one, wherever in it they are: in one node's
// queued run or, at rising z, in neighbouring runs.
TEST_F(RendererTest, ABatchKeepsEveryTintOfItsSprites) {
    // Not opaque, so that opacity doesn't part the batch.
    const auto white = [](int x, int row) { return x == 0 && row == 0 ? kNothing : Color4B(kWhite); };
    const RefPtr<Texture> texture = Texture::fromImage(paintImage(40, 40, white));
    // Plain sprites come first and last, so looking only at the ends of the batch would miss the
    // tint and the opacity between them.
    const std::tuple<Color3B, uint8_t, Color4B> sprites[] = {
        {kWhite, kOpaque, Color4B(kWhite)},
        {kBlue.rgb(), kOpaque, kBlue},
        {kWhite, 128, {128, 128, 128, 255}},
        {kWhite, kOpaque, Color4B(kWhite)},
    };
    std::vector<Sprite*> added;
    for (size_t index = 0; index < std::size(sprites); ++index) {
        added.push_back(add(Sprite::createWithTexture(texture)));
        added.back()->setPosition({100.0f + 50 * index, 100});
        added.back()->setColor(std::get<0>(sprites[index]));
        added.back()->setOpacity(std::get<1>(sprites[index]));
    }
    for (const bool risingZ : {false, true}) {
        for (size_t index = 0; index < added.size(); ++index) added[index]->setGlobalZOrder(risingZ ? index : 0);
        for (size_t index = 0; index < std::size(sprites); ++index) {
            EXPECT_TRUE(isNear(pixelAt({100.0f + 50 * index, 100}), std::get<2>(sprites[index]))) << index;
        }
        EXPECT_EQ(renderer().getStatistics().drawCalls, 1);
    }
}

// Under most blend functions a texture without ink changes nothing, and isn't drawn; under the others it still counts.
TEST_F(RendererTest, DrawsABlankTextureOnlyWhereItChangesThePicture) {
    add(spriteOf(solid(kBlue, 100), kSpot));
    auto* blank = add(engine::create<QuadNode>());
    blank->setContentSize({100, 100});
    blank->setPosition(kSpot - Vec2(50, 50));
    const RefPtr<Texture> nothing = Texture::fromImage(solid(kNothing, 4));
    // Each case gives the blend, the shortcuts, the draw calls and the colour seen. The blue
    // sprite is one call. Disabled blending writes the blank texels and so needs a second; with
    // shortcuts off the blank quad is drawn too, with no visible effect.
    const std::tuple<BlendFunc, bool, int, Color4B> cases[] = {
        {kBlendPremultiplied, true, 1, kBlue},
        {kBlendAdditive, true, 1, kBlue},
        {kBlendDisabled, true, 2, kNothing},
        {kBlendPremultiplied, false, 2, kBlue},
    };
    for (const auto& [blend, shortcuts, drawCalls, seen] : cases) {
        blank->material = {.texture = nothing.get(), .blend = blend};
        renderer().setFillShortcuts(shortcuts);
        EXPECT_EQ(pixelAt(kSpot), seen);
        EXPECT_EQ(renderer().getStatistics().drawCalls, drawCalls);
    }
    renderer().setFillShortcuts(true);
}

TEST_F(RendererTest, CustomCommandsClipTheirSubtreeButNotAnotherGlobalZ) {
    Node* clip = add(clipTo(0, 0, 100, 300));
    clip->addChild(spriteOf(quarters(), kSpot));
    Sprite* escaping = spriteOf(quarters(), {100, 200});
    escaping->setGlobalZOrder(1);
    clip->addChild(escaping);

    // The box ends at x 100, the middle of both sprites. The one at z 1 comes after the clip has
    // ended at z 0, so it is whole.
    EXPECT_EQ(around(kSpot), (std::vector{kRed, kBackdrop, kBlue, kBackdrop}));
    EXPECT_EQ(around({100, 200}), upright);
}

TEST_F(RendererTest, ClippingInsideATargetKeepsItsMapping) {
    RenderTexture* target = RenderTexture::create(200, 200);
    Node* clip = clipTo(0, 0, 100, 200);
    clip->addChild(spriteOf(solid(kRed), kSpot));
    target->begin();
    clip->visit();
    spriteOf(solid(kGreen), {180, 180})->visit();
    target->end();
    renderer().render();

    const RefPtr<Image> image = target->newImage(false);
    EXPECT_EQ(image->getPixel(99, 100), kRed);
    EXPECT_EQ(image->getPixel(100, 100), kNothing);
    EXPECT_EQ(image->getPixel(160, 160), kGreen);
    EXPECT_EQ(image->getPixel(159, 159), kNothing);
}

TEST_F(RendererTest, NodesShareAProgramButNotItsValues) {
    Program* program = Program::create(kProjectingSource, kTintSource);
    for (const auto& [position, tint] : {std::pair{kSpot, Vec3(1, 1, 1)}, {{200, 100}, {0, 1, 0}}}) {
        ProgramState* state = ProgramState::create(program);
        state->setUniform("u_tint", tint);
        state->setUniform("u_mask", Texture::fromImage(quarters()));
        add(spriteOf(solid(kRed), position))->setProgramState(state);
    }
    EXPECT_EQ(around(kSpot), upright);
    // Green times the mask keeps the green part of each quarter: red and blue turn black, white
    // turns green.
    EXPECT_EQ(around({200, 100}), (std::vector{kBackdrop, kGreen, kBackdrop, kGreen}));
}

TEST_F(RendererTest, AnyNodeTakesAProgramAndReturnsToItsDefault) {
    for (Node* node : std::initializer_list<Node*>{spriteOf(solid(kGreen), kSpot), LayerColor::create(kGreen)}) {
        add(node)->setProgramState(ProgramState::create(Program::BuiltIn::Gray));
        EXPECT_TRUE(isNear(pixelAt(kSpot), Color4B(150, 150, 150, 255)));
        node->setProgramState(nullptr);
        EXPECT_EQ(pixelAt(kSpot), kGreen);
    }
}

TEST_F(RendererTest, AProgramThatFailsToBuildIsLoggedOnceAndDrawsNothing) {
    const LogCapture log;
    Program* broken = Program::create(Program::kSpriteVertexSource, "not a shader");
    add(spriteOf(solid(kRed), kSpot))->setProgramState(ProgramState::create(broken));
    add(spriteOf(solid(kGreen), {200, 100}));

    EXPECT_EQ(pixelAt(kSpot), kBackdrop);
    EXPECT_EQ(pixelAt({200, 100}), kGreen);
    // Two frames have met the broken program by now, so its failure has to be remembered rather
    // than reported again.
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RendererTest, RebuildsItsResourcesAfterAContextLoss) {
    add(Sprite::create(save("quarters.png", quarters())))->setPosition(kSpot);
    RenderTexture* target = add(RenderTexture::create(40, 40));
    target->setPosition(200, 100);
    target->clear(1, 0, 0, 1);
    draw();

    const GLuint lost = textures().addImage("quarters.png")->getName();
    // Takes the texture away from GL while the engine still holds its name, as after a lost
    // context.
    glDeleteTextures(1, &lost);
    // A picture from a file can be loaded again, but what was drawn into a target is gone, so it
    // has to be repainted on this event. Green instead of the earlier red proves that this ran.
    EventDispatcher::instance().addCustomListener(kEventRendererRecreated, target,
                                                  [=](CustomEvent*) { target->clear(0, 1, 0, 1); });
    Director::instance().onContextRecreated();

    EXPECT_EQ(around(kSpot), upright);
    EXPECT_EQ(pixelAt({200, 100}), kGreen);
}

// A picture shown one texel to a pixel keeps its texels. Between pixels it is blended, unless snapping moves it onto
// them; an enlarged one stays smooth, also when its texture is shown sharp in the same frame.
TEST_F(RendererTest, SnappingPutsPicturesShownOneToOneOnWholePixels) {
    constexpr int kSide = 40;
    // Columns of one pixel in two colours: sampling between texels gives a third colour, which
    // `blendedIn` counts.
    const RefPtr<Texture> stripes =
        Texture::fromImage(paintImage(kSide, kSide, [](int x, int) { return x % 2 ? kRed : kBlue; }));
    Sprite* plain = add(Sprite::createWithTexture(stripes.get()));
    Sprite* enlarged = add(Sprite::createWithTexture(stripes.get()));
    enlarged->setScale(1.5f);
    enlarged->setPosition(300, 100);
    // Of the columns from `left` on, in the row through the pictures' middle.
    const auto blendedIn = [](const Image& shot, int left, int width) {
        const int row = shot.getHeight() - 100;
        int blended = 0;
        for (int x = left; x < left + width; ++x)
            blended += shot.getPixel(x, row) != kRed && shot.getPixel(x, row) != kBlue;
        return blended;
    };
    struct Case {
        const char* what;
        float x;
        bool snapping;
        /// The first column of the plain picture, when it is sharp.
        int left;
    };
    // At 100.5 the picture, 40 wide, starts at 80.5 and snaps to 81; at 99.7 it starts at 79.7 and
    // snaps to 80. A left of -1 marks the case where blending is expected.
    const Case cases[] = {
        {"on whole pixels", 100, false, 80},
        {"between pixels", 100.5f, false, -1},
        {"between pixels, snapped", 100.5f, true, 81},
        {"a third of a pixel off, snapped", 99.7f, true, 80},
    };
    for (const auto& [what, x, snapping, left] : cases) {
        plain->setPosition(x, 100);
        renderer().setPixelSnapping(snapping);
        const RefPtr<Image> shot = screenshot();
        renderer().setPixelSnapping(false);
        // Columns 82 to 117 lie inside the picture whether it starts at 80 or 81, so its edges
        // don't count as blended.
        const int blended = blendedIn(*shot, 82, kSide - 4);
        if (left < 0) {
            EXPECT_GT(blended, 0) << what;
        } else {
            EXPECT_EQ(blended, 0) << what;
            EXPECT_EQ(shot->getPixel(left, shot->getHeight() - 100), kBlue) << what;
            EXPECT_EQ(shot->getPixel(left - 1, shot->getHeight() - 100), Color4B(kBlack)) << what;
        }
        EXPECT_GT(blendedIn(*shot, 300 - kSide / 2, kSide), 0) << what;
    }
}

// Under reuse a frame draws only the boxes that changed, over the last frame, and nothing when nothing changed; an
// opaque picture, or the opaque middle of one, hides what lies under it unless a clip cuts it, and a slow motion waits
// until it has moved a pixel or stopped.
TEST_F(RendererTest, AFrameDrawnInPartEqualsTheFrameDrawnWhole) {
    add(spriteOf(quarters(400), {400, 300}));
    Sprite* mover = add(spriteOf(solid(kRed), {100, 100}));
    Sprite* fader = add(spriteOf(quarters(), {500, 300}));
    std::vector<Sprite*> dots;
    for (int i = 0; i < 6; ++i) dots.push_back(add(spriteOf(solid(kGreen, 8), {60.0f + 150 * i, 600})));
    // Spans 980 to 1020, under `cover`, which reaches from 900.25 to 1100.25. At 1010 it is still
    // covered; at 1090 it ends at 1110 and sticks out.
    Sprite* hidden = add(spriteOf(quarters(), {1000, 300}));
    Sprite* cover = add(spriteOf(solid(kPaper, 200), {1000.25f, 300.25f}));
    NineSliceSprite* panel = add(NineSliceSprite::createWithSprite(spriteOf(quarters(60), {})));
    panel->setPosition(700, 500);
    // Opaque but for a soft edge, over the large picture.
    constexpr int kSoftSide = 120, kSoftEdge = 10;
    Sprite* soft =
        add(spriteOf(paintImage(kSoftSide, kSoftSide,
                                [](int x, int row) {
                                    const int edge = std::min({x, row, kSoftSide - 1 - x, kSoftSide - 1 - row});
                                    return edge < kSoftEdge ? Color4B(0, 0, 60, 60) : kGreen;
                                }),
                     {330.5f, 350.25f}));
    const RefPtr<Texture> blue = Texture::fromImage(solid(kBlue));
    Sprite* shut = add(spriteOf(quarters(), {780, 180}));
    // The paper spans x 700 to 860, but the clip shows only 760 to 800 of it, which just covers
    // `shut`. Moved to 800, `shut` ends at 820 and must show beside the strip.
    add(clipWithin(760, 100, 40, 160))->addChild(spriteOf(solid(kPaper, 160), {780, 180}));
    const RefPtr<QuadNode> deep = engine::create<QuadNode>();
    deep->material.depthTest = true;
    deep->setContentSize({40, 40});
    deep->setPosition(300, 640);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a move", [&] { mover->setPosition(130, 110); }},
        {"a fade", [&] { fader->setOpacity(100); }},
        {"a new picture", [&] { fader->setTexture(blue.get()); }},
        {"an order", [&] { mover->setLocalZOrder(-1); }},
        {"moves too small to see until they add up to a pixel",
         [&] {
             // 0.4 stays below a pixel and draws nothing; with 0.7 more the sum of 1.1 passes it.
             mover->setPositionX(mover->getPositionX() + 0.4f);
             draw();
             EXPECT_EQ(renderer().getStatistics().drawCalls, 0) << "after part of a pixel";
             mover->setPositionX(mover->getPositionX() + 0.7f);
         }},
        {"a panel grown by a pixel at its edges but less in its middle", [&] { panel->setScale(1.04f); }},
        {"a move too small to see that stops",
         [&] {
             // Still moving in the frame drawn here, at rest in the screenshot that follows, which
             // then has to show the last 0.7.
             mover->setPositionX(mover->getPositionX() - 0.7f);
             draw();
             EXPECT_EQ(renderer().getStatistics().drawCalls, 0) << "while it moves";
         }},
        {"more boxes than are kept apart",
         [&] {
             for (Sprite* dot : dots) dot->setPositionY(dot->getPositionY() - 50);
         }},
        {"a sprite gone", [&] { mover->removeFromParent(); }},
        {"a move under an opaque picture", [&] { hidden->setPositionX(1010); }},
        {"a move out from under it", [&] { hidden->setPositionX(1090); }},
        {"an opaque picture faded", [&] { cover->setOpacity(200); }},
        {"a move under a faded picture", [&] { hidden->setPositionX(1000); }},
        {"one turned",
         [&] {
             cover->setOpacity(255);
             cover->setRotation(10);
         }},
        {"a move under a turned picture", [&] { hidden->setPositionX(1010); }},
        {"a picture with a soft edge moved over another", [&] { soft->setPosition(280, 260); }},
        {"a move under its opaque middle", [&] { fader->setPosition(300, 280); }},
        {"a move under an opaque picture that a clip cuts", [&] { shut->setPositionX(800); }},
        {"a move of what tests depth",
         [&] {
             add(deep.get());
             draw();
             deep->setPositionX(310);
         }},
    };
    renderer().setFrameReuse(Renderer::FrameReuse::Changes);
    draw();
    int callsInPart = 0, callsWhole = 0;
    for (const auto& [change, make] : changes) {
        // Two frames settle the scene before a change: one after reuse is switched on, which may
        // draw everything, and this one, which must draw nothing.
        draw();
        EXPECT_EQ(renderer().getStatistics().drawCalls, 0) << "before " << change;
        make();
        const RefPtr<Image> inPart = screenshot();
        callsInPart += renderer().getStatistics().drawCalls;
        renderer().setFrameReuse(Renderer::FrameReuse::None);
        // The same state drawn whole is the reference. The bytes are compared without tolerance,
        // as a kept pixel has to be the very one a full frame gives.
        const RefPtr<Image> whole = screenshot();
        callsWhole += renderer().getStatistics().drawCalls;
        renderer().setFrameReuse(Renderer::FrameReuse::Changes);
        draw();
        EXPECT_TRUE(std::ranges::equal(std::span(inPart->getData(), inPart->getDataLength()),
                                       std::span(whole->getData(), whole->getDataLength())))
            << change;
    }
    // Equal pictures would also come from drawing everything each time; fewer calls show that
    // frames were reused.
    EXPECT_LT(callsInPart, callsWhole);
}

// Once a clip has ended, an opaque picture hides what lies under it again; within a clip still in force it hides
// nothing, even after a clip nested in that one has ended.
TEST_F(RendererTest, AnOpaquePictureAfterAClipHidesWhatLiesUnderIt) {
    add(clipWithin(60, 60, 80, 80))->addChild(spriteOf(quarters(), kSpot));
    Sprite* hidden = add(spriteOf(quarters(), {400, 300}));
    add(spriteOf(solid(kPaper, 200), {400, 300}));
    Sprite* cut = add(spriteOf(quarters(), {800, 300}));
    Node* outer = add(clipWithin(780, 200, 40, 200));
    outer->addChild(clipWithin(700, 500, 20, 20));
    // The paper spans 700 to 900 but shows only from 780 to 820. The nested clip ends before the
    // paper is drawn, and that must not count as the end of the outer one.
    outer->addChild(spriteOf(solid(kPaper, 200), {800, 300}));
    renderer().setFrameReuse(Renderer::FrameReuse::Changes);
    draw();

    hidden->setPositionX(410);
    draw();
    EXPECT_EQ(renderer().getStatistics().drawCalls, 1) << "the picture over it, and nothing under it";

    // Now at 800 to 840, so its right half shows beside the clip and must not be taken for hidden.
    cut->setPositionX(820);
    const RefPtr<Image> inPart = screenshot();
    renderer().setFrameReuse(Renderer::FrameReuse::None);
    const RefPtr<Image> whole = screenshot();
    EXPECT_TRUE(std::ranges::equal(std::span(inPart->getData(), inPart->getDataLength()),
                                   std::span(whole->getData(), whole->getDataLength())));
}

}  // namespace
}  // namespace tavvy::test
