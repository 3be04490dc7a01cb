/*
 * Renders nodes into textures off the window and checks pixels, order and GL state. `paint` wraps
 * a visit in begin and end, which by default only queues the drawing; it takes effect when the
 * renderer next runs, by `render`, `step` or reading a pixel of the window. Pixels of a target are
 * therefore read after one of those, except where a test is about the queue itself or draws at
 * once.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GL.h"
#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr int kSide = 40;
constexpr Vec2 kMiddle{20, 20};
constexpr Vec2 kSpot{100, 100};

class RenderTextureTest : public DrawingTest {
protected:
    static void paint(RenderTexture* into, Node* node) {
        into->begin();
        node->visit();
        into->end();
    }

    // `newImage` turns the picture the right way up by default, so row 0 is the top here though it
    // is the bottom in the texture.
    Color4B topLeft() const { return target->newImage()->getPixel(0, 0); }

    RefPtr<RenderTexture> target = RenderTexture::create(kSide, kSide);
};

TEST_F(RenderTextureTest, RowZeroOfATargetIsItsBottom) {
    paint(target, spriteOf(quarters(), kMiddle));
    add(target.get())->setPosition(kSpot);
    // A sprite expects a texture with the top row first, so the bare texture shows upside down.
    add(Sprite::createWithTexture(target->getTexture()))->setPosition(200, 100);

    EXPECT_EQ(around(kSpot), upright);
    EXPECT_EQ(around({200, 100}), upsideDown);
    EXPECT_EQ(topLeft(), kRed);
    EXPECT_EQ(target->newImage(false)->getPixel(0, 0), kBlue);
    const RefPtr<Image> corner = Image::blank(3, 3);
    target->readImage(corner);
    EXPECT_EQ(corner->getPixel(2, 2), kBlue);
}

TEST_F(RenderTextureTest, AnEraserTakesColourAndAlphaAway) {
    target->clear(1, 0, 0, 1);
    Sprite* eraser = spriteOf(solid(kPaper, 10), kMiddle);
    eraser->setBlendFunc(kBlendErase);
    paint(target, eraser);
    renderer().render();

    EXPECT_EQ(target->newImage()->getPixel(20, 20), kNothing);
    EXPECT_EQ(topLeft(), kRed);
}

TEST_F(RenderTextureTest, EachVisitCapturesTheNodeAndIgnoresItsAncestors) {
    Node* parent = add(Node::create());
    parent->setPosition(500, 500);
    Sprite* stamp = spriteOf(solid(kPaper, 10), {5, 35});
    stamp->setGlobalZOrder(-5);
    parent->addChild(stamp);

    target->beginWithClear(0, 0, 1, 1);
    stamp->visit();
    stamp->setPosition(35, 5);
    stamp->setColor(kGreen.rgb());
    stamp->visit();
    target->end();
    // Both stamps are queued with what the node looked like at each visit, so moving, colouring
    // and removing it afterwards must not matter.
    stamp->removeFromParent();
    step();

    EXPECT_EQ(topLeft(), kPaper);
    EXPECT_EQ(target->newImage()->getPixel(39, 39), kGreen);
    EXPECT_EQ(target->newImage()->getPixel(20, 20), kBlue);
}

TEST_F(RenderTextureTest, TheQueueFlagDecidesWhenDrawingTakesEffect) {
    target->clear(1, 0, 0, 1);
    EXPECT_EQ(topLeft(), kNothing);
    renderer().render();
    EXPECT_EQ(topLeft(), kRed);

    target->clear(0, 0, 1, 1);
    target->setQueueRenderMode(false);
    target->begin();
    const Sprite* stamp = spriteOf(solid(kGreen, 10), {5, 35});
    stamp->drawNow(renderer(), stamp->getNodeToParentTransform());
    // Drawing at once must first carry out the blue clear queued above, or that clear would later
    // wipe the stamp.
    target->end();
    EXPECT_EQ(topLeft(), kGreen);

    renderer().render();
    EXPECT_EQ(topLeft(), kGreen) << "the clear queued earlier must not overtake";
    EXPECT_EQ(target->newImage()->getPixel(20, 20), kBlue);
}

TEST_F(RenderTextureTest, ReadingOneTargetLeavesAnotherBoundAndEndRestoresTheWindow) {
    RenderTexture* other = RenderTexture::create(8, 8);
    other->setQueueRenderMode(false);
    other->begin();
    // Reading binds the target's frame buffer and must then bind `other` again, or the green clear
    // would hit the wrong one.
    topLeft();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    other->end();

    EXPECT_EQ(other->newImage()->getPixel(0, 0), kGreen);
    EXPECT_EQ(topLeft(), kNothing);
    GLint viewport[4], frameBuffer;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
    EXPECT_EQ(Size(viewport[2], viewport[3]), kDesignSize);
    EXPECT_EQ(frameBuffer, 0);
}

TEST_F(RenderTextureTest, AFreshTargetCanBeDrawnIntoAnotherEvenIfItDiesFirst) {
    RenderTexture* first = RenderTexture::create(kSide, kSide, true);
    first->setPosition(kMiddle);
    paint(first, spriteOf(quarters(), kMiddle));
    paint(target, first);
    // Lets go of `first` and its sprite before anything is drawn, so the queue must hold what it
    // needs from them.
    Ref::drainAutoreleased();
    renderer().render();

    EXPECT_EQ(topLeft(), kRed);
}

TEST_F(RenderTextureTest, ReplacedPixelsShowAndCanBeDrawnOver) {
    add(target.get())->setPosition(kSpot);
    const Texture* texture = target->getTexture();
    draw();
    target->replaceWithImage(quarters());
    // The image's first row becomes row zero of the texture, which is the bottom.
    EXPECT_EQ(around(kSpot), upsideDown);

    paint(target, spriteOf(solid(kGreen, 20), {10, 30}));
    EXPECT_EQ(around(kSpot), (std::vector{kGreen, kPaper, kRed, kGreen}));
    EXPECT_EQ(target->getTexture(), texture);

    const LogCapture log;
    target->replaceWithImage(solid(kRed, 8));
    EXPECT_EQ(topLeft(), kGreen);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RenderTextureTest, KeepingTheMatrixMapsTheWholeWindowOntoTheTarget) {
    target->setKeepMatrix(true);
    paint(target, spriteOf(solid(kRed, 200), {0, kDesignSize.height}));
    renderer().render();
    EXPECT_EQ(topLeft(), kRed);
    // The visible 100 by 100 of the window shrinks to about 3 by 5 pixels in the corner, so this
    // one stays blank.
    EXPECT_EQ(target->newImage()->getPixel(10, 10), kNothing);
}

TEST_F(RenderTextureTest, MisuseIsLoggedAndSparesTheWindow) {
    const LogCapture log;
    add(spriteOf(solid(kRed), kSpot));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    target->end();
    target->begin();
    // A begin without its end must not swallow the window's frame. Three misuses make three
    // errors.
    EXPECT_EQ(pixelAt(kSpot), kRed);
    EXPECT_EQ(log.errors().size(), 3u);
}

}  // namespace
}  // namespace tavvy::test
