/*
 * Starts the whole application and follows it from the splash to the hub, through a stay in the
 * background, and on screens of other shapes. The fixture launches the game before each test body,
 * and the tests then read which actions the app has sent to the platform and answer in the
 * platform's place.
 */
#include "app/AppInit.h"
#include "app/AppTest.h"
#include "app/VisibleRect.h"
#include "app/launch/CGMovie.h"
#include "engine/core/Clock.h"

namespace tavvy::test {
namespace {

class LaunchTest : public AppTest {
protected:
    // The art is written by the base class and the game is created as a member, so both are ready
    // when launch() runs here.
    explicit LaunchTest(const HarnessOptions& options = {}) : AppTest(options) { game->launch(); }

    /// How many of the actions sent since the last call had this code.
    int takeCountOf(PlatformAction action) {
        // Taking the lines empties the record, so asking about one action also discards the others
        // sent up to then.
        return std::ranges::count_if(host.takeSent(),
                                     [&](const std::string& line) { return std::stoi(line) == action; });
    }

    void stayAway(double seconds) {
        game->enterBackground();
        // The clock jumps without frames being run, as when the app is suspended.
        Clock::advance(seconds);
        game->enterForeground();
    }

    const std::unique_ptr<Application> game = createApplication();
};

TEST_F(LaunchTest, GoesFromTheSplashThroughTheMovieToTheHubOnce) {
    // The video is asked for between 2.9 and 3.2 seconds after the launch.
    wait(2.9f);
    EXPECT_EQ(takeCountOf(KX_ACTION_PLAY_VIDEO), 0);
    wait(0.3f);
    EXPECT_EQ(takeCountOf(KX_ACTION_PLAY_VIDEO), 1);
    // The movie doesn't leave by itself: it waits for the platform's answer, sent below.
    wait(10);
    ASSERT_NE(onStage<CGMovie>(), nullptr);

    KXUtils::onPlatformCallback(0, "", KX_ACTION_PLAY_VIDEO);
    wait(0.2f);
    ASSERT_TRUE(waitForCurtain());
    EXPECT_EQ(onStage<PBase>()->getGameNumber(), GameNumber::Hub);
    EXPECT_EQ(takeCountOf(KX_ACTION_SHOW_INTERSTITIAL), 0);

    KXUtils::onPlatformCallback(0, "", KX_ACTION_PLAY_VIDEO);
    wait(0.2f);
    EXPECT_FALSE(Loading::isLoading()) << "a later answer must not reach the movie";
}

TEST_F(LaunchTest, OnlyAReturnAfterHalfAMinuteInTheBackgroundIsANewSession) {
    game->enterForeground();
    EXPECT_EQ(takeCountOf(KX_ACTION_SHOW_INTERSTITIAL), 0) << "it has never been away";
    wait(2.1f);
    EXPECT_EQ(takeCountOf(KX_ACTION_CHECK_RATING), 1);

    // The two stays, 29.9 and 30.1 seconds, lie on either side of the limit.
    stayAway(29.9);
    wait(2.1f);
    EXPECT_EQ(takeCountOf(KX_ACTION_CHECK_RATING), 0);

    stayAway(30.1);
    // The advertisement is asked for at once on return, while the rating check is given 2.1
    // seconds.
    EXPECT_EQ(takeCountOf(KX_ACTION_SHOW_INTERSTITIAL), 1);
    wait(2.1f);
    EXPECT_EQ(takeCountOf(KX_ACTION_CHECK_RATING), 1);
}

class TabletLaunchTest : public LaunchTest {
protected:
    TabletLaunchTest() : LaunchTest({.size = {2048, 1536}}) {}
};

TEST_F(TabletLaunchTest, ANarrowScreenShowsLessOfTheDesign) {
    EXPECT_FALSE(Common::isWideScreenDevice());
    // The screen's height of 1536 pixels shows 768 units, two pixels each, so its width of 2048
    // shows 1024 of the design's 1363.
    EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1024.f / 1363);
    EXPECT_EQ(TO_SCALE_HEIGHT, 1);
}

class PhoneLaunchTest : public LaunchTest {
protected:
    PhoneLaunchTest() : LaunchTest({.size = {1000, 500}}) {}
};

TEST_F(PhoneLaunchTest, AWideScreenCentresTheDesignButKeepsItsOwnEdges) {
    EXPECT_EQ(TO_SCALE_WIDTH, 1);
    // At twice as wide as high, the screen is 1536 units by 768. The design's 1363 leave 173 over,
    // half of which, 86.5, goes on each side.
    EXPECT_EQ(VisibleRect::getVisibleOrigin(), Vec2(86.5f, 0));
    EXPECT_EQ(VisibleRect::rightTop(), Vec2(1536, 768));
}

}  // namespace
}  // namespace tavvy::test
