/*
 * Checks clipping, the content rectangle and the protected node of KXLayer, largely by reading
 * pixels. clipped builds a layer whose colour would spill over its clip area, and the tests probe
 * points on both sides of the expected edges. Siblings of equal order are drawn as they were
 * added, so a later one shows whether an earlier clip has been undone.
 */
#include "NodeFixture.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/LayerColor.h"
#include "framework/platform/KXUtils.h"

namespace tavvy::test {
namespace {

/// Half a pixel to the point, so that a clip left in points would show.
class Layers : public NodeFixture {
protected:
    Layers() : NodeFixture({.size = {682, 384}}) {}

    static KXLayer* clipped(Node* parent, const Rect& area, Color4B color, bool inParentSpace = false) {
        KXLayer* layer = KXLayer::create();
        layer->setClipArea(area, inParentSpace);
        layer->addChild(LayerColor::create(color));
        parent->addChild(layer);
        return layer;
    }
};

TEST_F(Layers, NestedClipsIntersectAndAreUndoneInTurn) {
    KXLayer* outer = clipped(stage(), {100, 100, 300, 300}, kRed);
    // The green area runs from 300 to 600 but the outer one ends at 400, so x = 410 stays empty.
    // The blue area does not touch the outer one and draws nothing.
    clipped(outer, {300, 100, 300, 100}, kGreen);
    clipped(outer, {700, 700, 50, 50}, kBlue);
    // Both tiles come after the nested clips: this one is cut by the outer area again, the next
    // one, outside the layer, by nothing.
    tile({100, 400}, outer);
    tile({800, 100});

    EXPECT_EQ(pixelAt({290, 150}), kRed);
    EXPECT_EQ(pixelAt({310, 150}), kGreen);
    EXPECT_EQ(pixelAt({410, 150}), kBackdrop);
    EXPECT_EQ(pixelAt({720, 720}), kBackdrop);
    EXPECT_EQ(pixelAt({120, 380}), kPaper);
    EXPECT_EQ(pixelAt({80, 380}), kBackdrop);
    EXPECT_EQ(pixelAt({800, 100}), kPaper);
}

TEST_F(Layers, ClipMovesWithTheLayerUnlessItIsInTheParentsSpace) {
    clipped(stage(), {200, 0, 100, 100}, kRed)->setPositionX(100);
    clipped(stage(), {200, 200, 100, 100}, kGreen, true)->setPositionX(100);
    EXPECT_EQ(pixelAt({250, 50}), kBackdrop);
    EXPECT_EQ(pixelAt({350, 50}), kRed);
    EXPECT_EQ(pixelAt({250, 250}), kGreen);
    EXPECT_EQ(pixelAt({350, 250}), kBackdrop);
}

TEST_F(Layers, ClipFollowsIntoAScreenCapture) {
    clipped(stage(), {200, 200, 100, 100}, kRed);
    draw();
    KXUtils::captureScreen(stage(), {150, 150, 200, 200}, false);
    const Image* shot = KXUtils::getLastScreenShotImage();
    // The capture starts at 150, so the clip from 200 to 300 lies at 50 to 150 in the image.
    EXPECT_EQ(shot->getPixel(55, 55), kRed);
    EXPECT_EQ(shot->getPixel(145, 145), kRed);
    EXPECT_NE(shot->getPixel(45, 100), kRed);
    EXPECT_NE(shot->getPixel(100, 155), kRed);
    KXUtils::releaseLastScreenShot();
}

TEST_F(Layers, ContentIsTheFrameworkChildren) {
    KXLayer* layer = add(KXLayer::create());
    layer->setContentSize({40, 30});
    layer->setPosition(100, 0);
    layer->addChild(LayerColor::create(kRed));
    tile({900, 900}, layer->getProtectedNode());
    EXPECT_EQ(layer->getContentRectInWorld(), (Rect{100, 0, 40, 30}));

    tile({0, 0}, layer);
    tile({200, 20}, layer);
    // The centred tiles span -50 to 250 across and -50 to 70 upwards, which is 300 × 120. In the
    // world the layer's x of 100 is added.
    EXPECT_EQ(layer->getContentRectInWorld(), (Rect{50, -50, 300, 120}));
    EXPECT_EQ(layer->getContentRectInNode(), (Rect{-50, -50, 300, 120}));
}

TEST_F(Layers, ProtectedNodeIsDrawnBetweenTheChildrenAndLivesWithTheLayer) {
    KXLayer* layer = add(KXLayer::create());
    layer->addChild(LayerColor::create(kRed, 300, 100), -1);
    layer->addChild(LayerColor::create(kBlue, 100, 100));
    Node* decoration = LayerColor::create(kGreen, 200, 100);
    // The 50 counts only inside the protected node, which itself is drawn after the child at -1
    // and before the one at 0.
    layer->getProtectedNode()->addChild(decoration, 50);
    EXPECT_EQ(pixelAt({50, 50}), kBlue);
    EXPECT_EQ(pixelAt({150, 50}), kGreen);

    layer->setOpacity(100);
    EXPECT_EQ(decoration->getDisplayedOpacity(), 100);
    layer->setCascadeOpacityEnabled(false);
    EXPECT_EQ(decoration->getDisplayedOpacity(), 255);

    decoration->runAction(place({0, 300}));
    step(2);
    layer->setClipArea({}, false);
    Node* copy = add(layer->clone(false, true)->nodeInstance());
    // With the source gone, the green pixel is the clone's, whose decoration was copied where the
    // action had placed it.
    layer->removeFromParent();
    EXPECT_EQ(copy->getChildrenCount(), 2);
    EXPECT_EQ(pixelAt({150, 350}), kGreen);
}

}  // namespace
}  // namespace tavvy::test
