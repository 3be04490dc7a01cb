/*
 * Runs the catching game from the rules dialog to the change to the decorating scene.
 * Notifications start and stop the rain; in between, a timer calls createObj, which gives an item
 * its sprite, record and body. When an item touches the box's bottom, collision counts it and
 * marks its record, and the frame update removes the body after the physics step. Counts per kind
 * are kept in objWrite and the order of the catches in caughtList_; a bad fish takes from both.
 * endGame saves the counts once, under the keys that P006_Deco reads.
 */
#include "games/p006/P006_Pick.h"

#include <box2d/box2d.h>

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/Settings.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/GameCounter.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/motion/PathActions.h"

namespace tavvy {
namespace {

const PLoader loader(P006_Pick::kNumber, &P006_Pick::createSceneNode, nullptr);

constexpr const char* kDialogLayout = "game/json/p006_dialog.json";
constexpr const char* kRulesVoice = "P006:010";
constexpr const char* kBadFishSounds[] = {"P006:023", "P006:024"};
constexpr const char* kEndSound = "Common:023";
constexpr const char* kEndParticles = "complete.plist";
constexpr const char* kTrailParticles = "tu.plist";

constexpr int kDialogZ = 100;
/// In front of the layout.
constexpr int kCounterZ = 90;
constexpr int kItemZ = 100;
constexpr int kTrailZ = 10;
constexpr int kEndParticlesZ = 100;
constexpr float kDialogSeconds = 3;
constexpr float kCountdownDelay = 0.5f;
constexpr float kSpawnSeconds = 0.5f;
constexpr int kItemsPerSpawn = 2;
constexpr int kItemKinds = 13;
constexpr int kSafeKinds = 12;
constexpr float kSpacing = 100;
constexpr float kFastPhaseDelay = 0.1f;
constexpr float kFastPhaseSeconds = 5;
constexpr float kPulsePause = 1.5f;
constexpr std::size_t kLostAtMost = 3;
constexpr float kFlyOutDelay = 0.6f;
constexpr float kFlyOutSeconds = 1.5f;
constexpr float kFlyOutInterval = 0.2f;
constexpr float kFlyOutDrop = -300;
/// The items left in play when every falling one has gone: the box and its bottom.
constexpr std::size_t kBoxRecords = 2;
/// The play ends this long after the clock has run out, whatever is still falling.
constexpr float kLongestDrain = 5;
constexpr float kLeaveAfterParticles = 1;
/// The decoration takes this as its argument.
constexpr int kDecorationArgument = 10;

std::string pictureOf(int kind) {
    return kind == MarkObj::kBadFish ? "game/03_minigame/p006/deco/badfish.png"
                                     : format("game/03_minigame/p006/deco/%03d.png", kind);
}

}  // namespace

bool P006_Pick::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayout);
    // Without a layout no physics world is made; update and onGameIntoNormalState test for this
    // and do nothing of their own.
    if (!sceneJson_) return true;
    backdrop_ = RequiredNodes(sceneJson_).get<Node>("bg");
    // The order matters: addRigidBody gives no body without the world, and the box's bottom is
    // joined to the body that initBox made.
    initPhysicsWorld();
    executeCommand();
    initDialog();
    initBox();
    initBoxBottom();
    counter_ = GameCounter::create(sceneJson_, this);
    addChild(counter_, kCounterZ);
    counter_->initWithNum();
    // objWrite is static and still holds the last visit's numbers. Index 0 becomes kind 1 and
    // index 13 kind 14, so a kind is found at its number less one.
    for (int kind = 1; CaughtCount & count : objWrite) count = {kind++, 0};
    scheduleUpdate();
    return true;
}

void P006_Pick::initDialog() {
    tipDialog_ = TipDialog::create(kDialogLayout);
    if (!tipDialog_) return;
    tipDialog_->setClickAble(false);
    addChild(tipDialog_, kDialogZ);
}

void P006_Pick::onGameIntoNormalState() {
    if (!sceneJson_) return;
    NotificationCenter::instance().addObserver(this, kStartGameNotification,
                                               std::bind_front(&P006_Pick::startGame, this));
    NotificationCenter::instance().addObserver(this, kOverGameNotification,
                                               std::bind_front(&P006_Pick::overGame, this));
    Common::sound.play(kRulesVoice);
    if (tipDialog_) tipDialog_->show(TRModalDialogAnimationType::Ease);
    // The rules stay up for 3 seconds and the counter starts half a second after they close, 3.5
    // seconds in total.
    scheduleOnce(
        "begin",
        [this](float) {
            if (tipDialog_) tipDialog_->closeMySelf();
            scheduleOnce(
                "beg", [this](float) { counter_->beginCount(); }, kCountdownDelay);
        },
        kDialogSeconds);
}

void P006_Pick::onExit() {
    PBase::onExit();
    // The observers are bound to a raw pointer to this scene, so they must not stay registered
    // after it has left.
    NotificationCenter::instance().removeObserver(this, kStartGameNotification);
    NotificationCenter::instance().removeObserver(this, kOverGameNotification);
}

// ---- Raining decorations ----

void P006_Pick::startGame(Ref*) {
    // The box was locked in initBox and may be dragged only from here on.
    if (boxSprite_) boxSprite_->setMoveAble(true);
    // Two items every half second make four a second, for as long as overGame has not stopped this
    // timer.
    schedule(
        "createObj",
        [this](float) {
            for (int i = 0; i < kItemsPerSpawn; ++i) createObj();
        },
        kSpawnSeconds);
}

MarkObj* P006_Pick::createObj() {
    // A bad fish drawn during the fast phase is drawn again from kinds 1 to 12 only, so one fish
    // can't prolong the phase by bringing the next.
    int kind = engine::Random::integer(1, kItemKinds);
    while (kind == MarkObj::kBadFish && isFastPhase()) kind = engine::Random::integer(1, kSafeKinds);
    KXSprite* sprite = KXSprite::create(pictureOf(kind));
    if (!sprite) return nullptr;
    sceneJson_->addChild(sprite, kItemZ);

    const Size window = VisibleRect::getWinsize();
    const Size size = sprite->getBoundingBox().size;
    // Keeps the whole picture within the window's width. For a window of 640 and a picture of 80,
    // r = 0 gives 40 and r = 1 gives 600.
    const auto drawX = [&] {
        const float r = static_cast<float>(engine::Random::c()) / 2147483648.0f;
        return r * (window.width - size.width) + size.width / 2;
    };
    // Half a picture above the window's top, so that the item comes into view from outside rather
    // than popping up.
    const float y = window.height + size.height / 2;
    sprite->setPosition(sceneJson_->convertToNodeSpace({drawX(), y}));
    while (isObjCollidedWithOthers(sprite)) sprite->setPosition(sceneJson_->convertToNodeSpace({drawX(), y}));

    // The record is added only after the search for a free place; had it been in objList_ before,
    // the sprite would have been tested against itself.
    MarkObj* record = addRecord({kind, sprite, sprite->getSpriteFileName(), kind});
    b2Body* body = addRigidBody(record, false, b2_dynamicBody, 4, 6, 0, format("%03d", kind));
    // spinSpeed_ follows the phase, so an item born in the fast phase spins as fast as those that
    // setFastPhase has already sped up.
    if (body && body->GetType() != b2_staticBody) body->SetAngularVelocity(spinSpeed_);
    return record;
}

bool P006_Pick::isObjCollidedWithOthers(Node* node) const {
    for (const MarkObj* record : objList_) {
        if (record->markNode->getPositionY() - node->getPositionY() > kSpacing) continue;
        if (PUtils::isOneCollideWithAnotherOne(record->markNode, node, kSpacing)) return true;
    }
    return false;
}

// ---- Catching ----

void P006_Pick::collision(MarkObj* record) {
    // An item may touch the bottom more than once before its body goes. The first touch sets
    // kRemoved, which is below zero, so a second one is ignored and nothing counts twice.
    if (isFinished_ || record->markType <= 0) return;
    if (record->markType == MarkObj::kBadFish) {
        loseLastCatches(record);
    } else {
        ++objWrite[record->markType - 1].caughtCount;
        counter_->addMark(true);
        caughtList_.push_back(record);
    }
    // This runs inside the world's step, where Box2D forbids destroying bodies. The mark leaves
    // that to moveSprites.
    record->markType = MarkObj::kRemoved;
}

void P006_Pick::loseLastCatches(MarkObj* badFish) {
    // The timers take the change of gravity and spin out of the running physics step. The phase
    // lasts from 0.1 to 5.1 seconds after the touch.
    scheduleOnce(
        "setg",
        [this](float) {
            setFastPhase(true);
            scheduleOnce(
                "defa", [this](float) { setFastPhase(false); }, kFastPhaseSeconds);
        },
        kFastPhaseDelay);
    for (Node* node : {static_cast<Node*>(boxSprite_), dynamic_cast<Node*>(boxSprite_->getUserObject())}) {
        PUtils::playNodeScaleAni(node, 1, kPulsePause);
    }
    for (const char* sound : kBadFishSounds) Common::sound.play(sound);

    // They leave the list at once, so that a catch or another fish before the fly-outs can't count them twice.
    std::vector<std::string> files;
    // The latest catches go first: of A, B, C, D the items D, C and B are lost and A stays. With
    // fewer than three catches what there is goes, and with none the list of files stays empty.
    while (files.size() < kLostAtMost && !caughtList_.empty()) {
        const MarkObj* lost = caughtList_.back();
        caughtList_.pop_back();
        files.push_back(lost->imageFile);
        // markType is already kRemoved for a caught item, so the index has to come from itemKind,
        // which keeps the spawned kind.
        --objWrite[lost->itemKind - 1].caughtCount;
    }
    runAction(sequence(delay(kFlyOutDelay), call([this, files, badFish] { jumpSpr(files, 0, badFish); })));
    schedule("par", [this](float) {
        for (ParticleSystem* trail : trailList_) {
            if (const auto* item = dynamic_cast<Node*>(trail->getUserObject())) trail->setPosition(item->getPosition());
        }
    });
}

void P006_Pick::jumpSpr(std::vector<std::string> files, std::size_t index, MarkObj* record) {
    // Ends the chain in which each call flies out one item and schedules the next; an empty list
    // ends it at once.
    if (index >= files.size()) return;
    // Takes back the mark that collision gave for this item, at the moment it leaves the box.
    counter_->addMark(false);
    const bool toTheRight = KXUtils::randomInt(2) == 0;
    const float across = static_cast<float>(toTheRight ? PUtils::randomInt(200, 400) : PUtils::randomInt(-400, -200));
    const float up = static_cast<float>(PUtils::randomInt(800, 1000));
    const Vec2 start = sceneJson_->convertToNodeSpace(PUtils::getPositionWorld(boxSprite_));

    KXSprite* item = KXSprite::create(files[index]);
    if (item) {
        item->setPosition(start);
        sceneJson_->addChild(item, kItemZ);
        item->runAction(
            sequence(ArrowPathBezier::create(kFlyOutSeconds, {{across, kFlyOutDrop}, {across / 2, up}}), removeSelf()));
    }
    // Scheduled even if the picture could not be loaded, so that the remaining items still fly out
    // and lose their marks.
    runAction(
        sequence(delay(kFlyOutInterval), call([this, files, index, record] { jumpSpr(files, index + 1, record); })));

    ParticleSystem* trail = PUtils::playParticle(kTrailParticles, sceneJson_, start, kTrailZ);
    if (!trail) return;
    trail->setDuration(kFlyOutSeconds);
    trail->setUserObject(item);
    trailList_.emplace_back(trail);
}

// ---- The end ----

void P006_Pick::overGame(Ref*) {
    isOver_ = true;
    unschedule("createObj");
    // Runs beside the five-second limit below: the play ends when the last item has gone, or at
    // the limit, whichever is sooner.
    schedule("gotoScene", [this](float) { checkEnd(); });
    scheduleOnce(
        "drained",
        [this](float) {
            // Whatever still lies about, on the box's rim or in mid-air, is not counted.
            for (MarkObj* record : objList_) {
                // Only items have a mark above zero; the box at -1 and its bottom at 0 keep their
                // bodies.
                if (record->markType > 0) record->markType = MarkObj::kRemoved;
            }
            endGame();
        },
        kLongestDrain);
}

void P006_Pick::checkEnd() {
    if (objList_.size() == kBoxRecords) endGame();
}

void P006_Pick::endGame() {
    // checkEnd goes on calling until the scene changes, so this flag lets the end happen once. It
    // also makes collision ignore later touches, which keeps the saved counts final.
    if (isFinished_) return;
    isFinished_ = true;
    unschedule("drained");
    writeCounts();
    setSaveStarCommand();
    setEnabled(false, true);
    Common::sound.play(kEndSound);
    ParticleSystem* stars = PUtils::playParticelFromNodeCenter(kEndParticles, sceneJson_, kEndParticlesZ);
    if (stars) stars->setGlobalZOrder(kEndParticlesZ);
    // Stars lasting 2 seconds give a wait of 3; without stars it is 1 second.
    const float wait = (stars ? stars->getDuration() : 0) + kLeaveAfterParticles;
    scheduleOnce(
        "leave",
        [this](float) {
            Loading::gotoScene(GameNumber::CandyDeco, kDecorationArgument);
            unscheduleUpdate();
            unschedule("gotoScene");
        },
        wait);
}

void P006_Pick::writeCounts() const {
    Settings& settings = Settings::instance();
    for (const CaughtCount& count : objWrite) {
        // Kind 5 is stored under "005". Kinds 13 and 14 are written as 0, since a bad fish is
        // never counted as caught and 14 is never spawned.
        settings.setInt(format("%03d", count.kindNumber), count.caughtCount);
        settings.flush();
    }
}

}  // namespace tavvy
