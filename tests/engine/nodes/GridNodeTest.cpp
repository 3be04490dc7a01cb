/*
 * Bends a picture with a grid action or by editing the grid's vertices, and reads the frame back
 * to see where it went. A sprite beside the grid and the sea's own world position must stay as
 * they were.
 */
#include "engine/nodes/GridNode.h"

#include <cmath>

#include "support/DrawingTest.h"

namespace tavvy::test {
namespace {

using GridNodeTest = DrawingTest;

TEST_F(GridNodeTest, WavesBendThePictureWithoutCracksAndLeaveCoordinatesAlone) {
    constexpr float kAmplitude = 20;
    // Half transparent, so a crack between cells would show less red and an overlap more.
    constexpr Color4B kHalfRed{128, 0, 0, 128};
    GridNode* grid = add(GridNode::create());
    Sprite* sea = spriteOf(solid(kHalfRed), {600, 300});
    sea->setScale(25, 5);
    grid->addChild(sea);
    add(spriteOf(solid(kGreen), {600, 600}));
    grid->runAction(waves(4, {32, 24, 1, kAmplitude, true, true}));
    step(61);

    const RefPtr<Image> frame = screenshot();
    const auto redAt = [&](int x, float y) { return frame->getPixel(x, 767 - static_cast<int>(y)).r; };
    // The sea spans x 100 to 1100 and y 200 to 400. Staying 30 inside its sides and 25 above its
    // bottom keeps the 20 of swing there out of the check.
    for (int x = 130; x < 1070; ++x) {
        // A quarter through the swing, the top edge has moved sideways by cos(4) amplitudes.
        const float top = 400 + kAmplitude * std::cos((x - kAmplitude * std::cos(4.0f)) / 100);
        ASSERT_EQ(redAt(x, top + 3), 0) << x;
        for (int y = 225; y < top - 3; ++y) ASSERT_EQ(redAt(x, y), kHalfRed.r) << x << ", " << y;
    }
    EXPECT_EQ(sea->getWorldPosition(), Vec2(600, 300));
    EXPECT_EQ(pixelAt({580, 580}), kGreen);
    EXPECT_EQ(pixelAt({619, 619}), kGreen);
}

TEST_F(GridNodeTest, EditedVerticesCarryTheTextureWithThem) {
    GridNode* node = add(GridNode::create());
    node->addChild(spriteOf(quarters(), {340, 96}));
    node->setGrid(Grid::create(4, 8));
    for (Vec3& vertex : node->getGrid()->getVertices()) vertex.x += 100;
    EXPECT_EQ(around({440, 96}), upright);

    node->setGrid(nullptr);
    EXPECT_EQ(around({340, 96}), upright);
}

}  // namespace
}  // namespace tavvy::test
