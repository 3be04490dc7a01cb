/*
 * Checks layouts of the older format against one fixture file that is opened anew for each test.
 * The tests read the nodes back by name, look up pictures in a sprite sheet, and play the
 * fixture's named animations to see where they bring the nodes, which of them stop each other, and
 * what happens once a node is gone.
 */
#include "LayoutTest.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson1x.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"

namespace tavvy::test {
namespace {

class Layout1xTest : public LayoutTest {
protected:
    // This runs after the base constructor but before SetUp, so open can use only what
    // constructors have prepared. The cast gives null if the file is not taken for the older
    // format.
    KXLayerJson1x* layout_ = dynamic_cast<KXLayerJson1x*>(open(FileSystem::read(FIXTURE_DIR + "old.json")));
};

TEST_F(Layout1xTest, PlacesChildrenFromTheirParentsAnchorAndReadsEachKind) {
    KXSprite* ball = layout_->getSubSprite("ball");
    EXPECT_EQ(ball->getPosition(), Vec2(100, 50));
    EXPECT_EQ(ball->getSavedPosition(), Vec2(100, 50));
    EXPECT_EQ(ball->getContentSize(), Size(20, 10)) << "lists of unequal length mean files, not sheets";
    EXPECT_EQ(ball->getColor().g, 7);
    EXPECT_FALSE(ball->isVisible());
    EXPECT_EQ(layout_->getSubNode("box")->getLocalZOrder(), 3);
    EXPECT_EQ(layout_->getSubNode("lost"), nullptr);
    EXPECT_EQ(layout_->getSubNode("broken"), nullptr);
    EXPECT_EQ(layout_->getSubButton("button")->getContentSize(), Size(50, 30));
    EXPECT_EQ(layout_->getSubButton("button")->getTitleControl(), nullptr);
    EXPECT_EQ(layout_->getSubLabel("label")->getDimensions(), Size());
    EXPECT_EQ(layout_->getSubLabel("label")->getHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(layout_->getSubSkeleton("rig")->getCustomizeTouchRect(), Rect(-50, 0, 100, 200));
    EXPECT_EQ(layout_->getSubSkeleton("rig")->getPlayingAnimationName(0), "raise");
    EXPECT_EQ(layout_->getSubNode("item")->getPositionY(), 280);
}

TEST_F(Layout1xTest, TakesPicturesFromItsSheets) {
    // One sheet and one picture make lists of equal length, so they are read as a pair. "part" is
    // then a frame of the sheet, and the size of 6 by 4 comes from that frame.
    folder_.write("sheet.plist", R"(<plist><dict><key>frames</key><dict><key>part</key><dict>
        <key>frame</key><string>{{0,0},{6,4}}</string><key>sourceSize</key><string>{6,4}</string></dict></dict></dict></plist>)");
    KXLayerJson* layout =
        open(R"({"textures": ["sheet.plist"], "texturesPng": ["blue.png"], "widgetTree": {"children": [
        {"classname": "ImageView", "options": {"name": "a", "fileNameData": {"path": "part"}}}]}})");
    EXPECT_EQ(layout->getSubNode("a")->getContentSize(), Size(6, 4));
}

TEST_F(Layout1xTest, AnAnimationEasesIntoEachFrameAndCanBeReplayed) {
    const Node* ball = layout_->getSubNode("ball");
    EXPECT_FLOAT_EQ(layout_->getAnimationDuration("roll"), 1);
    EXPECT_EQ(layout_->getAnimationDuration("nothing"), 0);
    // The second round must pass through the same midway values, which shows that a finished
    // animation starts again from its beginning.
    for (int play = 0; play < 2; ++play) {
        layout_->playAnimation("roll", false, true);
        step(31);
        EXPECT_TRUE(isNear(ball->getPosition(), {120, 50}));
        // Rotation and scale travel in one Vec2 so that isNear can compare both at once.
        EXPECT_TRUE(isNear({ball->getRotation(), ball->getScaleX()}, {10, 2}));
        wait(0.6f);
        EXPECT_EQ(ball->getOpacity(), 55);
        EXPECT_FALSE(layout_->isAnimationPlaying("roll"));
    }
}

TEST_F(Layout1xTest, TagsDecideWhichAnimationsStopEachOther) {
    layout_->playAnimation("spin", false, false);
    layout_->playAnimation("roll", false, false);
    // Twice the length of "roll", so "roll" is over by now while "spin" still loops.
    wait(2);
    EXPECT_TRUE(layout_->isAnimationPlaying("spin")) << "the file decides whether it loops";
    layout_->playAnimation("rival", false, false);
    wait(0.5f);
    EXPECT_FALSE(layout_->isAnimationPlaying("spin"));
    layout_->playAnimation("spin", false, false);
    // With false as the second argument "roll" left "spin" running; with true it stops it.
    layout_->playAnimation("roll", true, false);
    EXPECT_FALSE(layout_->isAnimationPlaying("spin"));
}

TEST_F(Layout1xTest, AnimationsPassOverDestroyedNodes) {
    step();
    layout_->removeSubNode("box");
    layout_->playAllAnimation(true, false);
    // "roll" was asked to play with all the others but does not count as playing without "box".
    // Stopping everything must then cope with the missing node as well.
    EXPECT_FALSE(layout_->isAnimationPlaying("roll"));
    layout_->stopAllAnimation();
}

}  // namespace
}  // namespace tavvy::test
