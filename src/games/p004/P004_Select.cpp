/*
 * Lets the player choose a kite from a turning carousel and leads on to the scene where it is
 * made. The kites are taken out of the layout and put into the carousel's items. A tap stores the
 * kind in s_selectedMarType, locks the scene and brings the kite to the front if it lies round the
 * ring. Then leaveWith celebrates it and changes the scene.
 */
#include "games/p004/P004_Select.h"

#include <algorithm>

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/states/GameState.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "ui/RotateMenu.h"

namespace tavvy {
namespace {

/// The scene is light enough to do without its preload.
const PLoader loader(P004_Select::kNumber, &P004_Select::createSceneNode, nullptr);

constexpr const char* kLayout = "game/json/p004_menu.json";
constexpr const char* kInvitation = "P004:007";
constexpr const char* kChosenSound = "P004:016";
constexpr float kInvitationInterval = 20;
constexpr float kAdmireSeconds = 1;
constexpr float kPulsePause = 1.5f;

enum ZOrder { kCarouselZ = 2, kSparkleZ = 10, kKiteZ = 100, kSparkleGlobalZ = 100 };

/// The farther round the ring a kite is, the more steeply it lies above the front one.
struct Jump {
    float minDegrees;
    float maxDegrees;
    int places;
};
// Slope of the line from the front kite to the tapped one, and the places to turn for it.
constexpr Jump kJumps[] = {{10, 15, 1}, {15, 40, 2}, {40, 70, 3}};

}  // namespace

bool P004_Select::init() {
    if (!initWithLayout(kLayout)) return false;
    initGame();
    return true;
}

void P004_Select::initGame() {
    carousel_ = RotateMenu::create();
    addChild(carousel_, kCarouselZ);
    RequiredNodes nodes(sceneJson_);
    // Kinds count from 1, to match kite001 and so on. The first missing kite ends the loop, and
    // the carousel is spread with those found so far.
    for (int kind = 1; sceneJson_ && kind <= kKindCount; ++kind) {
        KXLayer* kite = nodes.get<KXLayer>(format("kite%03d", kind));
        if (!kite) break;
        MenuItem* item = MenuItem::create();
        PUtils::addKXChildToAnotherParent(kite, item, item->getContentSize().center(), kKiteZ);
        kite->noClickMoveEffect();
        kite->setOnClick([this, kite, kind](Node*, KXTouchEvent* event) {
            // The click is checked again against the kite itself, so that one beside it chooses
            // nothing.
            if (PUtils::isOneCollideWithOne(event->touch->getLocation(), kite)) choose(*kite, kind);
        });
        kites_.push_back(kite);
        carousel_->addMenuItem(item);
    }
    carousel_->spread();
}

void P004_Select::initGameState() { setGameState(PlayNpcAniState::create()); }

void P004_Select::onGameIntoNormalState() {
    Common::sound.play(kInvitation);
    schedule(
        "playSound", [](float) { Common::sound.play(kInvitation); }, kInvitationInterval);
    carousel_->runRotation();
}

void P004_Select::choose(KXLayer& kite, int kind) {
    // P004_Deco::init builds its layout name from this, so it must be set before the scene
    // changes.
    s_selectedMarType = kind;
    setEnabled(false, true);
    // Locked one by one as well, so that no second kite can be chosen during the jump.
    for (KXLayer* each : kites_) each->setEnabled(false, true);
    Common::sound.play(kChosenSound);

    const float direction =
        PUtils::getDegree(PUtils::getPositionWorld(carousel_->getCurrentItem()), PUtils::getPositionWorld(&kite), true);
    // Folds left and right together: directions of 30 and 150 degrees both give a slope of 30,
    // which means two places. The comparison in runJump below then tells the sides apart, true for
    // 30 and false for 150.
    const float slope = std::min(direction, kHalfTurn - direction);
    for (const Jump& jump : kJumps) {
        if (slope <= jump.minDegrees || slope >= jump.maxDegrees) continue;
        // The listener is set before the jump starts, and the farewell waits for it.
        carousel_->setListener([this, &kite] { leaveWith(kite); });
        carousel_->runJump(jump.places, direction <= slope);
        return;
    }
    // A slope that fits no row, such as 5 degrees, needs no turning.
    leaveWith(kite);
}

void P004_Select::leaveWith(KXLayer& kite) {
    // The scene changes after one second, which leaves time for the sparkles and the pulse started
    // below.
    scheduleOnce(
        "after", [](float) { Loading::gotoScene(GameNumber::KiteDeco); }, kAdmireSeconds);
    if (Node* sparkles = PUtils::playParticelFromNodeCenter("magic.plist", &kite, kSparkleZ)) {
        sparkles->setGlobalZOrder(kSparkleGlobalZ);
    }
    PUtils::playNodeScaleAni(&kite, 1, kPulsePause);
}

}  // namespace tavvy
