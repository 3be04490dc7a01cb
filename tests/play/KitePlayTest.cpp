/*
 * Builds, paints, decorates and flies kites by touch, and judges the result by screenshots, nodes,
 * sounds and stars. KiteSteps plays the workshop's steps in order up to the one that a test is
 * about; the fixture adds the counting of drops and stickers, a comparison of pixels and a flight
 * into the black clouds. The kind of kite reaches the workshop through a static in P004_Select.
 * The kite moves from the workshop into the flight with its drops and stickers, so the same
 * helpers work in both.
 */
#include <algorithm>

#include "app/Loading.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "games/p004/DrawLayer.h"
#include "games/p004/FlightLayer.h"
#include "games/p004/P004_Select.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/KiteSteps.h"
#include "ui/AdornLayer.h"
#include "ui/PolygonShape.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// What the first cell of the pen picker leaves on the paper.
constexpr Color4B kFirstPenInk{255, 79, 123, 255};
// From the finger to the spot that the eraser rubs. Tests subtract it from their target: to rub at
// (90, -60) from the kite's middle, the finger goes to (80, -120).
constexpr Vec2 kEraserTip{10, 60};
/// From the diamond kite's middle: two spots of plain paper.
constexpr Vec2 kLeftPanel{-90, -60};
constexpr Vec2 kRightPanel{90, -60};

class KitePlayTest : public GameTest, public KiteSteps {
protected:
    KitePlayTest() : KiteSteps(driver()) {}

    // Searches below the kite only, so skeletons elsewhere in the scene don't count.
    static std::vector<KXSkeletonAnimation*> drops() { return findAll<KXSkeletonAnimation>(&kite()); }
    static std::vector<AdornLayer*> stickers() { return findAll<AdornLayer>(&kite()); }

    void openWorkshop(int kind = 1) {
        if (!isLaunched()) launchWithoutGift();
        // This way skips the scene where a kite is chosen, so the kind is stored by hand, and
        // before the workshop loads.
        P004_Select::s_selectedMarType = kind;
        gotoScene(GameNumber::KiteDeco);
        awaitPlay();
    }

    /// Steers the kite into every black cloud, until the flight is over. Hit, it must be taken hold of again.
    void chaseBlackClouds(Node& flown) {
        // The flight is over when the scene is disabled. The limit of 500 drags of 0.1 s, some 50
        // s, keeps the loop from running forever.
        for (int turns = 0; turns < 500 && scene()->isEnabled(); ++turns) {
            const auto& clouds = flight().getClouds().list();
            // Searched anew for each drag, because clouds come and go. Those at 200 or lower are
            // left alone, as the kite isn't steered below that height.
            const auto black = std::ranges::find_if(clouds, [](const FlightCloud& cloud) {
                return cloud.kind == FlightCloud::Kind::Black && cloud.skeleton->getPositionY() > 200;
            });
            // Without a black cloud the kite waits near the middle of the window.
            const Vec2 aim = black == clouds.end() ? Vec2{680, 500} : black->skeleton->getPosition();
            // Each drag starts where the kite is now, which also picks it up again after a hit. A
            // cloud at a height of 750 draws it only up to 600.
            drag(flown.getPosition(), {aim.x, std::clamp(aim.y, 200.0f, 600.0f)}, 0.1f);
        }
    }

    /// How many pixels differ around a spot of the kite.
    static int changesAround(Vec2 offset, const Image& before, const Image& after) {
        // The spot is worked out from where the kite is now, so it must not have moved since
        // either picture was taken.
        const Vec2 spot = onKite(offset);
        int changes = 0;
        // Looks at 40 by 40 pixels, so the result lies between 0 and 1600. The spot has to be at
        // least 20 pixels inside the picture.
        for (int dy = -20; dy < 20; ++dy) {
            for (int dx = -20; dx < 20; ++dx) {
                // Rows count from the top, world heights from the bottom: in a window 768 high, a
                // height of 100 is row 667.
                const int x = static_cast<int>(spot.x) + dx, row = 767 - static_cast<int>(spot.y) + dy;
                changes += isNear(before.getPixel(x, row), after.getPixel(x, row), 8) ? 0 : 1;
            }
        }
        return changes;
    }
};

TEST_F(KitePlayTest, FromTheHubToThreeStars) {
    launchWithoutGift();
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "kite"));
    awaitPlay();
    tap("kite001");
    awaitScene(GameNumber::KiteDeco);
    awaitPlay();

    KXSprite& stick = awaitStick(1);
    // Lets go far from the stick's place on the kite, to see it return before the frame is built.
    drag(stick.getPositionWorld(), {1150, 200});
    wait(0.5f);
    EXPECT_NEAR(stick.getPositionX(), stick.getSavedPosition().x, 1) << "a stick that misses goes back";
    playUpTo(Step::Decorations);
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    finish(Step::Decorations);
    EXPECT_EQ(scene()->getProgressStarNum(), 2);

    EXPECT_EQ(kite().getParent(), &flight());
    // The drop and the sticker have to come along when the kite changes its parent.
    EXPECT_THAT(drops(), SizeIs(1));
    ASSERT_THAT(stickers(), SizeIs(1));
    const bool paintShows =
        isNear(pixelAt(onKite(kLeftPanel)), kFirstPenInk) || isNear(pixelAt(onKite(kRightPanel)), kFirstPenInk);
    EXPECT_TRUE(paintShows) << "one sticker can't cover both panels";

    // Taken by its sticker, the kite stops at the bottom edge; a finger that slides off the window holds at its edge.
    drag(stickers().front()->getWorldPosition(), {680, 0}, 0.1f);
    wait(1);
    EXPECT_NEAR(kite().getBoundingBox().getMinY(), 0, 10);
    drag(kite().getPosition(), {-400, 300}, 0.1f);
    wait(1.5f);
    // Here the kite's position is what stops at the edge, while at the bottom it was the lower
    // side of its box.
    EXPECT_NEAR(kite().getPositionX(), 0, 10);
    steerClearToTheEnd();
    await("the star show", [] { return findFirst<ShowStar>(); });
    awaitScene(GameNumber::Hub);
    await("the stars to land", [&] { return Star::getTotalStar() == starsBefore + 3; });
}

class EveryKiteTest : public KitePlayTest, public testing::WithParamInterface<int> {};

TEST_P(EveryKiteTest, IsChosenBuiltAndFlown) {
    launchWithoutGift();
    gotoScene(GameNumber::KiteSelect);
    awaitPlay();
    Node& choice = node(format("kite%03d", GetParam()));
    // The choices move, so the test waits until this one is low enough and then taps where it is
    // at that moment.
    await("it to come near", [&] { return choice.getWorldPosition().y < 420; });
    tap(choice.getWorldPosition());
    awaitScene(GameNumber::KiteDeco);
    EXPECT_EQ(P004_Select::s_selectedMarType, GetParam());
    playUpTo(Step::Drops);
    // Ends at the first number that has no node, so the points have to be numbered from 1 without
    // a gap.
    for (int number = 1; Node* point = scene()->getSceneJson()->getSubNode(format("point%03d", number)); ++number) {
        EXPECT_TRUE(kite().isOnKite(point->getWorldPosition())) << number;
    }
    playFromTo(Step::Drops, Step::Flight);
    EXPECT_TRUE(isOnScreen(kite()));
}

// Range leaves out its end, hence the 1 added to include the last kind.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryKiteTest, testing::Range(1, P004_Select::kKindCount + 1));

TEST_F(KitePlayTest, PaintFollowsAFastFingerWithoutGapsAndStaysOnThePaper) {
    openWorkshop();
    buildFrame();
    tapCell(0);
    const RefPtr<Image> blank = screenshot();
    touchDown(onKite(kRightPanel));
    touchMove(onKite(Vec2{300, -80} - kPenTip));
    // Crosses 600 units in a single move, with no touch in between, so the line has to be filled
    // in between the two ends.
    touchMove(onKite(Vec2{-300, -80} - kPenTip));
    touchUp();
    wait(0.5f);
    const RefPtr<Image> painted = screenshot();
    // Each unit from 15 to 169 left of the middle must carry ink; a gap in the line would show as
    // paper.
    for (int x = 15; x < 170; ++x) {
        const Vec2 spot = onKite({-x, -80});
        ASSERT_TRUE(isNear(painted->getPixel(static_cast<int>(spot.x), 767 - static_cast<int>(spot.y)), kFirstPenInk))
            << x;
    }
    // This spot lies on the finger's way but beside the paper, so nothing may change there.
    EXPECT_EQ(changesAround({-275, -80}, *blank, *painted), 0);
    EXPECT_FALSE(scene()->isNextButtonShown());
    colourIn();
    EXPECT_TRUE(scene()->isNextButtonShown());

    // The eraser goes round the kite, and rubs only where it comes in.
    touchDown(pointOf("eraser"));
    // Runs down on the left, along below the kite and up on the right, then in to the right panel.
    // The left panel is never touched and has to keep its paint.
    for (const Vec2 offset : {Vec2{-450, -60}, {-450, -420}, {450, -420}, {450, -60}, kRightPanel}) {
        slide(onKite(offset - kEraserTip), 0.2f);
    }
    touchUp();
    wait(0.5f);
    const RefPtr<Image> erased = screenshot();
    // Compared with the picture from before the painting: the paint must be gone without a trace.
    EXPECT_EQ(changesAround(kRightPanel, *blank, *erased), 0);
    EXPECT_TRUE(isNear(pixelAt(onKite(kLeftPanel)), kFirstPenInk));
}

TEST_F(KitePlayTest, ThePatternEraserTakesOnlyThePatternThatItRubs) {
    openWorkshop();
    playUpTo(Step::Patterns);
    // Taken with the paint on and before any pattern, to tell later whether the eraser spares the
    // paint.
    const RefPtr<Image> drawing = screenshot();
    for (const auto& [cell, panel] : {std::pair{0, kLeftPanel}, {1, kRightPanel}}) {
        tapCell(cell);
        stroke({panel + Vec2{25, -50}, panel + Vec2{25, -90}});
    }
    const RefPtr<Image> patterned = screenshot();
    // Makes sure that both patterns show; otherwise the left panel would look erased without any
    // rubbing.
    ASSERT_GT(changesAround(kLeftPanel, *drawing, *patterned), 100);
    ASSERT_GT(changesAround(kRightPanel, *drawing, *patterned), 100);

    tap("eraser");
    wait(0.5f);
    // A tap on the eraser, without a drag over the kite, must rub nothing.
    EXPECT_EQ(changesAround(kLeftPanel, *patterned, *screenshot()), 0);

    drag(pointOf("eraser"), onKite(kLeftPanel - kEraserTip));
    wait(0.5f);
    const RefPtr<Image> erased = screenshot();
    // Equal to the painted kite, not to blank paper: the pattern goes and the paint below it
    // stays.
    EXPECT_EQ(changesAround(kLeftPanel, *drawing, *erased), 0);
    EXPECT_EQ(changesAround(kRightPanel, *patterned, *erased), 0);
}

TEST_F(KitePlayTest, EveryPickerItemCanBeUsed) {
    // Sets star_P004_draw_001 to star_P004_deco_016, 64 keys in all, before the workshop opens, so
    // that no item is locked.
    for (const char* list : {"P004_draw_", "P004_box_", "P004_drop_", "P004_deco_"}) {
        for (int number = 1; number <= 16; ++number)
            Settings::instance().setBool(format("star_%s%03d", list, number), true);
    }
    openWorkshop();
    buildFrame();
    // The first round uses the 16 pens, the second the 6 patterns; next() at its end leads on to
    // the following picker.
    for (const int cells : {16, 6}) {
        for (int cell = 0; cell < cells; ++cell) {
            // Taken anew for each cell, as each has to change what the one before it left on the
            // same spot.
            const RefPtr<Image> before = screenshot();
            dragCell(cell, onKite(kRightPanel + Vec2{45, -78}));
            wait(0.5f);
            EXPECT_GT(changesAround(kRightPanel, *before, *screenshot()), 0) << cell << " of " << cells;
        }
        // The marks made so far may not be enough for the next button, which next() needs.
        if (!scene()->isNextButtonShown()) colourIn();
        next();
    }

    const Vec2 hook = scene()->getSceneJson()->getSubNode("point002")->getWorldPosition();
    for (int cell = 0; cell < 2; ++cell) dragCell(cell, hook);
    wait(0.5f);
    ASSERT_THAT(drops(), SizeIs(1)) << "the second replaces the first";
    EXPECT_TRUE(isNear(drops().front()->getWorldPosition(), hook, 1));
    // One mark is taken already. Cell 2 makes it two drops and cell 3 three; from cell 4 on a drop
    // can only replace another, so the number stays at 3.
    for (int cell = 2; cell < 9; ++cell) {
        tapCell(cell);
        EXPECT_THAT(drops(), SizeIs(std::min(cell, 3))) << "empty marks come first";
    }
    // Nine drops were hung, yet this sound may come only once.
    EXPECT_EQ(std::ranges::count(takeSounds(), "P004:010"), 1);
    next();

    dragCell(1, onKite(kRightPanel));
    for (int cell = 2; cell < 12; ++cell) tapCell(cell);
    // One dragged from cell 1 and ten tapped from cells 2 to 11.
    ASSERT_THAT(stickers(), SizeIs(11));
    for (Node* sticker : stickers()) EXPECT_TRUE(kite().isOnKite(sticker->getWorldPosition()));
}

TEST_F(KitePlayTest, StickersThatWereTakenBackStayBehind) {
    openWorkshop();
    playUpTo(Step::Decorations);
    tapCell(1);
    drag(stickers().front()->getWorldPosition(), {250, 100});
    // The first sticker went with the drag off the kite. Cells 2 and 1 add two more and cell 0
    // takes one back, which leaves one.
    for (const int cell : {2, 1, 0}) tapCell(cell);
    wait(4);
    EXPECT_THAT(stickers(), SizeIs(1));
    next();
    awaitTakeOff();
    // Counted again in the air, where a sticker that was taken back must not turn up with the
    // kite.
    EXPECT_THAT(stickers(), SizeIs(1));
}

TEST_F(KitePlayTest, AStickerGoesToTheMiddleOfAKiteWithoutAnOutline) {
    openWorkshop();
    playUpTo(Step::Decorations);
    // Done after the kite is built, which needs no outline any more, and before the tap, which
    // would look for a place within it.
    PolygonShape::getInstance()->destroyShapeData(&kite());
    tapCell(1);
    ASSERT_THAT(stickers(), SizeIs(1));
    EXPECT_TRUE(isNear(stickers().front()->getWorldPosition(), onKite({}), 1));
}

TEST_F(KitePlayTest, CloudsStartAboveTheWindowAlsoWhenTheSkyIsCrowded) {
    launchWithoutGift();
    Node* sky = Node::create();
    // Shifted so that the sky's coordinates differ from the window's: a height of 768 in this node
    // is only 268 in the window.
    sky->setPosition(30, -500);
    scene()->addChild(sky);
    FlightClouds clouds(*sky, [](Size, bool again) { return Vec2{150, again ? 300 : 150}; });
    // No time passes between the calls, so no cloud moves out of the way of the next.
    for (int i = 0; i < 30; ++i) clouds.createCloud();
    ASSERT_THAT(clouds.list(), SizeIs(30));
    // The lower side of the box has to be above the window's 768, so that no part of a cloud pops
    // into view.
    for (const FlightCloud& cloud : clouds.list()) EXPECT_GT(worldBox(*cloud.skeleton).getMinY(), 768);
}

TEST_F(KitePlayTest, AChildRidesTheCurtainIntoTheFlightAndCloudsPassBehindTheBoards) {
    openWorkshop();
    playUpTo(Step::Decorations);
    tapCell(1);
    wait(0.6f);
    tapNext();
    await("the curtain", [] { return findFirst<Loading>() != nullptr; });
    EXPECT_THAT(findAll<KXSkeletonAnimation>(findFirst<Loading>()), Not(IsEmpty()));

    awaitTakeOff();
    // Gives the flight time to make clouds; with none, the inner loop would compare nothing.
    wait(3);
    const std::vector<Node*> boards = {&node("clock-tab"), &node("legend"), scene()->getProgressBar()};
    for (const Node* board : boards) {
        // The local order ranks only children of the same node, so the comparison with the clouds
        // means something only if the board is a child of the flight.
        ASSERT_EQ(board->getParent(), &flight()) << board->getName();
        for (const FlightCloud& cloud : flight().getClouds().list()) {
            EXPECT_LT(cloud.skeleton->getLocalZOrder(), board->getLocalZOrder()) << board->getName();
        }
    }
}

TEST_F(KitePlayTest, ThreeHitsEndTheFlightWithTwoStars) {
    // Now and then a sky has too few black clouds.
    for (int flights = 1; std::ranges::count(takeSounds(), "P004:017") != 3; ++flights) {
        // The condition takes the sounds of the last flight, so the three hits have to fall in one
        // flight and don't add up over several. A fifth flight fails the test.
        ASSERT_LE(flights, 4);
        openWorkshop();
        playUpTo(Step::Flight);
        chaseBlackClouds(kite());
    }
    // Read after the last flight, so that whatever the repeated ones brought is already in it.
    const int starsBefore = Star::getTotalStar();
    wait(1);
    EXPECT_TRUE(isNear(pointOf("gameover"), {1363 / 2.0, 384}, 1));
    awaitScene(GameNumber::Hub);
    // A fixed wait, because waiting for two stars would end before a wrong third one could land.
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 2);
}

TEST_F(KitePlayTest, TheFlightByItselfEndsInTheStarShow) {
    launchWithoutGift();
    const int starsBefore = Star::getTotalStar();
    gotoScene(GameNumber::KiteFly);
    wait(3);
    tap({680, 400});
    awaitTakeOff();
    steerClearToTheEnd();
    await("the star show", [] { return findFirst<ShowStar>(); });
    awaitScene(GameNumber::Hub);
    // All three stars come, although no step of the workshop was played.
    await("the stars to land", [&] { return Star::getTotalStar() == starsBefore + 3; });
}

TEST_F(KitePlayTest, TheEndOfTheFlightWaitsForThePhotoToClose) {
    openWorkshop();
    playUpTo(Step::Flight);
    tap("photoButton");
    // Long enough for the end of the flight to fall due while the photo is still open.
    wait(50);
    ASSERT_EQ(scene()->getGameNumber(), GameNumber::KiteDeco) << "the ending waits for the photo to be closed";
    EXPECT_FALSE(findFirst<ShowStar>());
    // Closes the photo, after which the ending that was held back leads to the hub.
    pressKey(KeyCode::Back);
    awaitScene(GameNumber::Hub);
}

}  // namespace
}  // namespace tavvy::test
