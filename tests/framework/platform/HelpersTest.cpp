/*
 * Pins down the results of small helpers for text, angles, rectangles, click throttling, node
 * searches, anchors and particles, mostly through tables of inputs and expected values. The first
 * groups need no scene and run as plain tests; the rest use the platform fixture because they read
 * the clock, the stage or files. Many rows hold ragged or extreme input, so they fix what callers
 * get back when the input is malformed.
 */
#include "PlatformTest.h"
#include "engine/core/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/node/KXLayer.h"
#include "framework/node/KXSprite.h"
#include "support/LogCapture.h"

namespace tavvy::test {
namespace {

using K = KXUtils;

TEST(StringHelpers, EditNamesAndPaths) {
    // Replacing everything collapses a run of three slashes to one, yet does not search again
    // inside a replacement that contains the pattern, or the doubled dash would never end. Suffix
    // edits look at the last part of the path, so an underscore in a folder name is left alone,
    // and adding one needs an extension.
    const std::pair<std::string, const char*> cases[] = {
        {K::stringAddInt("photos", 7, 2), "photos07"},
        {K::stringAddInt("photos", 7, 0), "photos7"},
        {K::createFileNameSuffix("a/", 1, 12, 3), "a/001-012.png"},
        {K::createFileList("a", 3, 9, 2).back(), "a11.png"},
        {K::replace("a-b-c", "-", "+"), "a+b-c"},
        {K::replaceAll("a///b", "//", "/"), "a/b"},
        {K::replaceAll("a-b-", "-", "--"), "a--b--"},
        {K::replaceAll("ab", "", "x"), "ab"},
        {K::removeFileSuffix("button/menu_opened.png", "_opened"), "button/menu.png"},
        {K::removeFileSuffix("dir_a/file.png", "_a"), "dir_a/file.png"},
        {K::removeFileSuffix("file.png_a", "_"), "file.png"},
        {K::addFileSuffix("button/menu_x.png", "_", "opened"), "button/menu_opened.png"},
        {K::addFileSuffix("a_b/menu.png", "_", 2), "a_b/menu_2.png"},
        {K::addFileSuffix("menu", "_", "on"), "menu"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // The digits are read as decimal despite the leading zero. The dot in the folder name does no
    // harm, but a name without a slash gives -1.
    EXPECT_EQ(K::getFileNameNo("a.1/012.png"), 12);
    EXPECT_EQ(K::getFileNameNo("012.png"), -1);
}

TEST(StringHelpers, ParseRaggedText) {
    // Empty pieces in the middle or at the end are dropped, a leading one is kept, and an empty
    // text still gives one empty piece.
    const std::pair<const char*, Strings> splits[] = {{"a,,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {""}}};
    for (const auto& [text, expected] : splits) {
        Strings pieces;
        K::split(text, ",", pieces);
        EXPECT_EQ(pieces, expected) << text;
    }
    // An empty number reads as 0 and ends the list, so the 2 behind it is lost.
    const std::pair<const char*, std::vector<int>> lists[] = {{"3,12,5,", {3, 12, 5}}, {"1,,2", {1, 0}}, {"", {}}};
    for (const auto& [text, expected] : lists) {
        std::vector<int> numbers;
        K::parseIntString(text, numbers);
        EXPECT_EQ(numbers, expected) << text;
    }
    const std::pair<const char*, Vec2> points[] = {{"{12.5,30}", {12.5f, 30}}, {"{1}", {-1, -1}}, {",", {0, 0}}};
    for (const auto& [text, expected] : points) {
        // The starting value of -1 shows whether the output was touched: a text without a comma
        // leaves it alone, while a lone comma writes zeros.
        Vec2 point{-1, -1};
        K::parsePositionCString(text, point.x, point.y);
        EXPECT_EQ(point, expected) << text;
    }
    // Each part is reduced to 8 bits, so 257 becomes 1. With fewer than three parts the result is
    // black.
    EXPECT_EQ(K::parseColorString("255|128|257"), Color3B(255, 128, 1));
    EXPECT_EQ(K::parseColorString("255|128"), kBlack);
}

TEST(GeometryHelpers, MeasureAnglesRoundTheWholeTurn) {
    // The difference takes the short way round: 350 - 10 = 340 becomes 360 - 340 = 20, in either
    // order.
    EXPECT_EQ(K::subDegree(10, 350), 20);
    EXPECT_EQ(K::subDegree(350, 10), 20);
    EXPECT_EQ(K::subDegree(10, 100), 90);
    // This angle points from the second point to the first, within one full turn, whereas
    // twoPointRadian() points from the first to the second. Two equal points give 180.
    EXPECT_NEAR(K::twoPointDegreeNormal({0, -1}, {}), 270, 0.001f);
    EXPECT_NEAR(K::twoPointDegreeNormal({}, {}), 180, 0.001f);
    EXPECT_NEAR(K::twoPointRadian({-1, 1}, {}), -kPi / 4, 0.001f);
    Rect rect(10, 10, 4, 2);
    // The centre (12, 11) stays fixed while the size doubles, so the origin moves back by 2 and 1.
    K::zoomRect(rect, 2);
    EXPECT_EQ(rect, Rect(8, 9, 8, 4));
}

using Helpers = PlatformTest;

TEST_F(Helpers, TheClickThrottleCountsFromTheLastAcceptedClickAndSurvivesTheClockGoingBack) {
    // Exactly 1000 after an accepted click is still too early. The refused clicks do not restart
    // the wait, since 6001 counts from 5000. A time before the last accepted click is accepted and
    // becomes the new start.
    const std::pair<int, bool> clicks[] = {{5000, true}, {5500, false}, {6000, false}, {6001, true},
                                           {100, true},  {600, false},  {1101, true}};
    for (const auto& [time, accepted] : clicks) {
        Clock::useVirtual(time);
        EXPECT_EQ(K::canClick("key", 1000), accepted) << time;
    }
}

TEST_F(Helpers, SearchesPreferAChildToAnEarlierGrandchild) {
    Node* first = add(Node::create());
    Node* deep = Node::create();
    // Both names match, and this node's branch comes first, so a depth-first search would return
    // it instead of the direct child.
    first->addChild(deep, 0, "star1");
    deep->setTag(4);
    Node* shallow = add(Node::create());
    shallow->setName("star2");
    EXPECT_EQ(K::findChildByNameStartWith(stage(), "star"), shallow);
    EXPECT_EQ(K::findChildByTag(stage(), 4), deep);
    EXPECT_EQ(K::findChildByTag(stage(), 5), nullptr);
}

TEST_F(Helpers, MovingTheAnchorLeavesThePictureInPlace) {
    Node* parent = add(Node::create());
    parent->setScale(2);
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize({100, 50});
    node->setScale(3, -1);
    const Rect box = K::calculateAABBInWorld(node);
    // The scales multiply to 6 and -2, so 100 by 50 becomes 600 by 100, hanging below the origin
    // because y is mirrored.
    EXPECT_EQ(box, Rect(0, -100, 600, 100));
    // To keep the picture still, the position must shift by (150, -50) in the parent: half the
    // width and the full height, 50 each, times the node's scales of 3 and -1.
    K::setNodeAnchorPoint(node, {0.5f, 1});
    EXPECT_EQ(K::calculateAABBInWorld(node), box);

    node->setRotation(30);
    // With the node turned, a corner is followed through the world transform, which also covers
    // the rotation.
    const Vec2 corner = node->convertToWorldSpace({});
    K::setNodeAnchorPoint2(node, {1, 0.25f});
    EXPECT_TRUE(isNear(node->convertToWorldSpace({}), corner));
}

TEST_F(Helpers, ParticlesCentreOnAFrameworkLayersContent) {
    const LogCapture log;
    writePicture("dot.png", 20, 20);
    folder.write("puff.plist", R"(<plist><dict><key>maxParticles</key><integer>5</integer>
        <key>particleLifespan</key><real>1</real><key>textureFileName</key><string>dot.png</string></dict></plist>)");
    KXLayer* layer = add(KXLayer::create());
    KXSprite* content = KXSprite::create("dot.png");
    content->setPosition(300, 100);
    layer->addChild(content);

    EXPECT_EQ(K::playParticle("gone.plist", layer), nullptr);
    const ParticleSystem* system = K::playParticle("puff.plist", layer);
    // The system is added to the given parent under its file name, by which it can be found again.
    ASSERT_EQ(layer->getChildByName("puff.plist"), system);
    EXPECT_TRUE(isNear(system->getPosition(), {300, 100}));
    // A plain node offers no content to centre on, so the middle of the design area is used.
    EXPECT_EQ(K::playParticle("puff.plist", stage())->getPosition(), kDesignSize.center());
}

}  // namespace
}  // namespace tavvy::test
