/*
 * Plays the fan workshop and the show that follows, and checks what lands on the fan, what is
 * refused and who holds it. FanPlayTest joins the game harness with FanSteps, whose work and leave
 * carry one step through and move on to the next. Steps build on the same fan, so playUntil runs
 * them in order up to the one under test, and the test then handles cells and ribs itself. Ribs 1
 * and 9 are the side sticks, and ribs 2 to 8 carry the blades and their decorations.
 */
#include "app/PBase.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "games/p003/DinetteLayer.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/FanSteps.h"
#include "ui/AdornLayer.h"
#include "ui/NoviceFinger.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/stars/Star.h"
#include "world/characters/GuestModel.h"
#include "world/characters/PrincessModel.h"

namespace tavvy::test {
namespace {

using testing::EndsWith;

// Among the decorations this cell takes one away again, so loops over them start at 1.
constexpr int kCancelCell = 0;
constexpr int kPricedDecoration = 3;

class FanPlayTest : public GameTest, public FanSteps {
protected:
    // GameTest comes first among the bases, so it is already built when FanSteps is given the
    // driver.
    explicit FanPlayTest(const HarnessOptions& options = {}) : GameTest(options), FanSteps(driver()) {}

    // Searches below the fan, so a decoration that hasn't been attached to it isn't counted.
    static int decorationCount() { return static_cast<int>(findAll<AdornLayer>(&fan()).size()); }
    // An empty name means that the rib has no blade yet.
    static std::string bladeFile(int rib) {
        const auto* blade = static_cast<KXSprite*>(fan().getBladeFromIndex(rib));
        return blade ? blade->getSpriteFileName() : "";
    }

    // Launches just when needed, so a test can fill the purse or launch for itself beforehand.
    void openWorkshop() {
        if (!isLaunched()) launchWithoutGift();
        gotoScene(GameNumber::FanMaking);
        awaitPlay();
    }
    // Stops with the goal step open but not worked on: kBlades plays the ribs and nothing more.
    void playUntil(Step goal) {
        openWorkshop();
        for (int step = kRibs; step < goal; ++step) {
            work(step);
            leave(step);
        }
    }
    /// Taps a cell, and pays for it if it has a price.
    void buy(int cell) {
        pick({cell});
        // No dialog means that there was nothing to pay, and the item has been applied already.
        if (!findFirst<TipDialog>()) return;
        wait(0.5f);
        tap("yes");
        await("the purchase", [] { return !findFirst<TipDialog>(); });
        wait(2);
    }
};

class NarrowFanPlayTest : public FanPlayTest {
protected:
    NarrowFanPlayTest() : FanPlayTest({.size = {1024, 768}}) {}
};

TEST_F(NarrowFanPlayTest, PlaysFromTheHubToThreeStarsAStarAtATime) {
    launchWithoutGift();
    const int balance = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "fan"));
    awaitPlay();

    // Indexed by the step's own number, so a new step needs an entry here. The stars come with the
    // ribs, the pendant and the decorations.
    constexpr int kStarsAfter[] = {1, 1, 1, 2, 3, 3};
    for (int step = kRibs; step <= kShow; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(scene()->getSceneStar()->isVisible(), step != kShow);

        EXPECT_FALSE(scene()->isNextButtonShown());
        work(step);
        EXPECT_EQ(scene()->getProgressStarNum(), kStarsAfter[step]);
        leave(step);
    }
    awaitScene(GameNumber::Hub);
    // Polled, as the balance may still be catching up when the hub appears.
    await("the stars", [&] { return Star::getTotalStar() == balance + 3; });
}

TEST_F(FanPlayTest, EveryItemOfEveryPickerCanBeApplied) {
    Settings::instance().setInt("star", 100);
    playUntil(kBlades);
    for (int cell = 0; cell < 15; ++cell) {
        buy(cell);
        // Taps fill ribs 2 to 8 in turn and then start over: cell 6 goes to rib 8, cell 7 to rib 2
        // again, and cell 8 puts blade/009.png on rib 3.
        EXPECT_THAT(bladeFile(2 + cell % 7), EndsWith(format("blade/%03d.png", cell + 1)));
    }
    leave(kBlades);
    for (int cell = 0; cell < 15; ++cell) {
        buy(cell);
        // Side sticks alternate, even cells on rib 1 and odd ones on rib 9.
        EXPECT_THAT(bladeFile(cell % 2 == 0 ? 1 : 9), EndsWith(format("sides/%03d.png", cell + 1)));
    }
    leave(kSideSticks);
    for (int cell = 0; cell < 14; ++cell) {
        buy(cell);
        EXPECT_EQ(fan().getPendSkeleton()->getUserTag(), cell);
        EXPECT_EQ(fan().getPendSkeleton()->getPlayingAnimationName(0), "aniIdle");
    }
    leave(kPendant);
    const Node* lastBlade = nullptr;
    for (int cell = 1; cell < 14; ++cell) {
        buy(cell);
        const Node* blade = awaitPicker().getStackTopNode()->getParent();
        EXPECT_EQ(decorationCount(), cell);
        // The exchange stores this blade and returns the one before, so two decorations in a row
        // must not share a blade.
        EXPECT_NE(blade, std::exchange(lastBlade, blade));
        EXPECT_THAT(blade->getParent()->getTag(), testing::AllOf(testing::Ge(2), testing::Le(8)));
    }
    leave(kDecorations);
    pick({0, 1, 2, 3, 4, 5});
    std::vector<int> models;
    for (const GuestModel* guest : findAll<GuestModel>()) models.push_back(guest->getModelNo());
    EXPECT_THAT(models, testing::UnorderedElementsAre(4, 5, 6, 9, 2, 3));
}

TEST_F(FanPlayTest, ARibFitsOnlyInItsOwnDirectionAndWhereTheFingerShows) {
    openWorkshop();
    const Vec2 home = piece(2).getWorldPosition();
    // The first point lies on the neighbouring rib, the second in the right direction but too far
    // out. Both times the piece must go back to its start.
    for (const Vec2 wrong : {onRib(3), onRib(2, 1.4f)}) {
        dragPiece(2, wrong);
        EXPECT_TRUE(isNear(piece(2).getWorldPosition(), home));
    }
    for (int rib = 2; rib <= 8; ++rib) {
        EXPECT_TRUE(fan().getBoneFromIndex(rib)->isGrayEnabled());
        // The wait lets the hint finger appear. The drag then follows the finger's own two points,
        // so a hint that shows the wrong place fails the test.
        wait(6.3f);
        const NoviceFinger& finger = *scene()->getNoviceFinger();
        drag(finger.getFromPointWorld(), finger.getToPointWorld());
        wait(0.8f);
        EXPECT_FALSE(fan().getBoneFromIndex(rib)->isGrayEnabled()) << rib;
    }
    for (int rib = 2; rib <= 8; ++rib) EXPECT_EQ(fan().getBoneFromIndex(rib)->getScale(), 1) << rib;
}

TEST_F(FanPlayTest, ATapFoldsAndOpensTheFanWhichTakesNothingMeanwhile) {
    playUntil(kBlades);
    awaitPicker();
    const Vec2 point = onRib(3);
    const float open = fan().getBoneFromIndex(1)->getRotation();
    // Empties the list of sounds, so the count at the end covers these taps alone.
    takeSounds();
    tap(point);
    wait(0.7f);
    EXPECT_NEAR(fan().getBoneFromIndex(1)->getRotation(), 0, 0.01f);
    tap(point);
    // Tapped while the fan is still opening, so the cell must put no blade on rib 2.
    tapCell(0);
    await(
        "the fan to open", [] { return fan().isReady(); }, 1.2f);
    EXPECT_NEAR(fan().getBoneFromIndex(1)->getRotation(), open, 0.01f);
    EXPECT_EQ(bladeFile(2), "");
    EXPECT_EQ(std::ranges::count(takeSounds(), "P003:013"), 2);
}

TEST_F(FanPlayTest, DraggedItemsLandWhereTheyAreDropped) {
    playUntil(kBlades);
    // A tap would have begun at rib 2; a drag lands on the rib under the finger.
    dragCell(3, onRib(6));
    EXPECT_THAT(bladeFile(6), EndsWith("blade/004.png"));
    work(kBlades);
    leave(kBlades);

    dragCell(0, onRib(9));
    wait(1);
    // The second stick replaces the first on rib 9. Rib 1 is still without one, so the step can't
    // be left yet.
    dragCell(1, onRib(9));
    wait(1);
    EXPECT_THAT(bladeFile(9), EndsWith("sides/002.png"));
    EXPECT_FALSE(scene()->isNextButtonShown());
    dragCell(0, onRib(1));
    wait(2);
    // This one is still in the air when the step ends, and must not offer to skip the pendant.
    dragCell(3, onRib(1));
    leave(kSideSticks);
    EXPECT_FALSE(scene()->isNextButtonShown());

    dragCell(1, onRib(5));
    wait(0.5f);
    EXPECT_EQ(fan().getPendSkeleton()->getUserTag(), 1);
    leave(kPendant);

    // Along the rib, 0.6 lies on the blade, while 0.12 and 1.05 miss it at either end.
    for (const Vec2 bare : {onRib(5, 0.12f), onRib(5, 1.05f)}) {
        dragCell(1, bare);
        wait(1);
    }
    EXPECT_EQ(decorationCount(), 0);
    dragCell(1, onRib(4, 0.6f));
    wait(0.5f);
    ASSERT_EQ(decorationCount(), 1);
    // A weak pointer, because the node is destroyed further down and the test must be able to see
    // that.
    const WeakPtr<Node> decoration = findFirst<AdornLayer>();
    EXPECT_EQ(decoration->getParent(), fan().getBladeFromIndex(4));

    drag(decoration->getWorldPosition(), onRib(7));
    wait(0.5f);
    EXPECT_EQ(decoration->getParent(), fan().getBladeFromIndex(7));

    pick({kPricedDecoration});
    ASSERT_TRUE(findFirst<TipDialog>());
    // With the dialog open this drag must do nothing; had it got through, the decoration would
    // hang on blade 3.
    drag(decoration->getWorldPosition(), onRib(3));
    pressKey(KeyCode::Back);
    wait(2);
    EXPECT_EQ(decoration->getParent(), fan().getBladeFromIndex(7)) << "it took a touch through the dialog";
    // Let go off the fan, a decoration is removed altogether.
    drag(decoration->getWorldPosition(), {300, 100});
    wait(4);
    EXPECT_FALSE(decoration);

    pick({1, 2, kCancelCell});
    EXPECT_EQ(decorationCount(), 1);
}

TEST_F(FanPlayTest, ADecorationOnTheEdgeOfABladeShowsOverTheNext) {
    playUntil(kDecorations);
    const Vec2 middle = onRib(6, 0.6f);
    const Vec2 seam = (onRib(5, 0.6f) + middle) / 2;
    // The same point is read before and after. The flower still belongs to blade 5, so more red
    // here means that it is drawn over its neighbour.
    const Vec2 overNextBlade = seam - Vec2{4, 0};
    const Color4B before = pixelAt(overNextBlade);
    dragCell(1, onRib(5, 0.6f));
    wait(0.5f);
    drag(findFirst<AdornLayer>()->getWorldPosition(), seam - Vec2{22, 0});
    wait(2);
    ASSERT_EQ(findFirst<AdornLayer>()->getParent(), fan().getBladeFromIndex(5));
    EXPECT_GT(pixelAt(overNextBlade).r, before.r + 60) << "a pink flower over a teal blade";
}

TEST_F(FanPlayTest, ABladeWithoutAnOpaqueSpotTakesNoRandomDecoration) {
    playUntil(kSideSticks);
    work(kSideSticks);
    // With the ribs hidden, a random decoration finds no spot on blades 2 to 8.
    for (int rib = 2; rib <= 8; ++rib) fan().getBoneFromIndex(rib)->setVisible(false);
    leave(kSideSticks);
    work(kPendant);
    leave(kPendant);
    EXPECT_EQ(fan().randomPutDecorIntoBlade(awaitPicker().getItemFromIndex(1)), nullptr);
    EXPECT_EQ(decorationCount(), 0);
}

TEST_F(FanPlayTest, EveryoneHoldsTheChildsFanUprightAndUnmirrored) {
    playUntil(kShow);
    // The fan is pink on the left and teal on the right; its teal shows nowhere else on an arc over the hand.
    const auto expectFanInHand = [this](ModelBase& model) {
        const Vec2 hand = model.getSkeleton()->getBoneWorldPosition("fan");
        const RefPtr<Image> frame = screenshot();
        std::vector<float> pink;
        std::vector<float> teal;
        constexpr float kStep = 0.02f;
        // Samples the upper half circle from right to left, 80 from the hand, in 158 steps of 0.02
        // radians.
        for (int step = 0; step * kStep < kPi; ++step) {
            const float angle = step * kStep;
            const Vec2 point = hand + Vec2{std::cos(angle), std::sin(angle)} * 80;
            // World y grows upwards and image rows count from the top, hence the flip.
            const Color4B color =
                frame->getPixel(static_cast<int>(point.x), frame->getHeight() - static_cast<int>(point.y));
            if (color.r > color.g + 110 && color.b > color.g + 30) pink.push_back(angle);
            if (color.g > color.r + 80 && std::abs(color.g - color.b) < 15) teal.push_back(angle);
        }
        // At least nine samples of each colour make the middle ones meaningful and keep the
        // indexing below in range.
        ASSERT_GT(std::min(pink.size(), teal.size()), 8u) << "model " << model.getModelNo();
        // Angles grow to the left, so pink must have the larger middle angle; a mirrored fan would
        // swap the two.
        EXPECT_GT(pink[pink.size() / 2], teal[teal.size() / 2]) << "model " << model.getModelNo();
    };
    expectFanInHand(*findFirst<PrincessModel>());
    for (int cell = 0; cell < 6; ++cell) {
        dragCell(cell, {1000, 40});
        wait(2);
        expectFanInHand(*findFirst<GuestModel>());
        // Sends this guest off again, so that the next search finds the next guest.
        pick({cell});
    }
}

TEST_F(FanPlayTest, AGuestComesByDragOnlyOntoTheStageAndLeavesByATap) {
    launchWithoutGift();
    gotoScene(GameNumber::FanShow);
    awaitPlay();
    // Neither a drop high above the stage nor a plain tap on the cell brings a guest.
    dragCell(0, {700, 700});
    tap(scrollTo(*awaitPicker().getItemFromIndex(0)));
    wait(1);
    EXPECT_FALSE(findFirst<GuestModel>());
    EXPECT_FALSE(scene()->isNextButtonShown());

    dragCell(0, {900, 100});
    wait(1);
    GuestModel* guest = findFirst<GuestModel>();
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->getSkeleton()->getPlayingAnimationName(ModelBase::kBodyTrack), "aniFanidle");
    PrincessModel* princess = findFirst<PrincessModel>();
    // A newcomer stands in front of the princess until a tap on her brings her forward.
    EXPECT_GT(guest->getLocalZOrder(), princess->getLocalZOrder());
    tap(princess->getWorldPosition() + Vec2{0, 300});
    EXPECT_LT(guest->getLocalZOrder(), princess->getLocalZOrder());

    pick({0});
    EXPECT_FALSE(findFirst<GuestModel>());
    // One visit is enough to move on, even with the stage empty again.
    EXPECT_TRUE(scene()->isNextButtonShown());
}

}  // namespace
}  // namespace tavvy::test
