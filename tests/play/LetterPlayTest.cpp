#include <algorithm>

#include <box2d/box2d.h>

#include "app/VisibleRect.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/fluid/ParticleFluid.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/node/paint/KXCanvas.h"
#include "games/p009/LiquidSprite.h"
#include "games/p009/P009_Bottle.h"
#include "games/p009/P009_Drift.h"
#include "games/p009/P009_Letter.h"
#include "games/p009/P009_Read.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/NodeQueries.h"
#include "support/games/LetterSteps.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

int opaquePixels(RenderTexture& picture) {
    const RefPtr<Image> image = picture.newImage();
    int count = 0;
    for (int row = 0; row < image->getHeight(); ++row) {
        for (int x = 0; x < image->getWidth(); ++x) count += image->getPixel(x, row).a > 0;
    }
    return count;
}

class LetterPlayTest : public GameTest, public LetterSteps {
protected:
    explicit LetterPlayTest(const HarnessOptions& options = {}) : GameTest(options), LetterSteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    void startAt(GameNumber number) {
        gotoScene(number);
        awaitPlay();
    }

    static P009_Letter& letterScene() { return dynamic_cast<P009_Letter&>(*scene()); }

    /// Of so many looks, half a second apart, those in which the sea, of one colour as at the bottom of the window,
    /// leaves the upper half of the drifting bottle in sight.
    int looksWithTheBottleInSight(int looks) {
        int inSight = 0;
        for (int look = 0; look < looks; ++look) {
            const Rect bottle = worldBox(*dynamic_cast<P009_Drift&>(*scene()).getBottleNode());
            const RefPtr<Image> frame = screenshot();
            const int height = frame->getHeight();
            const Color4B sea = frame->getPixel(frame->getWidth() / 2, height - 1);
            int seaPixels = 0;
            int pixels = 0;
            for (int y = static_cast<int>(bottle.getMidY()); y < static_cast<int>(bottle.getMaxY()); ++y) {
                for (int x = static_cast<int>(bottle.getMinX()); x < static_cast<int>(bottle.getMaxX()); ++x) {
                    seaPixels += frame->getPixel(x, height - 1 - y) == sea;
                    ++pixels;
                }
            }
            inSight += seaPixels < pixels / 4;
            wait(0.5f);
        }
        return inSight;
    }

    /// Of the window's pixels within the thrown bottle's body and below its middle, the share that shows neither the
    /// bottle nor the water: the bare picture behind them.
    float bareShareOfTheBottlesBody() {
        auto& drift = dynamic_cast<P009_Drift&>(*scene());
        const b2Body& body = *drift.getBottleBody();
        // Less the outline's soft edge.
        constexpr float kEdge = 3;
        const float radius = body.GetFixtureList()->GetShape()->m_radius * P009_Drift::kPtmRatio - kEdge;
        const Vec2 middle = Vec2{body.GetPosition().x, body.GetPosition().y} * P009_Drift::kPtmRatio;
        Node& water = *findFirst<LiquidSprite>();
        Node& bottle = *drift.getBottleNode();
        const RefPtr<Image> shown = screenshot();
        water.setVisible(false);
        bottle.setVisible(false);
        const RefPtr<Image> bare = screenshot();
        water.setVisible(true);
        bottle.setVisible(true);
        const int height = shown->getHeight();
        int barePixels = 0, pixels = 0;
        for (int y = static_cast<int>(middle.y - radius); y < static_cast<int>(middle.y); ++y) {
            for (int x = static_cast<int>(middle.x - radius); x <= static_cast<int>(middle.x + radius); ++x) {
                if (Vec2(x, y).distance(middle) > radius || x < 0 || y < 0 || x >= shown->getWidth()) continue;
                barePixels += shown->getPixel(x, height - 1 - y) == bare->getPixel(x, height - 1 - y);
                ++pixels;
            }
        }
        return pixels == 0 ? 0 : static_cast<float>(barePixels) / static_cast<float>(pixels);
    }
};

class LetterRoadTest : public LetterPlayTest, public testing::WithParamInterface<int> {
protected:
    LetterRoadTest() : LetterPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(LetterRoadTest, FromTheHubToThreeStarsWithEveryToolBottleAndRibbon) {
    const int starsBefore = Star::getTotalStar();
    ASSERT_TRUE(enterFromHub(*this, "bottle"));
    awaitPlay();
    writeLetter();
    const RefPtr<RenderTexture> written(letterScene().getRenderLetter());
    const int inked = opaquePixels(*written);
    EXPECT_GT(inked, 0);
    sendLetter();
    await("the first star", [] { return scene()->getProgressStarNum() == 1; });

    awaitScene(GameNumber::LetterBottle);
    awaitPlay();
    EXPECT_EQ(dynamic_cast<P009_Bottle&>(*scene()).getRenderLetter(), written.get());
    awaitPicker();
    for (int bottle = 0; bottle < kBottles; ++bottle) chooseBottle(bottle);
    bringLetter();
    flickLetter();
    awaitPicker();
    for (int ribbon = 0; ribbon < kRibbons; ++ribbon) {
        chooseRibbon(ribbon);
        wait(0.5f);
    }
    EXPECT_EQ(scene()->getProgressStarNum(), 2);
    tapNext();

    awaitScene(GameNumber::LetterRead);
    awaitPlay();
    const Node& paper = node("paper");
    const auto* shown = findFirst<RenderTexture>(const_cast<Node*>(&paper));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, written.get());
    EXPECT_EQ(opaquePixels(*written), inked);
    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 60);
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
}

// The sea is as high on a narrow window as on a wide one: the bottle that waits to be thrown lies in sight above it.
TEST_P(LetterRoadTest, TheDriftingBottleWaitsAboveTheSettledSea) {
    gotoScene(GameNumber::LetterDrift);
    awaitPlay();
    await("the water", [] { return dynamic_cast<P009_Drift&>(*scene()).getParticleSystem() != nullptr; });
    wait(6);
    // A wave may wash over it now and then.
    constexpr int kLooks = 20;
    EXPECT_GE(looksWithTheBottleInSight(kLooks), kLooks / 2);
}

// A throw splashes the sea up, and all that it throws falls back into it: none stays in the sky above the horizon, and
// the bottle comes to float in sight on the sea.
TEST_P(LetterRoadTest, WhatTheThrownBottleSplashesUpFallsBackIntoTheSea) {
    // In the layout's points, y up: the far sea's top edge.
    constexpr float kHorizon = 388;
    constexpr float kSplash = 32;
    constexpr float kFallSeconds = 3;
    constexpr int kFramesAfter = 180;
    gotoScene(GameNumber::LetterDrift);
    awaitPlay();
    awaitSettledDrift();
    const ParticleFluid& water = *dynamic_cast<P009_Drift&>(*scene()).getParticleSystem();
    const auto highest = [&water] {
        return std::ranges::max(water.getPositions(), {}, &Vec2::y).y * P009_Drift::kPtmRatio;
    };
    const float horizon = scene()->getSceneJson()->convertToWorldSpace({0, kHorizon}).y;
    const float settled = highest();
    ASSERT_LT(settled, horizon);

    // Within two metres of the right wall: water thrown there splashes, and none of the sea climbs the wall.
    const float nearTheWall = VisibleRect::getVisibleRect().getMaxX() / P009_Drift::kPtmRatio - 2;
    const auto seaOnTheWall = [&] {
        int count = 0;
        for (int index = 0; index < water.getCount(); ++index) {
            const Vec2 at = water.getPositions()[index];
            count += at.x > nearTheWall && at.y * P009_Drift::kPtmRatio > horizon &&
                     water.getBodySize(index) >= LiquidSprite::kLeastBody;
        }
        return count;
    };

    flickDriftingBottle();
    const double thrown = engine::Clock::seconds();
    int mostOnTheWall = seaOnTheWall();
    double splashed = kFallSeconds;
    while (engine::Clock::seconds() - thrown < kFallSeconds) {
        step();
        if (splashed == kFallSeconds && highest() > settled + kSplash) splashed = engine::Clock::seconds() - thrown;
        mostOnTheWall = std::max(mostOnTheWall, seaOnTheWall());
    }
    EXPECT_LT(splashed, 1) << "seconds to the splash";
    EXPECT_LT(mostOnTheWall, LiquidSprite::kLeastBody) << "particles of the sea up the right wall, above the horizon";
    for (int frame = 0; frame < kFramesAfter; ++frame) {
        step();
        ASSERT_LT(highest(), horizon) << "frame " << frame << " after the splash's time to fall back";
    }
    wait(3);
    constexpr int kLooks = 10;
    EXPECT_GE(looksWithTheBottleInSight(kLooks), kLooks * 3 / 4);
}

// The floating bottle's glass is its body: the water comes up to it all round, and no ring of bare picture, where the
// body keeps the water off but nothing is drawn, shows between them.
TEST_P(LetterRoadTest, TheWaterMeetsTheGlassOfTheFloatingBottle) {
    gotoScene(GameNumber::LetterDrift);
    awaitPlay();
    throwDriftingBottle();
    constexpr int kLooks = 5;
    constexpr float kMostBare = 0.02f;
    for (int look = 0; look < kLooks; ++look) {
        EXPECT_LT(bareShareOfTheBottlesBody(), kMostBare) << "look " << look;
        wait(0.7f);
    }
}

// The wave that brings the bottle rises out of the near sea, below the lighthouse's island on the horizon, and comes in
// short of the sandcastle on the beach; the letter unrolls wholly in view, clear of the castle.
TEST_P(LetterRoadTest, TheWaveComesInShortOfTheCastleAndTheLetterUnrollsClearOfIt) {
    // In the layout's points, y up: the far sea's top edge.
    constexpr float kHorizon = 354;
    startAt(GameNumber::LetterWrite);
    playThrough();
    auto& wave = dynamic_cast<KXSkeletonAnimation&>(*scene()->getSceneJson()->getSubNode("wave"));
    const Node& layout = *wave.getParent();
    const Vec2 rising = wave.getBoneWorldPosition("swell");
    const Rect window = VisibleRect::getVisibleRect();
    EXPECT_TRUE(window.containsPoint(rising));
    EXPECT_LT(layout.convertToNodeSpace(rising).y, kHorizon);
    const Rect castle = worldBox(node("castle"));
    EXPECT_TRUE(window.containsPoint(castle.origin) && window.containsPoint({castle.getMaxX(), castle.getMaxY()}));

    awaitPlay();
    wait(5);
    const Rect come = worldBox(wave);
    EXPECT_TRUE(window.containsPoint(come.origin) && window.containsPoint({come.getMaxX(), come.getMaxY()}));
    EXPECT_LT(come.getMaxX(), castle.getMinX());

    await(
        "the star show", [] { return findFirst<ShowStar>(); }, 60);
    const Rect letter = worldBox(*scene()->getSceneJson()->getChildByTag(P009_Read::kLetterTag));
    EXPECT_TRUE(window.containsPoint(letter.origin) && window.containsPoint({letter.getMaxX(), letter.getMaxY()}));
    EXPECT_FALSE(letter.intersectsRect(castle)) << "the letter from " << letter.getMinX() << " to " << letter.getMaxX()
                                                << ", the castle from " << castle.getMinX();
}

INSTANTIATE_TEST_SUITE_P(Widths, LetterRoadTest, testing::Values(1024, 1363, 1792));

TEST_F(LetterPlayTest, GoingHomeWhileAStrokeGoesOnOrFromTheDriftingBottleLeavesTheGameSound) {
    const auto leaveMidway = [this](GameNumber step, const std::function<void()>& play) {
        startAt(step);
        play();
        goHome();
        wait(15);
        EXPECT_EQ(sceneNumber(), GameNumber::Hub);
    };
    leaveMidway(GameNumber::LetterWrite, [this] {  // while a stroke goes on
        awaitPens();
        constexpr int kSecondFinger = 1;
        touchDown(pointOf("paper"), kSecondFinger);
        slide(pointOf("paper") + Vec2{80, 40}, 0.3f, kSecondFinger);
    });
    leaveMidway(GameNumber::LetterDrift, [this] { throwDriftingBottle(); });
}

// A dot begun and ended within one frame, and a stroke's last step, are drawn after the frame's own picture.
TEST_F(LetterPlayTest, TheLetterPictureHoldsAStrokesEndForPenAndEraser) {
    startAt(GameNumber::LetterWrite);
    awaitPens();
    RenderTexture& picture = *letterScene().getRenderLetter();
    const Vec2 dot = pointOf("paper");
    touchDown(dot);
    touchUp();
    step();
    const int afterDot = opaquePixels(picture);
    EXPECT_GT(afterDot, 0);

    stroke({-0.3f, 0}, {0.3f, 0});
    const int afterLine = opaquePixels(picture);
    EXPECT_GT(afterLine, afterDot);
    touchDown(pointOf("earse"));
    touchMove(dot);
    touchUp();
    step();
    EXPECT_LT(opaquePixels(picture), afterLine);
}

TEST_F(LetterPlayTest, ThePaperTakesStrokesOnlyOnceTheFourthPenHasCome) {
    startAt(GameNumber::LetterWrite);
    const KXCanvas& canvas = *letterScene().getCanvas();
    const auto penHome = [](int pen) {
        return KXBase::convertToKXBase(scene()->getSceneJson()->getSubNode(format("%03d", pen)))->getSavedPosition();
    };
    const auto arrived = [&](int pen) {
        return scene()->getSceneJson()->getSubNode(format("%03d", pen))->getPosition() == penHome(pen);
    };
    await("the third pen", [&] { return arrived(3); });
    EXPECT_FALSE(canvas.isTouchDrawEnabled());
    awaitPens();
    EXPECT_TRUE(arrived(kPens));
    EXPECT_EQ(letterScene().getPenIndex(), 1);
    drawWith(3);
    EXPECT_EQ(letterScene().getPenIndex(), 3);
}

TEST_F(LetterPlayTest, TheDriftingBottleWaitsInTheSettledWaterUntilADragPastEightyPointsThrowsIt) {
    startAt(GameNumber::LetterDrift);
    await("the water", [] { return dynamic_cast<P009_Drift&>(*scene()).getParticleSystem() != nullptr; });
    auto& drift = dynamic_cast<P009_Drift&>(*scene());
    wait(6);
    const int settled = drift.getParticleSystem()->getCount();
    constexpr float kOutOfSight = -2;  // metres below the box's floor
    EXPECT_TRUE(std::ranges::all_of(drift.getParticleSystem()->getPositions(), [](Vec2 p) {
        return p.y > kOutOfSight;
    })) << "what fell out of the box is gone";
    wait(2);
    EXPECT_EQ(drift.getParticleSystem()->getCount(), settled);

    b2Body& body = *drift.getBottleBody();
    EXPECT_FALSE(body.IsEnabled());
    const Vec2 start = pointOf("layer");
    const float before = drift.getBottleNode()->getWorldPosition().x;
    touchDown(start);
    slide(start + Vec2{60, 0}, 0.3f);
    EXPECT_FALSE(body.IsEnabled());
    EXPECT_NEAR(drift.getBottleNode()->getWorldPosition().x - before, 60, 2) << "the bottle follows the finger";
    slide(start + Vec2{120, 0}, 0.1f);
    touchUp();
    EXPECT_TRUE(body.IsEnabled());
    EXPECT_GT(body.GetLinearVelocity().x, 0);
    wait(3);
    EXPECT_TRUE(scene()->isRunning());
}

}  // namespace
}  // namespace tavvy::test
