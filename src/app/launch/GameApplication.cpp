/*
 * Takes the game through launch, background and return. Launch prepares the window, the language
 * and the save before the first scene runs, and then starts the session timer and the sounds.
 * Going to the background stamps a time, from which the return decides whether a new session has
 * begun. Each return, long or short, also looks for the hub in the running scene to offer the
 * daily gift there.
 */
#include "app/launch/GameApplication.h"

#include "app/BuildSettings.h"
#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PBase.h"
#include "app/SaveRepair.h"
#include "app/Stores.h"
#include "app/VisibleRect.h"
#include "app/launch/Splash.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Language.h"
#include "engine/scene/Director.h"
#include "ui/dialogs/DailyBonus.h"

namespace tavvy {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kNativeVersion = 2;
constexpr int kNewSessionAfterMilliseconds = 30000;
constexpr float kGiftDelay = 1;
constexpr int kGiftZ = 2000;

void setUpWindow() {
    Director& director = Director::instance();
    director.setProjection(Director::Projection::Perspective);
    director.getView().setDesignResolutionSize(kDesignSize);
    director.setAnimationInterval(kFrameSeconds);
    // Read after the design resolution is set, since the visible size depends on it. On a wide
    // screen getVisibleSize gives the design size itself, so both factors come out as 1.
    TO_SCALE_WIDTH = VisibleRect::getVisibleSize().width / kDesignSize.width;
    TO_SCALE_HEIGHT = VisibleRect::getVisibleSize().height / kDesignSize.height;
}

void chooseLanguage() {
    const Language language = systemLanguage();
    ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
    // A system set to Chinese gets English; other languages are passed on as they are.
    setting->setCurLanguage(static_cast<int>(language == Language::Chinese ? Language::English : language));
    logDebug("KXUtils", "%s: quorel....................%s", __func__, setting->getCurLanguageName().c_str());
}

void playMoreGameSound(CustomEvent* event) {
    const auto* text = static_cast<const char*>(event->getUserData());
    // An event without data becomes an empty text, which matches none of the names below.
    const std::string_view happening = text ? text : "";
    if (happening == "show") Common::sound.play(kPopupSound);
    if (happening == "close") Common::sound.play(kCloseSound);
    if (happening == "selected") Common::sound.play(kButtonSound);
}

// The hub's opening and its commands disable all that is on it, and a disabled calendar would never close.
void offerDailyGift(PBase* hub) {
    hub->runActionDelay(kGiftDelay, [hub] {
        // While the hub is busy or commands are still queued, the offer starts over and looks
        // again a second later.
        if (!hub->isInNormalState() || GameManager::getInstance()->isExistGameCommand()) return offerDailyGift(hub);
        DailyBonus::showItIfNeed(hub, kGiftZ);
    });
}

void offerDailyGiftOnTheHub() {
    const Scene* stage = Director::instance().getRunningScene();
    if (!stage) return;
    for (Node* child : stage->getChildren()) {
        auto* scene = dynamic_cast<PBase*>(child);
        // The game's scenes are children of the one engine scene, so the hub is found by its
        // number among them. If another scene is showing, no gift is offered.
        if (scene && scene->getGameNumber() == GameNumber::Hub) {
            return offerDailyGift(scene);
        }
    }
}

}  // namespace

// The listener is removed with the application so that the dispatcher does not keep it any longer.
GameApplication::~GameApplication() { EventDispatcher::instance().removeListener(moreGameListener_); }

bool GameApplication::applicationDidFinishLaunching() {
    setUpWindow();
    chooseLanguage();
    // Comes before the splash is created, so that the scenes start from the mended save.
    repairSave();
    if (settings::DEBUG_NO_ADS || isFromStore(kStoreHuaweiInTouch)) KXUtils::setAdsDisabled(true);
    KXUtils::setTavroNativeAndroidVersion(kNativeVersion);
    Director::instance().runWithScene(Splash::createScene());
    KXUtils::start();
    KXUtils::randomize();
    sessionTimer_.sessionStart();
    Common::loadCommonEffect();
    KXUtils::setMoreGameEventCallbackEnabled();
    moreGameListener_ = EventDispatcher::instance().addCustomListener(kMoreGameEvent, playMoreGameSound);
    logDebug("KXUtils", "%s: -- APP TARGET Google --", __func__);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
    KXUtils::pauseSound3x();
    backgroundTime_ = KXUtils::millisecond();
}

void GameApplication::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    KXUtils::resumeSound();

    // On this store a return never counts as a new session, however long the absence was.
    const bool isNewSession = wasAwayForASession() && !isFromStore(kStoreYunOs);
    // Cleared after the comparison, so that a later return without a new stamp is not measured
    // from this one.
    backgroundTime_.reset();
    if (isNewSession) {
        KXUtils::showChartboostOnAppResume(true, false, 1);
        sessionTimer_.sessionResume();
    }
    KXUtils::onAppResume(isNewSession);
    offerDailyGiftOnTheHub();
}

bool GameApplication::wasAwayForASession() const {
    // Exactly 30000 milliseconds away is enough, 29999 is not. With no stamp the answer is false,
    // as when the game comes to the foreground without having been in the background.
    if (backgroundTime_ && KXUtils::millisecond() - *backgroundTime_ >= kNewSessionAfterMilliseconds) return true;
    logDebug("KXUtils", "%s: session resume less than: %d", __func__, kNewSessionAfterMilliseconds);
    return false;
}

}  // namespace tavvy
