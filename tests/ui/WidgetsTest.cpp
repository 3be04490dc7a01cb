/*
 * Runs the smaller widgets on the test stage in simulated time: the hint finger, star counter,
 * game counter, thrown adornments, tools, path actions, hit shapes and sand writing. A typical
 * test adds a widget, sends touches or notifications, waits, and then reads positions, labels or
 * pixels. The waits are tuned to the motions, so changing a duration in a widget can move a check
 * into the wrong phase. Balances go through the saved settings, and the counters learn of changes
 * through the notification center.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/Settings.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/NodeQueries.h"
#include "support/ScratchFolder.h"
#include "support/TestRig.h"
#include "ui/AdornLayer.h"
#include "ui/GameCounter.h"
#include "ui/NoviceFinger.h"
#include "ui/PolygonShape.h"
#include "ui/ToolSprite.h"
#include "ui/motion/PathActions.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/sand/FontsShow.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

using WidgetsTest = EngineTest;

constexpr char kPicture[] = "game/01_common/starSmall.png";

TEST_F(WidgetsTest, AHintAfterABlinkIsSeenUnlessAPickerHidTheHand) {
    NoviceFinger* finger = add(NoviceFinger::create());
    const KXSprite* hand = finger->getFingerSprite();
    finger->delayStartBlinkFingerTipsForever({100, 100}, 1);
    wait(2.5f);
    // The hint below must start from a hidden hand, or its visibility would prove nothing.
    ASSERT_FALSE(hand->isVisible());
    finger->stopMoveFingerTips();
    finger->startMoveFingerTips({0, 0}, {600, 0}, 1, 0);
    wait(1);
    EXPECT_TRUE(hand->isVisible());
    // Halfway along the 600 points, with a few points of slack for the frame in which the check
    // falls.
    EXPECT_TRUE(isNear(hand->getWorldPosition(), {300, 0}, 6));

    NotificationCenter::instance().postNotification(kHideScrollNotification);
    finger->delayStartBlinkFingerTipsForever({100, 100}, 1);
    wait(0.4f);
    // Stopping makes the hand visible again after a plain blink, but not after the hide
    // notification.
    finger->stopMoveFingerTips();
    EXPECT_FALSE(hand->isVisible());
}

// The balance has no cap below the largest saved number, and the counter writes a long one smaller, beside its icon.
TEST_F(WidgetsTest, TheStarCounterFitsEveryBalanceBesideItsIcon) {
    Settings::instance().setInt("star", Star::kMostStars - 2);
    Star::addStar(1);
    EXPECT_EQ(Star::getTotalStar(), Star::kMostStars - 1);
    // The balance is one below the cap, so adding three would pass it by two; it must stop at the
    // cap.
    Star::addStar(3);
    EXPECT_EQ(Star::getTotalStar(), Star::kMostStars) << "no sum runs past the saved number";

    Star* counter = add(Star::create());
    ASSERT_TRUE(counter);
    const std::vector<Label*> labels = findAll<Label>(counter);
    // The counter may hold several labels, and only the visible one carries the number.
    const auto shown = std::ranges::find_if(labels, [](const Label* label) { return label->isVisible(); });
    ASSERT_NE(shown, labels.end());
    Label& number = **shown;
    // Writes the balance straight to the settings, then posts the change so that the counter reads
    // it again, and returns the number's box on the screen.
    const auto show = [&](int balance) {
        Settings::instance().setInt("star", balance);
        NotificationCenter::instance().postNotification(kStarsChangedNotification);
        EXPECT_EQ(number.getString(), std::to_string(balance));
        return worldBox(number);
    };
    // Four digits fill the room beside the icon at the counter's own size.
    const Rect room = show(9999);
    const Rect pill = worldBox(*counter);
    EXPECT_GT(room.getMinX(), counter->getIconPoint().x);
    EXPECT_LT(room.getMaxX(), pill.getMaxX());
    // These numbers may stray at most 3 points from the space that 9999 takes. Long ones must
    // shrink for that, though not below a third of the height.
    for (const int balance : {0, 7, 123456, Star::kMostStars}) {
        const Rect box = show(balance);
        EXPECT_GE(box.getMinX(), room.getMinX() - 3) << balance;
        EXPECT_LE(box.getMaxX(), room.getMaxX() + 3) << balance;
        EXPECT_GT(box.size.height, room.size.height / 3) << balance << " is still readable";
    }
}

TEST_F(WidgetsTest, TheCounterStartsAndEndsTheGameAndHasOnlyThreeHeartsToLose) {
    std::string heard;
    NotificationCenter::instance().addObserver(stage(), kStartGameNotification, [&](Ref*) { heard += "start "; });
    NotificationCenter::instance().addObserver(stage(), kOverGameNotification, [&](Ref*) { heard += "over"; });
    GameCounter* counter = add(GameCounter::create(nullptr, nullptr));
    counter->initWithPic();
    counter->beginCount();
    wait(2.2f);
    EXPECT_EQ(heard, "start ");

    // One hit more than there are hearts: the fourth must be harmless, and losing them all does
    // not end the game.
    for (int hit = 0; hit < 4; ++hit) counter->addMark(false);
    // About 42.7 seconds after the count began the bar is empty, yet the end is not announced;
    // that comes within the next five seconds.
    wait(40.5f);
    EXPECT_EQ(findFirst<ProgressTimer>()->getPercentage(), 0);
    EXPECT_EQ(heard, "start ");
    wait(5);
    EXPECT_EQ(heard, "start over");
}

TEST_F(WidgetsTest, AThrowFollowsTheDragAndIsNeverSlowerThanTheMinimum) {
    // A quick drag is thrown 1920 points. A press and release without a frame between them gets
    // the same 480 as a slow drag, so a missing duration must not upset the speed.
    for (const auto& [dragFrames, expectedTravel] : {std::pair{3, 1920.f}, {0, 480.f}, {60, 480.f}}) {
        const WeakPtr<AdornLayer> deco = add(AdornLayer::create(kPicture, DragoutType::SpriteAdornment, 1));
        deco->setPosition(300, 300);
        touchDown({300, 300});
        step(dragFrames);
        touchUp();
        // Moved by hand after the release, so the throw sees a drag of 100 points to the right.
        deco->setPositionX(400);
        deco->playBezierAction();
        wait(2.3f);
        // From {400, 300} the quick throw ends at {2320, -435} and the other two at {880, -435}.
        EXPECT_TRUE(isNear(deco->getPosition(), {400 + expectedTravel, 300 - 735}, 1)) << dragFrames << " frames";
        wait(0.5f);
        // The adornment removes itself after its flight, which empties the weak pointer.
        EXPECT_FALSE(deco);
    }
}

TEST_F(WidgetsTest, AnAnimatedAdornmentPlaysAgainOnEveryTapOnceItHasFinished) {
    const ScratchFolder folder;
    writeRig(folder, "pinwheel");
    // The only key is an event at 1, which gives the animation its length.
    folder.write("pinwheel.json", R"({"bones": [{"name": "root"}], "animations": [
        {"name": "animation", "timelines": [{"property": "event", "keys": [[1, "cue", ""]]}]}]})");
    AdornLayer* adornment = add(AdornLayer::create("pinwheel", DragoutType::SkeletonAdornment, 1));
    adornment->setPosition(400, 400);
    const auto playing = [adornment] { return adornment->getAdornSkeleton()->getPlayingAnimationName(0); };
    for (int round = 0; round < 2; ++round) {
        tap({400, 400});
        wait(0.6f);
        EXPECT_EQ(playing(), "animation");
        // This tap falls into the running animation and must not restart it. Begun at 0 and
        // lasting one second, it is over by the check at about 1.2 seconds; a restart at 0.6 would
        // still be playing.
        tap({400, 400});
        wait(0.6f);
        EXPECT_EQ(playing(), "");
    }
}

TEST_F(WidgetsTest, AToolArrivesFollowsTheFingerAndComesBack) {
    ToolSprite* tool = add(ToolSprite::create(kPicture));
    tool->setPosition(400, -200);
    // The comma runs comeBack first and then yields false, so the tool never counts as having hit
    // something.
    tool->setCollition([tool](Node*, KXTouchEvent*) { return tool->comeBack(1, 1.2f), false; });
    tool->setToolVisible(true, ToolSprite::Direction::Up, 1, 0);
    wait(2);
    // The tool cannot be used as soon as it is shown; the drag has to wait for the further 0.6
    // seconds.
    EXPECT_FALSE(tool->isEnabled());
    wait(0.6f);
    drag(tool->getPosition(), {800, 500});
    EXPECT_TRUE(isNear(tool->getPosition(), {800, 500}, 20));
    wait(1);
    // Home is where the tool arrived, 500 points above its starting place, not the place where it
    // was put first.
    EXPECT_TRUE(isNear(tool->getPosition(), {400, 300}, 20));
    EXPECT_TRUE(tool->isEnabled());
}

TEST_F(WidgetsTest, PathActionsEndWhereTheyShouldAndFaceTheirWay) {
    struct Case {
        ActionPtr action;
        Vec2 end;
        float rotation;
    };
    // The rotation is the direction at the end of the path. The arrow's last stretch runs from
    // {100, 200} to {200, 0}, so 100 right and 200 down, which is 63 degrees clockwise.
    const Case cases[] = {
        {Shake::create(1, 10), {}, 0},
        {ArrowPathBezier::create(1, {{200, 0}, {100, 200}}), {200, 0}, 63},
        {AutoBezier::create(1, {{0, 100}, {0, 100}, {100, 100}}), {100, 100}, 0},
        {CircleBy::create(1, {-100, 0}, 90, true, 0), {-102.6f, 100}, -91},
        {SinCurve::create(1, {360, 0}, 20, 0, 1, 0), {360, 0}, 71},
    };
    for (const Case& c : cases) {
        Node* node = add(Node::create());
        node->runAction(c.action);
        wait(1.5f);
        EXPECT_TRUE(isNear(node->getPosition(), c.end, 0.2f)) << "case " << &c - cases;
        // The remainder folds whole turns away, so a node at 269 degrees matches an expected -91.
        EXPECT_NEAR(std::remainder(node->getRotation() - c.rotation, 360), 0, 1.5) << "case " << &c - cases;
    }
}

TEST_F(WidgetsTest, HitAreasFollowTheirNodesAndSkipOversizedPolygons) {
    const auto polygon = [](std::initializer_list<const char*> points) {
        std::string text;
        for (const char* point : points) text += format("<string>{%s}</string>", point);
        return "<array>" + text + "</array>";
    };
    const std::string bar = polygon({"-30,-10", "30,-10", "30,10", "-30,10"});
    // Nine points are too many, so this polygon is logged and left out. It reaches 99 points from
    // the centre, so if it were kept, {131, 100} would count as inside.
    std::string polygons =
        polygon({"-99,-99", "0,-99", "99,-99", "99,0", "99,99", "0,99", "-99,99", "-99,50", "-99,0"});
    for (int i = 0; i < 600; ++i) polygons += bar;
    ScratchFolder folder;
    folder.write("bar.plist",
                 "<plist><dict><key>bodies</key><dict><key>bar</key><dict><key>fixtures</key><array><dict>"
                 "<key>polygons</key><array>" +
                     polygons + "</array></dict></array></dict></dict></dict></plist>");

    const LogCapture log;
    const WeakPtr<PolygonShape> shapes = PolygonShape::getInstance();
    shapes->addShapesWithFile("bar.plist");
    EXPECT_EQ(log.count("9 points"), 1);
    Node* flat = add(Node::create());
    Node* upright = add(Node::create());
    shapes->bindShapeToSprite("bar", flat);
    shapes->bindShapeToSprite("bar", upright);
    shapes->mountNode(stage());
    flat->setPosition(100, 100);
    upright->setPosition(100, 100);
    upright->setRotation(90);
    step();
    EXPECT_TRUE(shapes->isPointInPolygon({130, 100}, flat));
    // The flat bar ends at x = 130; a point on the edge is inside, one point further is not.
    EXPECT_FALSE(shapes->isPointInPolygon({131, 100}, flat));
    EXPECT_TRUE(shapes->isPointInPolygon({100, 129}, upright));
    // The bars form a plus around one centre, and no corner of either lies inside the other, so
    // this does not count as a cross.
    EXPECT_FALSE(shapes->isMulPolygonCross(flat, upright));
    // Now the upright bar spans x 90 to 110 and y 100 to 160, so its two lower corners lie inside
    // the flat bar.
    upright->setPositionY(130);
    step();
    EXPECT_TRUE(shapes->isMulPolygonCross(flat, upright));

    // Nothing but the mounted stage keeps the shared shapes alive, so clearing it destroys them.
    stage()->removeAllChildren();
    EXPECT_FALSE(shapes);
}

TEST_F(WidgetsTest, SandShowsTheLineAndThenBlowsAway) {
    FontsShow* show = add(FontsShow::create("P002:1"));
    show->setPosition(kDesignSize.center());
    const auto pixels = [this] {
        const RefPtr<Image> image = screenshot();
        // Copies the bytes, because the image is released when the lambda returns.
        return std::vector(image->getData(), image->getData() + image->getDataLength());
    };
    const auto blank = pixels();
    wait(1);
    const auto written = pixels();
    EXPECT_TRUE(written != blank);
    wait(3);
    // The sand must lie perfectly still between the first and the fourth second, since the bytes
    // are compared exactly.
    EXPECT_TRUE(pixels() == written);
    wait(2.5f);
    EXPECT_TRUE(pixels() != written);
}

}  // namespace
}  // namespace tavvy::test
