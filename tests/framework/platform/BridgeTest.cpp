/*
 * Checks the traffic between the game and its host platform in both directions. Outgoing calls are
 * recorded by the host double as an action number, an optional value and a text, and takeSent()
 * returns and clears them. Incoming answers go through onPlatformCallback(), which either keeps
 * them for a pending callback until a later frame or turns them into events. The remaining cases
 * cover the rules for advertisements and facts that are asked once and remembered.
 */
#include "PlatformTest.h"
#include "engine/core/Boxed.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Bridge : public PlatformTest {
protected:
    KXUtils::ActionCallback noteAnswer() {
        return [this](int value, const std::string& text) { heard.push_back(std::to_string(value) + ':' + text); };
    }

    void listenForText(const std::string& name) {
        // The payload must be a boxed string or null. Null leaves the bare name, while an empty
        // string still adds the equals sign, so the tests can tell the two apart.
        EventDispatcher::instance().addCustomListener(name, stage(), [this](CustomEvent* event) {
            const auto* text = static_cast<const BoxedString*>(event->getUserData());
            heard.push_back(event->getEventName() + (text ? '=' + text->getValue() : ""));
        });
    }

    Strings heard;
};

TEST_F(Bridge, HandsTheLastAnswerOfAFrameToThePendingCallbackUntilItIsReplaced) {
    KXUtils::playVideo("a.mp4", noteAnswer());
    // Both answers arrive before a frame runs, so the second overwrites the first. The answer with
    // 95 is taken without reaching the callback or disturbing the stored one.
    KXUtils::onPlatformCallback(1, "first", 90);
    KXUtils::onPlatformCallback(2, "second", 90);
    KXUtils::onPlatformCallback(3, "consumed", 95);
    EXPECT_THAT(heard, IsEmpty());
    // Three frames deliver the answer once, and the callback stays in place for the next one.
    step(3);
    KXUtils::onPlatformCallback(4, "again", 90);
    step();
    KXUtils::showMessage("ends the pending callback");
    KXUtils::onPlatformCallback(5, "dropped", 90);
    step();
    EXPECT_THAT(heard, ElementsAre("2:second", "4:again"));
    EXPECT_EQ(KXUtils::getLastActionCallbackType(), KX_ACTION_MESSAGE);
}

TEST_F(Bridge, ACallbackMaySendARequestThatIsAnsweredAtOnce) {
    KXUtils::showMessageYesNo("one", 1, [this](int, const std::string& text) {
        KXUtils::showMessageYesNo("two", 2, noteAnswer());
        // The inner answer comes while the outer callback is still running. It must wait for a
        // later frame and must not be cleared when the outer callback returns; the outer text must
        // also stay readable after it.
        KXUtils::onPlatformCallback(2, "N", 3);
        heard.push_back(text);
    });
    KXUtils::onPlatformCallback(1, "Y", 3);
    step(3);
    EXPECT_THAT(heard, ElementsAre("Y", "2:N"));
}

TEST_F(Bridge, AMemoryWarningOnlyPurgesTextures) {
    TextureCache& cache = Director::instance().getTextureCache();
    // The weak pointer leaves the cache as the owner, so it shows whether the purge released the
    // texture.
    const WeakPtr<Texture> texture = cache.addImage(writePicture("idle.png", 2, 2));
    KXUtils::playVideo("a.mp4", noteAnswer());
    KXUtils::onPlatformCallback(15, "", 16);
    step(2);
    EXPECT_FALSE(texture);
    EXPECT_FALSE(Director::instance().hasEnded());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Bridge, DispatchesTheHostsOwnEventsAtOnce) {
    listenForText("news");
    listenForText("");
    // The first comma ends the name, and later ones belong to the payload. A text without a comma
    // or with an empty name raises nothing, which the listener for the empty name confirms.
    for (const char* text : {"news,a,b", "news", ",news"}) KXUtils::onPlatformCallback(0, text, 56);
    EXPECT_THAT(heard, ElementsAre("news=a,b"));
}

TEST_F(Bridge, AnInterstitialStopsTheLoopAndItsEventsKeepTheirOrder) {
    for (const char* name : {"_trGetFreeStartedKXBase", "trInterstitialStartedNotif", "trInterstitialClosedNotif"}) {
        listenForText(name);
    }
    // The second that follows delivers nothing. The events wait until the closing answer has
    // restarted the loop, and even then three frames are not enough.
    KXUtils::onPlatformCallback(0, "in", 119);
    wait(1);
    KXUtils::onPlatformCallback(0, "out", 120);
    step(3);
    EXPECT_THAT(heard, IsEmpty());
    wait(0.2f);
    EXPECT_THAT(heard, ElementsAre("_trGetFreeStartedKXBase", "trInterstitialStartedNotif=in",
                                   "trInterstitialClosedNotif=out"));
}

TEST_F(Bridge, APermissionResultCarriesTheListOnlyWhenGranted) {
    listenForText("trAndroidPermissionNotif");
    // The gap between the commas becomes 0, and the trailing comma adds no entry.
    KXUtils::requestAndroidPermission(KXUtils::str2Permission("2,,5,"));
    KXUtils::onPlatformCallback(0, "Y", 6002);
    KXUtils::onPlatformCallback(0, "N", 6002);
    wait(0.2f);
    EXPECT_THAT(host.takeSent(), ElementsAre("6001:2,0,5"));
    EXPECT_THAT(heard, ElementsAre("trAndroidPermissionNotif=2,0,5", "trAndroidPermissionNotif="));
}

TEST_F(Bridge, ComposesTheTextsThatTheHostTakesApart) {
    using K = KXUtils;
    // Two pixels a point, and a bar of 30 pixels on either side.
    Director::instance().getView().setFrameSize({2 * 1363 + 60, 2 * 768});
    // Lengths are cut to whole points and then doubled to pixels, while -1 and -2 pass through
    // unscaled. A null title leaves out its separator where an empty one keeps it, and a null
    // button is skipped altogether.
    const std::pair<void (*)(), Strings> cases[] = {
        {[] { K::showMessage(nullptr, "m"), K::showMessage("", "m"); }, {"7/-1:m", "7/-1:|m"}},
        {[] { K::showMessage3Button(nullptr, "m", "a", nullptr, "c", 4, {}); }, {"27/4:|m|a|c"}},
        {[] { K::sendEMail("to"), K::sharePhoto("p", "", "id"); }, {"2:to|||", "8:id|p|"}},
        {[] { K::selectPhotoFromDeviceAlbum(9, {}, true); }, {"30/9:|0|0|0|0|0|OPEN_ALBUM,1"}},
        {[] { K::talkingStartRecord(1, 2, 3, true, 0.5f, 6, {}); }, {"45/6:1.000000,2.000000,3.000000,1,0.500000"}},
        {[] { K::addLocalNotification("m", 2, false); }, {"50:m|2.000000|0|"}},
        {[] {
             K::umengEvent1("e", nullptr), K::umengEvent("e", {"a", "b"});
         },
         {"43:e", "43:e,a,b"}},
        {[] { K::promptForRating("", "m", "l", true); }, {"23:,m,l,1", "43:initiativeRate"}},
        {[] {
             // 100.9 is cut to 100 before doubling, which gives 200; doubling first would give
             // 201.
             K::playVideo("v", {}, "s", {100.9f, 20, 8, 9});
         },
         {"90/0:v|s|200,40,16,18|0,0,0,0"}},
        {[] { K::showAds("u", '5', -2, -1, 0, 0); }, {"12:5,-2,-1,0,0,u,0,0"}},
        {[] {
             // Viewport alignment adds the left bar: 100 * 2 + 30 = 230. FrameEnd in the next case
             // adds both bars and gives 260.
             K::showAds("u", '5', 100, 10, 3, 4, KXAlignment::Viewport, {1.9f, 2});
         },
         {"12:5,230,20,6,8,u,2,4"}},
        {[] { K::showMoreGameButton(100, -1, 3, 4, "id", "l", KXAlignment::FrameEnd, 't'); }, {"19:260,-1,6,8,t,id,l"}},
        {[] { K::updateMoreGameData("d", true, "debug_appid"); },
         {"7/-1:ERROR|please set APPID", "21:d,1,debug_appid"}},
    };
    for (const auto& [send, expected] : cases) {
        send();
        EXPECT_EQ(host.takeSent(), expected);
    }
    // The way back halves the pixels and drops the fraction: 640.7 becomes 320.
    host.answers[102] = "{640.7,100}";
    EXPECT_EQ(K::getAdsSize('5'), Size(320, 50));
}

TEST_F(Bridge, DisabledAdvertisementsSendNothingButHiding) {
    KXUtils::setAdsDisabled(true);
    // Nothing is sent, but the requested y position is still remembered for later queries.
    KXUtils::showAds("u", '5', 0, 77, 0, 0);
    KXUtils::showAdsFullScreen();
    KXUtils::showChartboost(KXChartboostLocation::Loading);
    KXUtils::hideAds();
    EXPECT_THAT(host.takeSent(), ElementsAre("13:"));
    EXPECT_EQ(KXUtils::getAdsLastPosY(), 77);
}

TEST_F(Bridge, InterstitialsAreCountedAndAForcedOneRestartsTheCount) {
    std::string shown;
    for (int call = 1; call <= 6; ++call) {
        // Every second call shows one. The forced third call shows at once and starts the count
        // again, so the next is the fifth and not the fourth.
        KXUtils::showChartboostOnAppResume(call == 3, false, 2);
        shown += host.takeSent() == Strings{"31:2"} ? 'x' : '.';
    }
    EXPECT_EQ(shown, ".xx.x.");
}

TEST_F(Bridge, ThePlayButtonSparesTheFirstPlayAndQuickRepeats) {
    std::string shown;
    for (int tap = 0; tap < 3; ++tap) {
        // The taps come at 0, 2 and 4 seconds, and just the last one sends a request.
        KXUtils::showChartboostOnPlayButton(false, false, false, 1);
        shown += host.takeSent() == Strings{"31:1"} ? 'x' : '.';
        wait(2);
    }
    EXPECT_EQ(shown, "..x");
}

TEST_F(Bridge, AsksForAFactUntilItIsKnownAndThenKeepsIt) {
    // The host has no answers yet, so these are defaults. The store name and the switch are asked
    // for again later, while the performance result is settled by this first call.
    EXPECT_EQ(KXUtils::getPlatformStoreName(), "");
    EXPECT_FALSE(KXUtils::isLowPerformanceDevice());
    EXPECT_TRUE(KXUtils::isMoreGameEnabled());
    host.answers = {{78, "Oppo"}, {33, "Android 9"}, {79, "0"}};
    EXPECT_EQ(KXUtils::getPlatformStoreName(), "Oppo");
    EXPECT_EQ(KXUtils::getDeviceType(), "Android 9");
    EXPECT_FALSE(KXUtils::isLowPerformanceDevice()) << "a derived fact keeps its first result";
    EXPECT_FALSE(KXUtils::isMoreGameEnabled());
    host.answers.clear();
    EXPECT_EQ(KXUtils::getPlatformStoreName(), "Oppo");
}

TEST_F(Bridge, OnlyTheFirstLaunchIsAFirstRun) {
    EXPECT_TRUE(KXUtils::isInstallRun());
    KXUtils::start();
    // A second start within the same run does not use up the first run; that takes an end and a
    // new start on the stored settings.
    KXUtils::start();
    EXPECT_FALSE(KXUtils::isInstallRun());
    EXPECT_TRUE(KXUtils::isFirstRunAfterInstall());

    KXUtils::end();
    Settings::instance().open(dataDir() + "settings.db");
    KXUtils::start();
    EXPECT_FALSE(KXUtils::isFirstRunAfterInstall());
}

}  // namespace
}  // namespace tavvy::test
