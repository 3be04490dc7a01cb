/*
 * Checks layouts of the newer format, each built from small JSON pieces by node2x, children and
 * document2x and then opened. The tests cover the options shared by all kinds and those of single
 * kinds, what is left out, nesting, and lookup by name after nodes are removed or replaced. A few
 * look at pixels or send a tap, where the nodes' own values would not show the result.
 */
#include "LayoutTest.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson2x.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/scroll/KXScrollLayer.h"

namespace tavvy::test {
namespace {

using Layout2xTest = LayoutTest;

TEST_F(Layout2xTest, AppliesTheGeneralOptions) {
    KXLayerJson* layout = open(document2x(
        node2x("Sprite", "a", fileKey("FileData", "red.png") + R"(, "tag": 7, "Position": {"X": 12.3456, "Y": -0.019},
            "Scale": {"ScaleX": 2}, "RotationSkewX": 30, "RotationSkewY": 30.2, "CColor": {"G": 9}, "Alpha": 99,
            "VisibleForFrame": 1, "UserData": "mine", "CallBackName": "")") +
        "," + node2x("Panel", "b", R"(, "Rotation": 45, "RotationSkewY": 0.25, "AnchorPoint": {"ScaleX": 0.5})")));
    KXSprite* a = layout->getSubSprite("a");
    EXPECT_EQ(a->getTag(), 7);
    // Positions are cut to two decimals, not rounded: 12.3456 becomes 12.34 and -0.019 becomes
    // -0.01.
    EXPECT_EQ(a->getPosition(), Vec2(12.34f, -0.01f));
    EXPECT_EQ(a->getSavedPosition(), a->getPosition());
    EXPECT_EQ(a->getAnchorPoint(), Vec2());
    // A missing ScaleY counts as 1, just as the missing R and B of CColor count as 255 below.
    EXPECT_EQ(Vec2(a->getScaleX(), a->getScaleY()), Vec2(2, 1));
    // Skews of 30 and 30.2 are taken as one plain rotation of 30. Panel b's 0 and 0.25 stay apart,
    // and its Rotation of 45 has no effect.
    EXPECT_EQ(Vec2(a->getRotationSkewX(), a->getRotationSkewY()), Vec2(30, 30));
    EXPECT_EQ(Color4B(a->getColor(), a->getOpacity()), Color4B(255, 9, 255, 99));
    EXPECT_FALSE(a->isVisible()) << "only the literal true is true";
    EXPECT_EQ(a->getUserString(), "mine");
    EXPECT_TRUE(a->isClickAble());
    EXPECT_EQ(a->getCustomizeTouchRect(), Rect(0, 0, 20, 10));

    KXLayer* b = layout->getSubLayer("b");
    EXPECT_EQ(Vec2(b->getRotationSkewX(), b->getRotationSkewY()), Vec2(0, 0.25f));
    EXPECT_FALSE(b->isIgnoreAnchorPointForPosition());
    // The name exists, but a getter for another kind gives null and not a wrongly typed pointer.
    EXPECT_EQ(layout->getSubSprite("b"), nullptr);
}

TEST_F(Layout2xTest, LeavesOutWhatItCannotMakeWithoutAGapInZ) {
    const std::string lost = children(node2x("Sprite", "lost"));
    KXLayerJson* layout =
        open(document2x(node2x("Sprite", "first") + "," + node2x("Slider", "x", lost) + "," +
                        node2x("Button", "x", R"(, "EditorOnly": true)" + lost) + "," +
                        node2x("Particle", "x", fileKey("FileData", "no.plist") + lost) + "," +
                        node2x("TRSkeleton", "x", fileKey("JsonFile", "no.json") + lost) + "," +
                        node2x("Sprite", "plain", R"(, "LayoutOnly": true)" + children(node2x("Sprite", "kept")))));
    // The three are "first", "plain" and "kept". Each node called "x" takes its child "lost" with
    // it, whether its kind is unknown, it is for the editor only, or its file is absent.
    EXPECT_EQ(layout->getSubNodeCount(), 3);
    // The z order follows the nodes that were made: "plain" is the second, so it gets 20 as if the
    // four dropped siblings had never been listed.
    EXPECT_EQ(layout->getSubNode("plain")->getLocalZOrder(), 20);
    // A LayoutOnly node still holds its children and is found as a Node, but getSubBase does not
    // give it.
    EXPECT_EQ(layout->getSubBase("plain"), nullptr);
    EXPECT_EQ(layout->getSubNode("kept")->getParent(), layout->getSubNode("plain"));
}

TEST_F(Layout2xTest, BuildsEachKindWithItsOwnOptions) {
    const std::string looks = fileKey("NormalFileData", "red.png") + R"(, "Size": {"X": 60, "Y": 40})";
    KXLayerJson* layout = open(document2x(
        node2x("Panel", "panel",
               R"(, "Size": {"X": 100, "Y": 50}, "Position": {"X": 300, "Y": 300}, "ComboBoxIndex": 1,
            "SingleColor": {"R": 0, "B": 0})" +
                   fileKey("FileData", "blue.png")) +
        "," + node2x("Button", "same", looks + fileKey("PressedFileData", "red.png") + R"(, "ButtonText": "Go")") +
        "," + node2x("Button", "other", looks + fileKey("PressedFileData", "blue.png") + R"(, "DisplayState": false)") +
        "," +
        node2x("Text", "text", R"(, "LabelText": "Hi", "HorizontalAlignmentType": "HT_Left", "CColor": {"R": 1})") +
        "," + node2x("TRSkeleton", "rig", fileKey("JsonFile", "rig.json") + R"(, "Skin": "a", "Animation": "raise")") +
        "," + node2x("PageView", "pages", R"(, "DirectionType": "vertical")")));
    // SingleColor leaves out G, which counts as 255, so the panel is green. It covers 300 to 400
    // by 300 to 350; the corner shows the colour and the centre the blue picture on top of it.
    EXPECT_TRUE(isNear(pixelAt({305, 305}), kGreen));
    EXPECT_TRUE(isNear(pixelAt({350, 325}), kBlue));
    EXPECT_EQ(layout->getSubButton("same")->getContentSize(), Size(60, 40));
    EXPECT_EQ(layout->getSubButton("same")->getTitleControl()->getString(), "Go");
    // With the same picture for normal and pressed, a press would not show, so the click effect is
    // on. "other" has a picture of its own for it and goes without.
    EXPECT_TRUE(layout->getSubButton("same")->getClickEffect());
    EXPECT_FALSE(layout->getSubButton("other")->getClickEffect());
    EXPECT_FALSE(layout->getSubButton("other")->isEnabled());
    EXPECT_EQ(layout->getSubLabel("text")->getHorizontalAlignment(), TextHAlignment::Right);
    // CColor sets the colour of the text itself and leaves the node's tint white, so it is not
    // applied twice.
    EXPECT_EQ(layout->getSubLabel("text")->getTextColor(), Color4B(1, 255, 255, 255));
    EXPECT_EQ(layout->getSubLabel("text")->getColor(), kWhite);
    EXPECT_EQ(layout->getSubSkeleton("rig")->getPose().getSkin()->name, "a");
    EXPECT_TRUE(layout->getSubSkeleton("rig")->isAnimationLoop(0));
    // The value is case sensitive: "vertical" does not count as "Vertical", and the view scrolls
    // horizontally.
    EXPECT_TRUE(layout->getSubScrollLayer("pages")->isHScrollbox());
    EXPECT_TRUE(layout->getSubScrollLayer("pages")->pageMode);
    EXPECT_THAT(log_.errors(), testing::IsEmpty());
}

TEST_F(Layout2xTest, AlignsVerticalListsAndAcceptsEmptyOnes) {
    const std::string list = R"(, "DirectionType": "Vertical", "Size": {"X": 100, "Y": 300})";
    // The text stops inside Position on purpose; each use below adds the number and the closing
    // brace.
    const std::string item = R"(, "Size": {"X": 40, "Y": 40}, "AnchorPoint": {"ScaleY": 0.5}, "Position": {"Y": )";
    KXLayerJson* layout = open(document2x(
        node2x("ListView", "empty", list) + "," +
        node2x("ListView", "list",
               list + children(node2x("Panel", "a", item + "300}") + "," + node2x("Panel", "b", item + "200}")))));
    EXPECT_EQ(layout->getSubScrollLayer("empty")->getItemCount(), 0);
    EXPECT_EQ(layout->getSubScrollLayer("list")->getItemCount(), 2);
    // With its centre at 300, a 40 high item would reach 320 in a list 300 high. It comes down by
    // 20 to 280, and "b" by the same 20, from 200 to 180, in its saved position too.
    EXPECT_EQ(layout->getSubNode("a")->getPositionY(), 280);
    EXPECT_EQ(layout->getSubLayer("b")->getSavedPosition().y, 180);
}

TEST_F(Layout2xTest, ALayerRootIsTheLayoutItself) {
    // Written out by hand because here the ObjectData is itself the Layer. Its name and size go to
    // the layout, and it does not count as a sub node.
    KXLayerJson* layout = open(R"({"Content": {"Content": {"ObjectData": )" +
                               node2x("Layer", "dialog", R"(, "Size": {"X": 400, "Y": 300})") + "}}}");
    EXPECT_EQ(layout->getContentSize(), Size(400, 300));
    EXPECT_EQ(layout->getName(), "dialog");
    EXPECT_EQ(layout->getSubNodeCount(), 0);
}

TEST_F(Layout2xTest, NestedLayoutsKeepTheirNamesAndCannotRecurseForEver) {
    // The inner file names layout.json, the file that open loads, which closes the circle.
    folder_.write("inner.json", document2x(node2x("Sprite", "deep") + "," +
                                           node2x("ProjectNode", "back", fileKey("FileData", "layout.json"))));
    KXLayerJson* layout = open(document2x(node2x("ProjectNode", "inner", fileKey("FileData", "inner.json"))));
    EXPECT_EQ(layout->getSubNode("deep"), nullptr);
    EXPECT_NE(layout->getSubLayerJson("inner")->getSubNode("deep"), nullptr);
    // The circle is cut where layout.json comes up again: "back" exists but stays empty, and this
    // is logged once.
    EXPECT_EQ(layout->getSubLayerJson("inner")->getSubLayerJson("back")->getChildrenCount(), 0);
    EXPECT_EQ(log_.count("holds itself"), 1);
}

TEST_F(Layout2xTest, DestroyedNodesAreAbsentAndLivingOnesStay) {
    KXLayerJson* layout =
        open(document2x(node2x("Panel", "box", children(node2x("Sprite", "twin") + "," + node2x("Sprite", "held"))) +
                        "," + node2x("Sprite", "twin", R"(, "Tag": 2)")));
    // Of two nodes with one name, the first in the file answers to it.
    EXPECT_EQ(layout->getSubNode("twin")->getParent(), layout->getSubNode("box"));
    // This reference keeps "held" alive when its parent goes, so its key can still be looked up at
    // the end, while the unreferenced "twin" in the same box is destroyed.
    const RefPtr<Node> held = layout->getSubNode("held");
    step();
    layout->removeSubNode("box");
    EXPECT_EQ(layout->getSubNode("box"), nullptr);
    // The index of a destroyed node gives null; the later nodes do not move up into its place.
    EXPECT_EQ(layout->getSubNodeByIndex(0), nullptr);
    EXPECT_EQ(layout->getSubKeyByNode(nullptr), "");
    // With the first "twin" gone, the name passes to the second, known by its tag.
    EXPECT_EQ(layout->getSubNode("twin")->getTag(), 2);
    EXPECT_EQ(layout->getSubKeyByNode(held), "held");
}

TEST_F(Layout2xTest, AReplacementTakesThePlaceAndTheClicks) {
    KXLayerJson* layout = open(
        document2x(node2x("Sprite", "pad") + "," +
                   node2x("Sprite", "old",
                          R"(, "Tag": 4, "Alpha": 50, "Position": {"X": 200, "Y": 100}, "Scale": {"ScaleX": 3})")));
    KXSprite* fresh = KXSprite::create("red.png");
    layout->replaceSubNode("old", fresh, true);
    EXPECT_EQ(layout->getChildByTag(4), fresh);
    EXPECT_EQ(fresh->getLocalZOrder(), 20);
    // The old node was scaled by 3 in x only, yet the new one has 3 in y as well: the x scale is
    // carried over to both axes.
    EXPECT_EQ(fresh->getScaleY(), 3);
    EXPECT_EQ(fresh->getOpacity(), 50);

    int clicks = 0;
    // "old" now stands for the replacement, so the handler lands on it and the call returns it.
    EXPECT_EQ(layout->setSubNodeOnClick(
                  "old", [&](Node*, KXTouchEvent*) { ++clicks; }, KXLayerJson::kNoEffect),
              fresh);
    // This is the old node's position, so the click also proves that the replacement stands there.
    tap({200, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(fresh->getClickEffect());
}

}  // namespace
}  // namespace tavvy::test
