/*
 * Plays the donut game from dough to eating, once as a whole at several screen widths and then
 * scene by scene. The touch steps come from DonutSteps, while the helpers here read results back
 * from the scene: which glaze a donut wears, what lies on it, what is left to eat. Each test opens
 * a scene and waits for play before it touches anything. Where the game has a time or distance
 * limit, the waits and drags stay close to it on either side, so they depend on those values.
 */
#include <optional>
#include <set>
#include <vector>

#include "app/PUtils.h"
#include "app/commands/CarryingCommands.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/paint/KXCanvas.h"
#include "games/p007/P007_Deck.h"
#include "games/p007/P007_Deep.h"
#include "games/p007/P007_Dough.h"
#include "games/p007/P007_Roll.h"
#include "games/p007/P007_Show.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/DonutSteps.h"
#include "ui/AdornLayer.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

class DonutPlayTest : public GameTest, public DonutSteps {
protected:
    explicit DonutPlayTest(const HarnessOptions& options = {}) : GameTest(options), DonutSteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    void startAt(GameNumber number) {
        gotoScene(number);
        awaitPlay();
        wait(1);
    }

    template <class Scene>
    static Scene& current() {
        // A wrong scene ends the test with a readable error instead of a null pointer further on.
        auto* found = dynamic_cast<Scene*>(scene());
        if (!found) throw DriveError("not the expected scene");
        return *found;
    }

    /// 1 to 8, or 0 for a donut without glaze.
    static int glazeOf(const KXSkeletonAnimation& donut) {
        // Tells glazes apart by the identity of their skeleton data, not by content. This relies
        // on loading the same file again giving the same data object; a sample that fails to load
        // is passed over.
        for (int glaze = 1; glaze <= kGlazes; ++glaze) {
            const auto* sample =
                KXSkeletonAnimation::createWithFile(format("game/skeleton/p007/donuts001/donuts%03d", glaze));
            if (sample && sample->getSkeletonData() == donut.getSkeletonData()) return glaze;
        }
        return 0;
    }

    /// A point of the donuts' layer beside every donut.
    static Vec2 besideTheDonuts() { return donutLayer().convertToWorldSpace({20, 20}); }

    static KXLayer& donutLayer() { return *scene()->getSceneJson()->getSubLayer("layer"); }

    /// The pictures of the decorations on the donuts and the files of the glazed donuts, as seen in a scene.
    static std::multiset<std::string> madeOf(KXLayer& layer) {
        // Strings in a multiset outlive the scene and keep count of duplicates, so the result from
        // one scene can be compared with that of the next.
        std::multiset<std::string> made;
        for (const AdornLayer* adorn : findAll<AdornLayer>(&layer)) made.insert(adorn->getFileName());
        for (const KXSkeletonAnimation* donut : findAll<KXSkeletonAnimation>(&layer)) {
            made.insert(format("glaze %d", glazeOf(*donut)));
        }
        return made;
    }

    static bool isBlinking(const std::string& name) {
        return scene()->getSceneJson()->getSubNode(name)->getNumberOfRunningActions() > 0;
    }

    /// Down, along and up, with the finger ending exactly on the point.
    void dragExactly(Vec2 from, Vec2 to) {
        // The extra move puts the last touch on the exact point before the finger lifts. Drops two
        // points from a limit depend on it.
        touchDown(from);
        slide(to, 0.5f);
        touchMove(to);
        touchUp();
        step();
    }

    /// The first pixel of the donuts left in the picture, row by row from the top, where the child would bite next.
    static std::optional<Vec2> crumbLeft(const P007_Show& show) {
        // Looks at every fourth pixel of every fourth row, so a smaller crumb may be missed. A
        // pixel with an alpha of 30 or less counts as eaten.
        constexpr int kStride = 4;
        constexpr int kFaintest = 30;
        const RefPtr<Image> picture = show.getDonutTexture()->newImage();
        for (int row = 0; row < picture->getHeight(); row += kStride) {
            for (int x = 0; x < picture->getWidth(); x += kStride) {
                if (picture->getPixel(x, row).a <= kFaintest) continue;
                // The picture's rows count from the top but the canvas counts upwards: in a
                // picture 400 high, row 0 becomes y = 400 and row 100 becomes y = 300.
                const Vec2 inPicture(static_cast<float>(x), static_cast<float>(picture->getHeight() - row));
                return show.getBiteCanvas()->convertToWorldSpace(inPicture);
            }
        }
        return std::nullopt;
    }

    static bool isShown(const std::string& name) {
        return !findNodes([&](Node& found) { return found.getName() == name && isOnScreen(found); }).empty();
    }
};

class DonutRoadTest : public DonutPlayTest, public testing::WithParamInterface<int> {
protected:
    DonutRoadTest() : DonutPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(DonutRoadTest, FromTheHubToThreeStarsEatingWhatWasDecorated) {
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "donuts"));
    awaitPlay();
    ASSERT_EQ(sceneNumber(), GameNumber::DonutDough);
    makeDough();

    reach(GameNumber::DonutRoll);
    rollAndCut();

    reach(GameNumber::DonutFry);
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    fry();
    EXPECT_EQ(scene()->getProgressStarNum(), 2);

    reach(GameNumber::DonutDeco);
    glazeAll();
    tapNext();
    decorate();
    const std::multiset<std::string> decorated = madeOf(donutLayer());
    // One glaze entry for each donut plus three decorations: 5 + 3 = 8.
    EXPECT_EQ(decorated.size(), kDonuts + 3u);
    tapNext();

    reach(GameNumber::DonutShow);
    EXPECT_EQ(madeOf(donutLayer()), decorated);
    // The layer's nodes are still there to be compared, but hidden, as the child eats from a
    // picture of them.
    EXPECT_FALSE(donutLayer().isVisible());
    eatUntilNext();
    tapNext();
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 100);
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
}

INSTANTIATE_TEST_SUITE_P(Widths, DonutRoadTest, testing::Values(1024, 1363, 1792));

// ---- The dough ----

TEST_F(DonutPlayTest, KneadingPausesOnlyWhileItIsPlayingAndOnlyAfterTheFingerHasBeenUpAWhile) {
    startAt(GameNumber::DonutDough);
    EXPECT_FALSE(touchable("caiban").isClickAble());
    for (const char* item : {"flour", "milk", "egg"}) carryToBowl(item);
    awaitHand();
    auto& dough = current<P007_Dough>();

    knead(1);
    wait(1);  // Back within the pause's wait: the kneading goes on without a break.
    // The finger returns 1 s after lifting and is held for another second. A pause that had not
    // been called off would have struck by the check below.
    touchDown(pointOf("caiban"));
    wait(1);
    EXPECT_EQ(dough.getHandEntry()->timeScale, 1);
    touchUp();
    // Longer than the pause's wait, while the 1 s above was shorter; both animations must then
    // stand still.
    wait(1.6f);
    EXPECT_EQ(dough.getHandEntry()->timeScale, 0);
    EXPECT_EQ(dough.getMixEntry()->timeScale, 0);

    // Held to the end, the hand finishes while the bowl still plays; lifting then must leave the bowl alone.
    touchDown(pointOf("caiban"));
    await("the kneading to end", [&] { return !dough.isEnabled(); });
    touchUp();
    EXPECT_FALSE(dough.getActionByTag(P007_Dough::kKneadPauseTag));
    // Holds on to the bowl's entry so that its speed can be read later. A wrongly started pause
    // would have set it to 0 within the 1.6 s.
    const TrackEntryPtr mix = dough.getMixEntry();
    wait(1.6f);
    EXPECT_EQ(mix->timeScale, 1);
    awaitScene(GameNumber::DonutRoll);
}

TEST_F(DonutPlayTest, AnIngredientDroppedBesideTheBowlGoesBackAndTheEggComesLast) {
    startAt(GameNumber::DonutDough);
    awaitTouchable("flour");
    const Vec2 home = worldOf("flour");
    // Ends 200 points below the start, clear of the bowl, so the flour has to return to exactly
    // where it was.
    drag(pointOf("flour"), pointOf("flour") + Vec2(60, -200), 0.5f);
    wait(0.5f);
    EXPECT_EQ(worldOf("flour"), home);
    EXPECT_FALSE(isOnScreen(*scene()->getSceneJson()->getSubNode("eggdish")));
    carryToBowl("flour");
    wait(1);
    EXPECT_FALSE(touchable("flour").isMoveAble());
    EXPECT_FALSE(isOnScreen(*scene()->getSceneJson()->getSubNode("milk")));
}

// ---- Rolling and cutting ----

TEST_F(DonutPlayTest, OnlyVerticalSwipesRollAndLiftingPausesSheetAndPinTogether) {
    startAt(GameNumber::DonutRoll);
    wait(1);
    const Vec2 sheet = pointOf("surf");
    // Ten times as far across as up, so it counts as sideways: the rolling doesn't begin and the
    // arrows go on blinking.
    drag(sheet, sheet + Vec2(200, 20), 0.5f);
    EXPECT_FALSE(donuts::isPlaying(&dynamic_cast<KXSkeletonAnimation&>(node("surf")), donuts::kIdle));
    EXPECT_TRUE(isBlinking("arrowup"));

    swipe(1);
    EXPECT_FALSE(isBlinking("arrowup"));
    auto& sheetSkeleton = dynamic_cast<KXSkeletonAnimation&>(node("surf"));
    auto& pin = dynamic_cast<KXSkeletonAnimation&>(node("pin"));
    // The sheet and the pin are separate skeletons, each with its own track. Both must stop, or
    // they would be out of step at the next swipe.
    EXPECT_EQ(sheetSkeleton.getTracks().getCurrent(0)->timeScale, 0);
    EXPECT_EQ(pin.getTracks().getCurrent(0)->timeScale, 0);
    // The arrows come back after a while without rolling; 6.2 s is past that time.
    wait(6.2f);
    EXPECT_TRUE(isBlinking("arrowup"));

    roll();
    swipe(1);  // Rolled out: neither the pin nor the arrows come back.
    EXPECT_FALSE(scene()->getActionByTag(P007_Roll::kArrowHintTag));
    for (int ring = 1; ring <= P007_Roll::kRingCount; ++ring) cut(ring);
    EXPECT_EQ(current<P007_Roll>().getCutCount(), P007_Roll::kRingCount);
    awaitScene(GameNumber::DonutFry);
}

// ---- Frying ----

TEST_F(DonutPlayTest, ADonutGoesIntoTheOilWithin170PointsAndDriftsThere) {
    startAt(GameNumber::DonutFry);
    switchOn();
    auto& fry = current<P007_Deep>();
    awaitTouchable("001");
    const Vec2 oil = worldOf("layer");
    // With a reach of 170 this drop lands 172 points away and is refused, and the next one, at
    // 168, is accepted.
    dragExactly(worldOf("001"), oil + Vec2(P007_Deep::kDropReach + 2, 0));
    wait(0.5f);
    EXPECT_EQ(fry.getFriedCount(), 0);
    awaitTouchable("001");
    dragExactly(worldOf("001"), oil + Vec2(P007_Deep::kDropReach - 2, 0));
    EXPECT_EQ(fry.getFriedCount(), 1);
    const Vec2 dropped = worldOf("001");
    wait(1);
    EXPECT_GT(worldOf("001").distance(dropped), 5);

    // Starts at 2 because the first donut is in the oil already. After the last drop 0.3 + 2.5 =
    // 2.8 s pass without the button, and at 3.3 s it must be there.
    for (int donut = 2; donut <= kDonuts; ++donut) dropIntoOil(donut);  // Each waits 0.3 s after its drop.
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    wait(2.5f);
    EXPECT_FALSE(scene()->isNextButtonShown());
    wait(0.5f);
    EXPECT_TRUE(scene()->isNextButtonShown());

    // A donut in the oil follows a push of the finger, through one joint only.
    const Vec2 from = worldOf("003");
    touchDown(from);
    // The joint exists only while the finger is down. One left behind would go on pulling the
    // donut.
    EXPECT_TRUE(fry.getMouseJoint());
    slide(from + Vec2(0, 60), 0.5f);
    touchUp();
    EXPECT_FALSE(fry.getMouseJoint());
}

// ---- Glazing and decorating ----

TEST_F(DonutPlayTest, GlazesGoRoundTheDonutsInTurnAndTheNextButtonWaitsForAllFive) {
    startAt(GameNumber::DonutDeco);
    auto& deck = current<P007_Deck>();
    awaitPicker();
    for (int cell = 0; cell < P007_Deck::kGlazeCount; ++cell) {
        tapCell(cell);
        EXPECT_EQ(scene()->isNextButtonShown(), cell >= kDonuts - 1) << cell;
        // Taps go round: cell 0 glazes donut 1 and cell 4 donut 5, then cell 5 is back at donut 1
        // and replaces its glaze. Glazes count from 1, cells from 0.
        const int glazed = cell % kDonuts + 1;
        EXPECT_EQ(glazeOf(*deck.getDonut(glazed)), cell + 1);
    }
    dragCell(7, worldOf("003") + Vec2(0, 60));
    wait(1);
    EXPECT_EQ(glazeOf(*deck.getDonut(3)), 8);
}

TEST_F(DonutPlayTest, AGlazeDroppedOnADonutGlazesThatOneAndLeavesTheTurnOfTapsAsItWas) {
    startAt(GameNumber::DonutDeco);
    auto& deck = current<P007_Deck>();
    awaitPicker();
    const auto glazes = [&] {
        std::vector<int> seen;
        for (int donut = 1; donut <= kDonuts; ++donut) seen.push_back(glazeOf(*deck.getDonut(donut)));
        return seen;
    };
    // Neither of these donuts is the one that a tap would glaze next.
    dragCell(3, worldOf("004") + Vec2(0, 60));
    wait(1);
    dragCell(5, worldOf("002") + Vec2(0, 60));
    wait(1);
    // Cell 3 put glaze 4 on donut 4 and cell 5 put glaze 6 on donut 2. The tap below must still go
    // to donut 1, as if nothing had been dropped.
    EXPECT_EQ(glazes(), (std::vector{0, 6, 0, 4, 0}));
    tapCell(0);
    EXPECT_EQ(glazes(), (std::vector{1, 6, 0, 4, 0}));
    // Three donuts are glazed, and the button needs all five.
    EXPECT_FALSE(scene()->isNextButtonShown());
}

TEST_F(DonutPlayTest, DecorationsLieOnTheDonutsAndOneDroppedBesideThemFliesBack) {
    startAt(GameNumber::DonutDeco);
    auto& deck = current<P007_Deck>();
    glazeAll();
    tapNext();
    awaitPicker();
    const Size area = donutLayer().getContentSize();
    for (int cell = 1; cell <= kDecorations; ++cell) {
        tapCell(cell);
        EXPECT_EQ(scene()->isNextButtonShown(), cell >= 3) << cell;
        // Takes the last one found as the one just placed, which relies on new decorations being
        // added after the older ones.
        const AdornLayer* placed = findAll<AdornLayer>(&donutLayer()).back();
        const Vec2 at = placed->getPosition();
        // Some decorations sit exactly on a donut's position. Which donut isn't fixed, so any of
        // them will do; the others only have to keep 35 points from the layer's edges.
        if (P007_Deck::snapsToDonut(cell)) {
            bool onADonut = false;
            for (int donut = 1; donut <= kDonuts; ++donut) onADonut |= deck.getDonut(donut)->getPosition() == at;
            EXPECT_TRUE(onADonut) << cell;
        } else {
            EXPECT_TRUE(at.x >= 35 && at.y >= 35 && at.x <= area.width - 35 && at.y <= area.height - 35) << cell;
        }
    }
    EXPECT_EQ(deck.getDecorCount(), kDecorations);

    const auto before = findAll<AdornLayer>(&donutLayer()).size();
    // The number of decorations must not change for a drop beside the donuts, and must grow by one
    // for the drop on donut 2 below.
    dragCell(2, besideTheDonuts());
    wait(1);
    EXPECT_EQ(findAll<AdornLayer>(&donutLayer()).size(), before);
    dragCell(2, deck.getDonut(2)->getWorldPosition() + Vec2(0, 62));
    wait(1);
    EXPECT_EQ(findAll<AdornLayer>(&donutLayer()).size(), before + 1);
}

// ---- Eating ----

TEST_F(DonutPlayTest, ABiteBesideTheDonutsIsSilentAndTapsFasterThanHalfASecondAreDropped) {
    startAt(GameNumber::DonutShow);
    takeSounds();
    tap(besideTheDonuts());
    // Outlasts the half second between bites, so the next bite isn't dropped for coming too soon.
    wait(0.6f);
    EXPECT_THAT(takeSounds(), testing::Not(testing::Contains("P007:022")));
    bite(1, {0, 60});
    EXPECT_THAT(takeSounds(), testing::Contains("P007:022"));
    tap(besideTheDonuts());
    // This tap is on a donut but follows the one before at once, so its silence comes from the
    // time limit and not from a miss.
    tap(donutLayer().getChildByName("001")->getWorldPosition() + Vec2(55, 30));
    EXPECT_THAT(takeSounds(), testing::Not(testing::Contains("P007:022")));
}

TEST_F(DonutPlayTest, EatingOnEndsTheGameOnceNinetyEightPercentIsGoneAndItsStarsGoPastFourDigits) {
    // Three stars on top of 9998 make 10001, which takes the balance from four digits to five.
    Settings::instance().setInt("star", 9998);
    startAt(GameNumber::DonutShow);
    auto& show = current<P007_Show>();
    const auto emptyShare = [&] { return PUtils::getImgBlankspace(show.getDonutTexture()->newImage()); };
    // An upper bound, so that donuts which can't be finished fail the test instead of keeping it
    // running for ever.
    constexpr int kMostBites = 300;
    for (int bite = 0; show.getSceneJson()->isClickAble(); ++bite) {
        const float share = emptyShare();
        // Checked while the scene still takes bites: had the share reached 98 percent, the last
        // bite should have ended the eating.
        ASSERT_LT(share, 0.98f) << "the eating goes on with this share of the picture empty";
        ASSERT_LT(bite, kMostBites) << "the donuts are still not eaten up at " << share;
        const std::optional<Vec2> crumb = crumbLeft(show);
        ASSERT_TRUE(crumb);
        tap(*crumb);
        // Just over the half second within which a further tap would be ignored.
        wait(0.55f);
    }
    // The eating stops at 98 percent, yet the picture must be wholly empty, so the game clears the
    // rest itself.
    EXPECT_EQ(emptyShare(), 1) << "the last crumbs are swept away";
    await("the star show", [] { return findFirst<ShowStar>(); });
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Settings::instance().getInt("star"), 10001);
}

}  // namespace
}  // namespace tavvy::test
