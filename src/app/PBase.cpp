/*
 * Builds and runs what the game scenes share: the furniture, the opening as a succession of
 * states, the star ending and the commands handed from one scene to the next. The furniture is
 * built in init, and the layout with its progress bar follows in initSceneJson. The opening starts
 * only when the transition into the scene has finished, and onExit releases whichever state is
 * current. Commands are queued in GameManager rather than in the scene, so that they outlast it.
 */
#include "app/PBase.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/VisibleRect.h"
#include "app/commands/GameStarCommand.h"
#include "app/states/GameState.h"
#include "config/GameRows.h"
#include "engine/render/Renderer.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXLayerJsonPreload.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRToolbar.h"
#include "ui/NoviceFinger.h"
#include "ui/NpcTalking.h"
#include "ui/Placing.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"

namespace tavvy {
namespace {

constexpr int kLayoutZ = 2;
// Above the layout but below the interface layers, while the star show covers both.
constexpr int kFingerZ = 350;
constexpr int kUiLayerZ = 1000;
constexpr int kStarShowZ = 5000;
/// Within the top layer.
constexpr int kStarCounterZ = 100;
/// Within the layout.
constexpr int kProgressBarZ = 9999;

constexpr Vec2 kStarCounterFromTopLeft{200, -78};
constexpr float kHubStarCounterX = 80;
constexpr float kProgressBarX = 40;
constexpr const char* kProgressBarLayout = "game/json/littlestars.json";

constexpr float kPurgeDelay = 0.1f;
constexpr float kTalkLeavesInSeconds = 2;

// The hub has its own music; another scene without a game row gets the common piece.
std::string musicOf(GameNumber scene) {
    if (const GameRow* game = gameOf(scene)) return std::string(game->music);
    return scene == GameNumber::Hub ? "BGM:Homepage" : "BGM:004";
}

}  // namespace

// Defined here, like the destructor, because the header only forward declares GameState, which the
// RefPtr member needs in full.
PBase::PBase() = default;

PBase::~PBase() = default;

std::string PBase::getGameName() const { return Common::getGameName(getGameNumber()); }

void PBase::preloadLayout(const std::string& file) { KXLayerJsonPreload::getInstance()->asyncPreload(file); }

// One path names two files: "a/b" loads "a/b.json" and "a/b.atlas".
void PBase::preloadSkeleton(const std::string& path) {
    KXSkeletonDataCache::getInstance()->addSkeletonDataAsync(path + ".json", path + ".atlas");
}

bool PBase::init() {
    if (!KXLayer::init()) return false;
    // Stars that no command is bringing any more, as after a quit, are the child's all the same.
    if (!GameManager::getInstance()->isExistGameCommand()) Star::payOwedStars();
    // Measured before the builders run, since they place their nodes by these sizes.
    winSize_ = VisibleRect::getWinsize();
    visibleSize_ = VisibleRect::getVisibleSize();
    visibleOrigin_ = VisibleRect::getVisibleOrigin();
    visibleRect_ = VisibleRect::getVisibleRect();

    // The layers come before the builders too: initStar adds its counter to the top one.
    topUiLayer_ = addUiLayer();
    bottomUiLayer_ = addUiLayer();
    if (isHub()) addChild(TRToolbar::createBackKey([] { KXUtils::callaction_void(KX_ACTION_EXIT_PROMPT); }));

    initPopupMenu();
    initSnapshot();
    initAdsBanner();
    initPhotoButton({});
    initNextButton();
    initHomeButton();
    initParticleButton();
    initStar({});
    initFingerLayer();
    return true;
}

KXLayer* PBase::addUiLayer() {
    KXLayer* layer = KXLayer::create();
    // This is the resting place from which refreshAdBanner moves the layer and to which it returns
    // it.
    layer->saveCurrentPosition();
    addChild(layer, kUiLayerZ);
    return layer;
}

void PBase::initStar(Vec2 position) {
    sceneStar_ = Star::create();
    if (!sceneStar_) return;
    // In a window 768 high the usual place is (200, 690). The hub then changes only the x, to 80.
    sceneStar_->setPosition(position == Vec2() ? Vec2(0, winSize_.height) + kStarCounterFromTopLeft : position);
    if (isHub()) sceneStar_->setPositionX(kHubStarCounterX);
    // Saved only now that the position is final, so that a restore leads back here.
    sceneStar_->saveCurrentProperties();
    topUiLayer_->addChild(sceneStar_, kStarCounterZ);
}

void PBase::initFingerLayer() {
    noviceFinger_ = NoviceFinger::create();
    if (!noviceFinger_) return;
    noviceFinger_->setPosition(winSize_.center());
    noviceFinger_->ownerScene = this;
    addChild(noviceFinger_, kFingerZ);
}

// A second call does nothing. If the layout can't be created, sceneJson_ stays null and there is
// no progress bar either, because the bar is a child of the layout.
void PBase::initSceneJson(const std::string& file) {
    if (sceneJson_) return;
    sceneJson_ = KXLayerJson::create(file);
    if (!sceneJson_) return;
    centerAt(*sceneJson_, winSize_.center());
    addChild(sceneJson_, kLayoutZ);
    initProgressBar({}, 1, kProgressBarLayout);
}

// Needs sceneJson_, except in the hub. The position is given in world points and converted to the
// layout's own; the scale multiplies the one the bar comes with, so 1 leaves it as it is.
void PBase::initProgressBar(Vec2 position, float scale, const std::string& file) {
    if (isHub()) return;
    progressBar_ = ProgressBar::create(file);
    if (!progressBar_) return;
    if (position == Vec2()) position = {kProgressBarX, winSize_.height / 2};
    progressBar_->setPosition(sceneJson_->convertToNodeSpace(position));
    progressBar_->setScale(scale * progressBar_->getScale());
    sceneJson_->addChild(progressBar_, kProgressBarZ);
    progressBar_->saveCurrentProperties();
    progressBar_->setVisible(isExistProgressBar());
}

void PBase::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    showGameAds();
    playGameBgMusic();
    initGameState();
    runActionDelay(kPurgeDelay, GameManager::removeUnusedDataAndTextureNotScreenShot);
}

void PBase::onExit() {
    KXUtils::stopAllEffect();
    // The state's onExit runs before the layer itself exits.
    releaseGameState();
    KXLayer::onExit();
    KXUtils::hideAds();
}

void PBase::visit(Renderer& renderer, const Mat4& parentTransform) {
    if (!wholePixels_) {
        KXLayer::visit(renderer, parentTransform);
        return;
    }
    // The call returns the former setting, which is put back afterwards so that whatever is drawn
    // after this scene isn't affected.
    const bool snapped = renderer.setPixelSnapping(true);
    KXLayer::visit(renderer, parentTransform);
    renderer.setPixelSnapping(snapped);
}

void PBase::playGameBgMusic() { Common::sound.playBackgroundMusic(musicOf(getGameNumber())); }

void PBase::initGameState() { setGameState(PlayInitAniState::create()); }

// The old state exits before the new one is stored, and the new one knows its owner before onEnter
// runs. The state must not be null. If onEnter sets a further state, the member drops this one,
// and only the local reference keeps it alive until onEnter returns.
void PBase::setGameState(GameState* state) {
    // Held here too, because a state may replace itself while it is being entered.
    const RefPtr<GameState> entering = state;
    releaseGameState();
    gameState_ = entering;
    entering->setOwner(this);
    entering->onEnter();
}

// False as well when there is no state at all, as before the opening and after onExit.
bool PBase::isInNormalState() const { return dynamic_cast<GameNormalState*>(gameState_.get()); }

void PBase::releaseGameState() {
    // The member is emptied before onExit runs, so a nested release finds nothing and no state is
    // left twice.
    if (const RefPtr<GameState> leaving = std::exchange(gameState_, nullptr)) leaving->onExit();
}

void PBase::setNpcTalking(NpcTalking* talk) { npcTalking_ = talk; }

void PBase::onNpcTalkEndCallBack() {
    // The scene is enabled at once, but the purge of unused data waits until these seconds have
    // passed.
    scheduleOnce(&PBase::onNpcDestoryEnd, kTalkLeavesInSeconds);
    setEnabled(true, true);
    setGameState(EndNpcInitAniState::create());
}

void PBase::onNpcDestoryEnd() { GameManager::getInstance()->removeUnusedDataAndTexture(); }

void PBase::setProgressStarNum(ProgressStar stars, bool playSound, bool playParticle) {
    if (progressBar_) progressBar_->setProgressStarNum(stars, playSound, playParticle);
}

// Without a bar, as in the hub, the count is 0.
ProgressStar PBase::getProgressStarNum() const { return progressBar_ ? progressBar_->getStarNum() : 0; }

void PBase::showStarDialog(float wait, GameNumber game) {
    if (photoOpen_) {
        // Repeats the whole call later, with the full wait. A further ending during the same photo
        // replaces this one.
        heldEnding_ = [this, wait, game] { showStarDialog(wait, game); };
        return;
    }
    setEnabled(false, true);
    runActionDelay(wait, [this, game] {
        // Disabled once more, in case something enabled the scene during the wait. The stars are
        // also read only now, so those earned meanwhile count.
        setEnabled(false, true);
        ShowStar* show = ShowStar::create(getProgressStarNum(), true, GameNumber::Hub);
        show->setNowGameNumber(game == GAME_NUMBER_SELF ? getGameNumber() : game);
        show->show(this, kStarShowZ);
    });
}

void PBase::setGameCommand(GameCommand* command, bool clear, int order) {
    GameManager::getInstance()->pushGameCommandIntoGame(command, clear, order);
}

void PBase::setSaveStarCommand(bool clear, int order) {
    GameSaveStarCommand* command = GameSaveStarCommand::create();
    // The number is fixed at this moment; stars earned after the call aren't in the command.
    command->setStarNum(getProgressStarNum());
    setGameCommand(command, clear, order);
}

void PBase::executeCommand(float wait, bool enable, CommandCallback callback) {
    runActionDelay(wait, [this, enable, callback = std::move(callback)] {
        GameManager::getInstance()->sequenceCommand();
        GameCommand* first = GameManager::getInstance()->getFirstCommand();
        // Leaves before setEnabled, so an empty queue doesn't change whether the scene takes
        // input.
        if (!first) return;
        setEnabled(enable, true);
        first->execute(this, callback);
    });
}

// This and the finger calls below do nothing in a scene whose finger is null.
void PBase::startMoveFingerTips(Vec2 from, Vec2 to, int times, float interval) {
    if (noviceFinger_) noviceFinger_->startMoveFingerTips(from, to, times, interval);
}

void PBase::startMoveFingerTipsForever(Vec2 from, Vec2 to, float interval) {
    if (noviceFinger_) noviceFinger_->startMoveFingerTipsForever(from, to, interval);
}

void PBase::delayStartMoveFingerTips(Vec2 from, Vec2 to, int times, float interval, float wait) {
    if (noviceFinger_) noviceFinger_->delayStartMoveFingerTips(from, to, times, interval, wait);
}

void PBase::delayStartMoveFingerTipsForever(Vec2 from, Vec2 to, float interval, float wait) {
    if (noviceFinger_) noviceFinger_->delayStartMoveFingerTipsForever(from, to, interval, wait);
}

void PBase::delayStartBlinkFingerTipsForever(Vec2 point, float wait) {
    if (noviceFinger_) noviceFinger_->delayStartBlinkFingerTipsForever(point, wait);
}

void PBase::startPlayFingerAndDelayForever(Vec2 from, Vec2 to, float wait) {
    if (noviceFinger_) noviceFinger_->startPlayFingerAndDelayForever(from, to, wait);
}

void PBase::stopMoveFingerTips() {
    if (noviceFinger_) noviceFinger_->stopMoveFingerTips();
}

}  // namespace tavvy
