/*
 * Checks nodes that draw something other than a plain sprite, and a menu that takes touches. A
 * test adds its node to the stage, sets it up, and samples a few pixels, a position or the text
 * collected by callbacks. Reading a pixel draws the current state, while `wait` and `step` let
 * running actions advance.
 */
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParallaxNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/TileMap.h"
#include "support/DrawingTest.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

constexpr Vec2 kSpot{100, 100};

using VisualNodesTest = DrawingTest;

TEST_F(VisualNodesTest, ColourLayersFadeAndGradientsFollowTheirVector) {
    // The vector points down, so red is at the top and blue at the bottom. Its length of 3 doesn't
    // shorten the gradient.
    LayerGradient* gradient = add(LayerGradient::create(kRed, kBlue, {0, -3}));
    gradient->setContentSize({200, 200});
    EXPECT_TRUE(isNear(pixelAt({50, 199}), kRed));
    EXPECT_TRUE(isNear(pixelAt({50, 0}), kBlue));

    add(LayerColor::create({0, 255, 0, 128}));
    // Halfway down the gradient is (128, 0, 128); green at opacity 128 halves that and adds 128 of
    // its own. Without a size the layer fills the window.
    EXPECT_TRUE(isNear(pixelAt(kSpot), Color4B(64, 128, 64, 255)));
    EXPECT_TRUE(isNear(pixelAt({1360, 760}), Color4B(0, 128, 0, 255)));
}

TEST_F(VisualNodesTest, DrawNodeKeepsItsShapesUntilCleared) {
    DrawNode* shapes = add(DrawNode::create());
    shapes->drawRect({50, 50}, {150, 150}, Color4F(kRed));
    shapes->drawPoint({200, 100}, 10, Color4F(kGreen));
    EXPECT_EQ(pixelAt({50, 100}), kRed);
    EXPECT_EQ(pixelAt(kSpot), kBackdrop);
    EXPECT_EQ(pixelAt({203, 103}), kGreen);
    shapes->clear();
    EXPECT_EQ(pixelAt({50, 100}), kBackdrop);
}

TEST_F(VisualNodesTest, ABarGrowsFromItsMidpointAndEndsOnItsTarget) {
    ProgressTimer* bar = add(ProgressTimer::create(spriteOf(quarters(), {})));
    bar->setPosition(kSpot);
    // A rate of 0 in y leaves the full height, so half the width shows, from the right edge.
    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    EXPECT_EQ(around(kSpot), (std::vector{kBackdrop, kGreen, kBackdrop, kPaper}));

    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    bar->runAction(progressTo(1, 33.3f));
    wait(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 41.7f, 1);
    wait(0.6f);
    EXPECT_EQ(bar->getPercentage(), 33.3f);
    EXPECT_EQ(around(kSpot), (std::vector{kBackdrop, kBackdrop, kBlue, kPaper}));

    // The first step only starts the action, hence exactly 90 after it. The target of 200 is cut
    // to 100.
    bar->runAction(progressFromTo(1, 90, 200));
    step();
    EXPECT_EQ(bar->getPercentage(), 90);
    wait(1);
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(VisualNodesTest, ParallaxFollowsTheAbsolutePositionAndTheVisitOffset) {
    Node* parent = add(Node::create());
    ParallaxNode* parallax = ParallaxNode::create();
    parent->addChild(parallax);
    Node* hills = Node::create();
    parallax->addParallaxChild(hills, 0, {0.5f, 0}, {10, 20});
    parallax->setPosition(100, 100);
    parent->setPosition(60, 0);
    draw();
    // The absolute position is (160, 100): half of x plus 10 is 90, and none of y plus 20 is 20.
    EXPECT_EQ(hills->getWorldPosition(), Vec2(90, 20));

    // A capture shifts the parent; the offset undoes that for the planes.
    const Vec2 placed = hills->getPosition();
    parent->setPosition(-240, 0);
    ParallaxNode::setVisitPositionOffset({300, 0});
    draw();
    // The offset is static and would shift parallax nodes visited later, so it goes back to zero.
    ParallaxNode::setVisitPositionOffset({});
    EXPECT_EQ(hills->getPosition(), placed);
}

TEST_F(VisualNodesTest, TileMapsPlaceTheirTilesFromTheTopLeft) {
    save("tiles.png", quarters());
    const auto mapWith = [&](const std::string& data) {
        return TileMap::create(folder.write("map.tmx", R"(
            <map orientation="orthogonal" width="2" height="2" tilewidth="20" tileheight="20">
            <tileset firstgid="1" tilewidth="20" tileheight="20"><image source="tiles.png"/></tileset>
            <layer name="ground">)" + data + "</layer></map>"));
    };
    TileMap* map = add(mapWith("<data encoding='csv'>\n4,0,\n2,3\n</data>"));
    EXPECT_EQ(map->getContentSize(), Size(40, 40));
    // Numbers count from firstgid 1 along the rows of the picture, so 4 is its white quarter, and
    // 0 leaves a gap.
    EXPECT_EQ(around({20, 20}), (std::vector{kPaper, kBackdrop, kGreen, kBlue}));

    const LogCapture log;
    EXPECT_EQ(mapWith("<data"), nullptr);
    EXPECT_EQ(log.count("map.tmx"), 1);
}

TEST_F(VisualNodesTest, AMenuActivatesTheItemUnderTheLiftedFinger) {
    Menu* menu = add(Menu::create());
    std::string chosen;
    for (const auto& [text, y] : {std::pair{"Play", 100}, {"Back", 200}}) {
        // `text` is copied, as the callback runs after the loop's variables are gone.
        MenuItem* item = MenuItem::createWithText(text, [&, text = text](MenuItem*) { chosen += text; });
        item->setPosition(100, y);
        menu->addChild(item);
    }
    tap(kSpot);
    drag(kSpot, {100, 200});
    drag(kSpot, {400, 100});
    // A touch has to begin on an item, so this one chooses nothing though it is lifted over Play.
    drag({400, 100}, kSpot);
    menu->setVisible(false);
    tap(kSpot);
    EXPECT_EQ(chosen, "PlayBack");
}

}  // namespace
}  // namespace tavvy::test
