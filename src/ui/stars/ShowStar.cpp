/*
 * Plays the closing show of a game in a modal dialog and then switches scene. Callbacks drive it:
 * the end of the banner's unfurling starts the first star, and the end of each star's action
 * starts the next, until a timer leads to the hand-over. The stars are saved as owed when the show
 * opens, but the command that carries them is queued only just before the scene switch. The number
 * of the played game therefore has to be set before that moment.
 */
#include "ui/stars/ShowStar.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/Notifications.h"
#include "app/PBase.h"
#include "app/VisibleRect.h"
#include "app/commands/GameStarCommand.h"
#include "config/GameRows.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRModalDialog.h"
#include "ui/Placing.h"
#include "ui/stars/Star.h"
#include "world/hub/GameConsole.h"

namespace tavvy {
namespace {

constexpr const char* kUnfurlAnimation = "aniWavestar2";
constexpr const char* kWaveAnimation = "aniWavestar3";
constexpr const char* kOpeningSound = "Common:014";
constexpr const char* kStampSound = "Common:026";
constexpr int kBannerTrack = 1;
constexpr float kAdmireSeconds = 3;
constexpr int kFireworkZ = 50;
constexpr int kTouchCoverZ = 2;
constexpr int kSparklesAboveStar = 10;
constexpr int kSquashTag = 5536;

void burst(const char* file, Node* parent, Vec2 position, int z) {
    KXUtils::playParticle(file, parent, z, true, false, position);
}

void firework(const char* file, Node* dialog) {
    // The screen centre is a world point, while the particles are placed in the dialog's own
    // coordinates.
    burst(file, dialog, dialog->convertToNodeSpace(VisibleRect::center()), kFireworkZ);
}

}  // namespace

ShowStar* ShowStar::create(ProgressStar stars, bool give, GameNumber returnTo) {
    // The object is returned even when init fails, and show() then takes the short way through
    // hasLayout_. Callers need no null check.
    ShowStar* show = autoreleased(makeRef<ShowStar>());
    if (!show->init(stars, give, returnTo)) logError("the star show has no layout and is skipped");
    return show;
}

bool ShowStar::init(ProgressStar stars, bool give, GameNumber returnTo) {
    // Stored before the layout is loaded, because the hand-over reads them even when loading
    // fails.
    stars_ = stars;
    give_ = give;
    returnGameNumber_ = returnTo;
    hasLayout_ = initFromJsonFile("game/json/stars.json");
    if (!hasLayout_) return false;
    NotificationCenter::instance().postNotification(kShowCompletedNotification);
    centerAt(*this, VisibleRect::center());

    KXLayer* touchCover = KXLayer::create();
    touchCover->setClickAble(true);
    touchCover->noClickMoveEffect();
    addChild(touchCover, kTouchCoverZ);
    return true;
}

void ShowStar::show(Node* parent, int z) {
    // Comes before the layout check, so that the stars are on record on both ways out of this
    // method.
    if (give_) Star::setOwedStars(stars_);
    // Has to precede the opening sounds below, or it would cut them off as well.
    Common::sound.stopAll();
    if (!hasLayout_) {
        gotoHomePage();
        return;
    }
    for (const char* sound : {kPopupSound, kOpeningSound, kCelebrationSound}) Common::sound.play(sound);

    TRModalDialog* dialog = TRModalDialog::create(this, true);
    parent->addChild(dialog, z);
    dialog->setKeyEscapeClose(false);
    dialog->setOnDialogShown(onDialogShown);
    dialog->show(TRModalDialogAnimationType::Pop);
    if (auto* scene = dynamic_cast<PBase*>(parent)) scene->setEnabled(false, true);
    firework("particles/commonFirework.plist", dialog);
}

void ShowStar::onDialogShown(TRModalDialog* dialog) { firework("particles/opennning.plist", dialog); }

void ShowStar::onEnterTransitionDidFinish() {
    KXLayerJson2x::onEnterTransitionDidFinish();
    KXSkeletonAnimation* banner = getSubSkeleton("wave");
    // Without a banner, or when its animation doesn't start, no completion would ever arrive to
    // start the stars, so they start at once.
    if (!banner || !banner->playAnimation(kUnfurlAnimation, false, kBannerTrack)) {
        showStarAfter(0);
        return;
    }
    banner->setCompleteListener([this, banner](int, int) {
        // The waving loops on the same track and completes again and again. Without this check
        // each round would start the stars anew.
        if (banner->getAnimationName(kBannerTrack) != kUnfurlAnimation) return;
        banner->playAnimation(kWaveAnimation, true, kBannerTrack);
        showStarAfter(0);
    });
}

void ShowStar::showStarAfter(ProgressStar shown) {
    // `shown` counts the stars already up. With two earned, 0 leads to star01, 1 to star02, and 2
    // finds nothing left and starts the wait. A sprite missing from the layout ends the row early
    // in the same way.
    Node* next = shown < stars_ ? getSubNode(format("star%02d", shown + 1)) : nullptr;
    if (next) {
        playStarSpriteAni(*next, shown + 1);
    } else {
        gotoHomeScheduce(kAdmireSeconds);
    }
}

void ShowStar::playStarSpriteAni(Node& sprite, ProgressStar star) {
    const auto sparkle = [&sprite] {
        for (const char* file : {"particles/starEnd001.plist", "particles/starEnd002.plist"}) {
            burst(file, sprite.getParent(), sprite.getPosition(), sprite.getLocalZOrder() + kSparklesAboveStar);
        }
    };
    // The steps run one after another: the star grows for 0.3 s, rests for 0.1 s, and shrinks and
    // turns for 0.25 s, with the sparkles at the start of the turn. The squash thus falls at 0.65
    // s and the next star at 0.8 s. The actions run on the sprite itself, which the sparkle holds
    // by reference.
    sprite.runAction(sequence(easeBounceOut(scaleTo(0.3f, 1.8f)), delay(0.1f),
                              parallel(scaleTo(0.25f, 1), rotateBy(0.25f, kFullTurn), call(sparkle)),
                              call([this] { squash(); }), delay(0.15f), call([this, star] { onPlayStarEnded(star); })));
}

void ShowStar::squash() {
    Common::sound.play(kStampSound);
    // Ends a squash that is still running, so that two don't pull at the layer's scale together.
    stopActionByTag(kSquashTag);
    runAction(sequence(scaleTo(0.1f, 0.8f), scaleTo(0.1f, 1)), kSquashTag);
}

void ShowStar::gotoHomeScheduce(float wait) { scheduleOnce(&ShowStar::gotoHomePage, wait); }

void ShowStar::gotoHomePage() {
    // With nothing to give, no command is queued and the hub's place stays as it was; the scene
    // switch follows in either case.
    if (give_ && stars_ > 0) {
        GameStarCommand* command = GameStarCommand::create();
        command->setStarNum(stars_);
        command->setStarGameNumber(nowGameNumber_);
        // The animal hunt has queued its found animals already.
        GameManager::getInstance()->pushGameCommandIntoGame(command, nowGameNumber_ != GameNumber::AnimalHunt, 0);
        rememberHubPlace();
    }
    Loading::gotoScene(returnGameNumber_);
}

// The hub opens where the game's entrance is in the open.
void ShowStar::rememberHubPlace() const {
    const GameRow* game = gameOf(nowGameNumber_);
    // A game without a row, or whose row names another star scene, leaves the place that
    // GameConsole already holds.
    if (!game || game->starScene != nowGameNumber_) return;
    GameConsole::getInstance()->activeEntityName = game->hubPlace.piece;
    GameConsole::getInstance()->activeEntityPosition = VisibleRect::center() + Vec2{game->hubPlace.offset, 0};
}

}  // namespace tavvy
