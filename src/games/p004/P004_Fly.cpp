/*
 * Runs the kite's flight as a scene of its own, with a fixed kite picture. The scene loads its
 * layout, adds one flight layer and goes straight into the normal state. When the transition is
 * over, the layer speaks and shows the rules, and the counter begins when their dialog closes. At
 * the end of the game the layer first lets its base class finish and then shows the closing
 * picture.
 */
#include "games/p004/P004_Fly.h"

#include "app/Common.h"
#include "app/VisibleRect.h"
#include "app/states/GameState.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/TRModalDialog.h"
#include "games/p004/FlightLayer.h"
#include "ui/GameCounter.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P004_Fly>();

constexpr float kRulesScale = 0.8f;
constexpr float kFirstReadingSeconds = 3;

/// Its rules stay up until they are tapped away, and every end shows the closing picture.
class PracticeFlight : public FlightLayer {
public:
    // The function given to the base class answers with the middle of the cloud and ignores its
    // flag: a cloud of 200 by 100 gives (100, 50).
    PracticeFlight() : FlightLayer([](Size cloud, bool) { return cloud.center(); }) {}

    using KXLayer::init;
    bool init(PBase* scene) {
        if (!KXLayer::init()) return false;
        initBG();
        TouchListener* listener = TouchListener::create();
        EventDispatcher::instance().addListener(listener, this);
        // The flight gets the listener that was registered just before, so its touches come
        // through this layer.
        initFlight(scene, KXSprite::createOrEmpty("game/03_minigame/p004/kite_draw/kite001/butu.png"), listener);
        return true;
    }

    void onEnterTransitionDidFinish() override {
        FlightLayer::onEnterTransitionDidFinish();
        Common::sound.play(kRulesVoice);
        showRules();
    }

    void overGame() override {
        FlightLayer::overGame();
        showGameOver();
    }

private:
    void showRules() {
        KXLayerJson* rules = KXLayerJson::create(kRulesLayout);
        // Without the rules there is no dialog whose closing could start the counter, so it starts
        // at once.
        if (!rules) return counter_->beginCount();
        rules->setScale(kRulesScale);
        centerAt(*rules, VisibleRect::center());
        TRModalDialog* dialog = TRModalDialog::create(rules, true);
        dialog->setOnDialogClose([this](TRModalDialog*) { counter_->beginCount(); });
        addChild(dialog, kDialogZ);
        dialog->show(TRModalDialogAnimationType::Ease);

        // Where haveLaunched is unset or false, the rules can't be closed for 3 seconds; otherwise
        // the wait is 0.
        const float wait = Settings::instance().getBool("haveLaunched", false) ? 0 : kFirstReadingSeconds;
        // The closing taps are connected only after the wait. The delay runs on the dialog, whose
        // pointer the lambda uses.
        dialog->runActionDelay(wait, [dialog, rules] {
            const auto close = [dialog](Node*, KXTouchEvent*) { dialog->close(); };
            dialog->setOnClickOutside(close);
            rules->noClickMoveEffect();
            rules->setOnClick(close);
        });
    }
};

}  // namespace

bool P004_Fly::init() {
    // The layout is empty but for the progress bar that it is given, whose stars the ending shows.
    if (!initWithLayout("game/json/p004_fly.json")) return false;
    addChild(engine::create<PracticeFlight>(this));
    return true;
}

void P004_Fly::initGameState() { setGameState(GameNormalState::create()); }

}  // namespace tavvy
