/*
 * Builds the hub's scene from its layout and keeps its ring of map pieces moving. The steps of a
 * drag, the drift of each frame and the distance of a fling all end in moveMap, which passes them
 * to the GameConsole. A fling slides the whole layout first, and the ring takes over the distance
 * when the slide ends or a new touch stops it. A touch also stops the drift, which starts again
 * after a wait. The entrances and the princess's bubble lead to the games through the same call.
 */
#include "world/hub/P014_Main.h"

#include <algorithm>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "config/GameRows.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/nodes/GridNode.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/dialogs/DailyBonus.h"
#include "world/Fling.h"
#include "world/characters/PrincessModel.h"
#include "world/hub/Entity.h"
#include "world/hub/GameConsole.h"
#include "world/hub/ShowCase.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P014_Main>();

constexpr const char* kLayout = "game/json/main.json";
constexpr int kPieceCount = 5;
constexpr const char* kParticles[] = {"Particlecards",  "Particlefan",  "Particlespa",
                                      "Particlewindow", "Particlefish", "Particlebottle"};

constexpr float kWaveSeconds = 10;
constexpr Waves kSeaWaves{.columns = 32, .rows = 24, .waves = 5, .amplitude = 5, .horizontal = true, .vertical = false};

constexpr int kAutoMoveTag = 1456;
// Applied once in each update, whatever time has passed, so the speed of the drift follows the
// frame rate.
constexpr Vec2 kDriftPerFrame{-1, 0};
/// How far beyond the window a piece still counts as in view, as the curtain falls.
constexpr float kCurtainMargin = 100;
constexpr float kDriftWait = 6;
constexpr float kDriftWaitWithGift = 9;
constexpr float kLongestFling = 500;
constexpr float kFlingSeconds = 0.4f;

constexpr int kPrincessZ = 1000;
constexpr int kDailyBonusZ = 2000;
/// Her feet are below the window.
constexpr Vec2 kPrincessPosition{180, -235};

constexpr const char* kArrivalSound = "Common:025";
constexpr const char* kGreetingSound = "Home:001";

// Puts a wrapper in the place of a layout's node. Null if there is no such node.
template <class Wrapper>
Wrapper* wrapInPlace(const KXLayerJson& layout, const std::string& name) {
    Node* node = layout.getSubNode(name);
    if (!node) {
        logError("The hub has no \"%s\"", name.c_str());
        return nullptr;
    }
    // Read before the wrapper is made, because wrapping takes the node out of this parent.
    Node* parent = node->getParent();
    Wrapper* wrapper = Wrapper::create(node);
    // The wrapper has copied the node's z-order, so it is drawn and touched at the same level as
    // the node was.
    if (wrapper) parent->addChild(wrapper, wrapper->getLocalZOrder());
    return wrapper;
}

void moveMap(Vec2 offset) { GameConsole::getInstance()->setGameMapOffset(offset); }

}  // namespace

P014_Main::P014_Main() = default;

P014_Main::~P014_Main() = default;

void P014_Main::asyncLoadSceneResource() {
    // She goes first, so that the memory her file takes to read serves the map afterwards.
    preloadSkeleton(PrincessModel::kSkeleton);
    preloadLayout(kLayout);
}

bool P014_Main::init() {
    if (!initWithLayout(kLayout)) return false;
    // The map drifts in whole points, and is drawn on whole pixels, sharp at any window width.
    drawOnWholePixels();
    // Without its map the hub is a dead screen that leads nowhere.
    if (!sceneJson_) {
        KXUtils::stopForBrokenInstallation(kLayout);
        return false;
    }
    initEntityBg();
    initEntityItem();
    initTavro();
    scheduleUpdate();
    return true;
}

void P014_Main::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (!sceneJson_) return;
    // Anchored at its left edge, the layout rests at x = 0. Its x is then exactly the distance
    // that a fling has slid it, and resetLayerJsonPosition relies on that.
    sceneJson_->setAnchorPoint({0, 0.5f});
    sceneJson_->setPosition({0, winSize_.height / 2});
    initMapTouch();
    GameConsole::getInstance()->setMaxWidth(sceneJson_->getContentSize().width);
    sceneJson_->playAllAnimation(false, true);
    // They follow the map.
    RequiredNodes nodes(sceneJson_);
    for (const char* name : kParticles) {
        if (auto* particles = nodes.get<ParticleSystem>(name)) {
            particles->setPositionType(ParticleSystem::PositionType::Relative);
        }
    }
}

void P014_Main::initMapTouch() {
    sceneJson_->noClickMoveEffect();
    sceneJson_->setInvisibleTouchAble(true);
    sceneJson_->setVerticalMove(false);
    sceneJson_->setTouchSwallowsTouches(false);
    // In world space, so that all of a wide window takes the finger, also while a fling has the layout off its place.
    sceneJson_->setCustomizeTouchRect({{}, winSize_}, false);
    sceneJson_->setOnTouchAble(std::bind_front(&P014_Main::onMapTouchBegan, this));
    sceneJson_->setOnTouchEnded(std::bind_front(&P014_Main::onMapTouchEnded, this));
    // A drag moves the ring and leaves the layout where it is. If the layout moved too, its x
    // would count the same distance again when it is handed to the ring.
    sceneJson_->setOnWillMoveTo([](Node*, KXTouchEvent* event) {
        moveMap({event->worldDelta.x, 0});
        return false;
    });
}

void P014_Main::initEntityBg() {
    GameConsole* console = GameConsole::getInstance();
    // The console outlives the hub, so its list may still hold the pieces of the one before.
    console->entities.clear();
    for (int number = 1; number <= kPieceCount; ++number) {
        Entity* piece = wrapInPlace<Entity>(*sceneJson_, format("seabg_%03d", number));
        // A missing piece is left out, and the ring closes over the gap; the others keep the
        // numbers of their names as ids.
        if (!piece) continue;
        piece->setEntityId(number);
        piece->setEntityClassTypes(EntityClassType::Background);
        console->entities.push_back(piece);
    }
    // The links come first, since laying out the map follows them from piece to piece.
    PUtils::initEntityVectorStruct(console->entities);
    console->initGameMapPosition();
    // A move by nothing repeats the hand-over test, now from the piece that took the role while
    // the map opened.
    moveMap({});

    seaGrids_.clear();
    RequiredNodes nodes(sceneJson_);
    for (int number = 1; number <= kPieceCount; ++number) {
        if (KXSprite* sea = nodes.get(format("sea%03d", number))) addSeaGrid(sea);
    }
}

// A waving copy over the still sea, which fills the gaps that the waves open.
void P014_Main::addSeaGrid(KXSprite* sea) {
    KXBase* copy = sea->clone(false, true);
    if (!copy) return;
    GridNode* grid = GridNode::create();
    // The grid takes the size at which the sea shows, and the copy sits at its middle, so that the
    // waves lie right over the still picture.
    grid->setContentSize(sea->getContentScaleSize());
    grid->setAnchorPoint(kAnchorMiddle);
    grid->setPosition(sea->getPosition());
    copy->nodeInstance()->setPosition(grid->getContentSize().center());
    grid->addChild(copy->nodeInstance());
    sea->getParent()->addChild(grid, sea->getLocalZOrder() + 1);
    grid->runAction(repeatForever(waves(kWaveSeconds, kSeaWaves)));
    // Kept in a list so that all the grids can be hidden for a snapshot, and let go as the curtain
    // falls.
    seaGrids_.push_back(grid);
}

void P014_Main::initEntityItem() {
    initWinodw();
    // Their order shows nowhere: each entrance keeps the z-order that the layout gives it, which decides what is drawn
    // on top and touched first, and the layout gives every node of a piece its own.
    for (const GameRow& game : kGames) {
        replaceSceneItemIntoEntity(std::string(game.entrance), entityItemTypeOf(game.group));
    }
}

void P014_Main::initWinodw() { wrapInPlace<ShowCase>(*sceneJson_, "windows"); }

void P014_Main::replaceSceneItemIntoEntity(const std::string& name, EntityItemType type) {
    Entity* entrance = wrapInPlace<Entity>(*sceneJson_, name);
    if (!entrance) return;
    // The type has to be set before registering, which builds the cards only for the type Cards.
    // Until then an entity has the type Cloth.
    entrance->setEntityItemTypes(type);
    entrance->registClickEvent(this);
}

void P014_Main::initTavro() {
    princess_ = PrincessModel::create();
    princess_->initModelClickEvent(ModelBase::kBodyRect);
    princess_->setPosition(kPrincessPosition);
    princess_->setplaySound(true);
    // The flag is static and is cleared below, so only the first hub since the program started
    // passes true here.
    princess_->showRandomIconBubble(s_isFirstHub);
    princess_->setStandbyAnimation(PrincessModel::standingAnimations());
    princess_->setStandbySound({kGreetingSound});
    princess_->startPlayStandByAnimationSchedule(ModelBase::kStandbySeconds);
    princess_->setClickModelEndCallBack(std::bind_front(&P014_Main::onClickPrincessCallBack, this));
    addChild(princess_, kPrincessZ, "princess");
    s_isFirstHub = false;
}

void P014_Main::onEnterTransitionDidFinish() {
    Common::sound.play(kArrivalSound);
    showChartBost();
    PBase::onEnterTransitionDidFinish();
}

void P014_Main::onGameIntoNormalState() {
    Common::sound.play(kGreetingSound);
    GameManager* manager = GameManager::getInstance();
    // With a command waiting, the drift is started from the command's callback, so the map stays
    // still until then. Otherwise the wait begins at once, and is 9 seconds instead of 6 if the
    // daily bonus came up.
    if (manager->isExistGameCommand()) {
        executeCommand(0, false, [this](GameCommand*) { setSceneDelayAutoMove(kDriftWait); });
    } else {
        setSceneDelayAutoMove(DailyBonus::showItIfNeed(this, kDailyBonusZ) ? kDriftWaitWithGift : kDriftWait);
    }
    manager->loadingLayoutPath = GameManager::kGuestLoadingLayout;
}

// Most of the ring lies out of view; it drifts a little further while the curtain comes in.
void P014_Main::onCurtainFalling() {
    const Rect seen = VisibleRect::getVisibleRect();
    // With a window 1000 wide that starts at 0, pieces that touch the stretch from -100 to 1100
    // are kept.
    const Rect kept{seen.origin - Vec2{kCurtainMargin, 0}, {seen.size.width + 2 * kCurtainMargin, seen.size.height}};
    for (Entity* piece : GameConsole::getInstance()->entities) {
        if (!piece) continue;
        const Rect box = piece->getBoundingBox();
        const Vec2 corner = piece->getParent()->convertToWorldSpace(box.origin);
        if (Rect{corner, box.size}.intersectsRect(kept)) continue;
        Node* content = piece->getContentNode();
        // The list holds references of its own, so a grid has to leave it as well, or it would
        // stay in memory after its parent has dropped it.
        std::erase_if(seaGrids_, [content](const RefPtr<GridNode>& grid) { return grid->getParent() == content; });
        // Only what the piece contains is removed. The piece itself stays in the ring with its
        // width, because the map still moves and is laid out by it.
        content->removeAllChildren();
    }
}

void P014_Main::onExit() {
    // Commands that have not run are dropped with the scene, so that they don't reach the next
    // one.
    GameManager::getInstance()->cleanAllGameCommandFromVector();
    PBase::onExit();
}

void P014_Main::update(float seconds) {
    PBase::update(seconds);
    if (!autoMoveStopped_) moveMap(kDriftPerFrame);
}

void P014_Main::setSceneDelayAutoMove(float seconds) {
    // The tag lets a touch cancel the wait before the drift begins.
    runAction(tagged(kAutoMoveTag, sequence(delay(seconds), call([this] { autoMoveStopped_ = false; }))));
}

void P014_Main::stopSceneAutoMove() {
    stopActionByTag(kAutoMoveTag);
    autoMoveStopped_ = true;
}

bool P014_Main::onMapTouchBegan(Node* layout, KXTouchEvent*) {
    stopSceneAutoMove();
    // The slide is stopped before its distance is handed over; still running, it would go on
    // moving the layout from where it was. A fling of 300 that is caught at 120 moves the ring by
    // 120 and puts the layout back at 0, so the map stays under the finger.
    layout->stopActionByTag(kFlingTag);
    resetLayerJsonPosition();
    return true;
}

void P014_Main::onMapTouchEnded(Node* layout, KXTouchEvent* event) {
    // The wait begins even if no fling follows. It is far longer than the 0.4 seconds of a fling,
    // so the slide is over before the drift returns.
    setSceneDelayAutoMove(kDriftWait);
    // No fling counts as 0, and a long one is cut to the limit: 800 becomes 500, and -800 becomes
    // -500.
    const float distance = std::clamp(flingDistance(event).value_or(0), -kLongestFling, kLongestFling);
    if (distance == 0) return;
    layout->runAction(tagged(kFlingTag, sequence(easeSineOut(moveBy(kFlingSeconds, {distance, 0})),
                                                 call([this] { resetLayerJsonPosition(); }))));
}

void P014_Main::resetLayerJsonPosition() {
    // The ring has to take the distance before the layout's x is cleared, or the slide would be
    // lost and the map would jump back.
    moveMap({sceneJson_->getPositionX(), 0});
    sceneJson_->setPositionX(0);
}

void P014_Main::onClickPrincessCallBack(Node*, KXTouchEvent*) {
    // Taps are off before the switch starts, so a second tap can't ask for another game meanwhile.
    setEnabled(false, true);
    Entity::gotoMiniGame(princess_->getItemBubbleType());
}

bool P014_Main::onSnapshotBefore() {
    const bool allowed = PBase::onSnapshotBefore();
    // The still sea under each grid stays visible, so the picture has water without the waves.
    setNodeGridVisible(false);
    return allowed;
}

void P014_Main::onSnapshotClosed() {
    PBase::onSnapshotClosed();
    setNodeGridVisible(true);
}

void P014_Main::setNodeGridVisible(bool visible) {
    for (GridNode* grid : seaGrids_) grid->setVisible(visible);
}

}  // namespace tavvy
