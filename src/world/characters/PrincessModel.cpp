/*
 * Drives the princess's animations, sounds and sparkles, and the bubble in which she proposes a
 * game. Much of it turns on the saved tail: while one is stored, idle, standby and reaction
 * animations come from the mermaid set. init puts the saved outfit on and schedules update, which
 * does nothing but time the pause between make-up sounds. The game proposed last is kept in
 * GameManager, not in the model, so it outlives her.
 */
#include "world/characters/PrincessModel.h"

#include <algorithm>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "world/characters/GuestModel.h"

namespace tavvy {
namespace {

constexpr const char* kChangeSound = "P001:002";
constexpr const char* kComplimentSound = "P001:001";
constexpr int kChangesPerCompliment = 3;

constexpr int kSparkleZ = 2000;
constexpr Vec2 kSparkleFromFeet{70, -100};
constexpr int kSpiralWaves = 8;
constexpr float kSpiralWaveGap = 0.15f;
constexpr float kSpiralSegmentSeconds = 0.2f;
constexpr size_t kSpiralArms = 2;

constexpr Vec2 kBubbleFromFeet{150, 650};
constexpr float kPosingSeconds = 2;

// The prefix stops short of "aniMermaid" because "aniMermasalute" belongs to the set too.
bool isMermaidAnimation(const std::string& name) { return name.starts_with("aniMerma"); }

ParticleSystem* playOnce(const std::string& file, Node* parent, Vec2 position) {
    ParticleSystem* particles = PUtils::playParticle(file, parent, position, kSparkleZ);
    if (particles) particles->setAutoRemoveOnFinish(true);
    return particles;
}

}  // namespace

const ModelBase::Names& PrincessModel::standingAnimations() {
    static const Names names = {"aniClick1", "aniClick2", "aniHair",  "aniLookdown", "aniLookup", "aniNod",
                                "aniSalute", "aniShake",  "aniSmile", "aniWave",     "aniWow"};
    return names;
}

const ModelBase::Names& PrincessModel::mermaidAnimations() {
    static const Names names = {"aniMermaidkiss", "aniMermaidlookdown", "aniMermaidnod", "aniMermaidsmile",
                                "aniMermasalute"};
    return names;
}

PrincessModel* PrincessModel::create(bool playIdle) {
    PrincessModel* princess = autoreleased(makeRef<PrincessModel>(playIdle));
    // The result is not looked at: if init fails, the caller still gets the model.
    princess->init();
    return princess;
}

PrincessModel::PrincessModel(bool playIdle) : ModelBase(kPrincessModel, playIdle) { setplaySound(false); }

bool PrincessModel::init() {
    KXUtils::randomize();
    if (!ModelBase::init()) return false;
    if (isPrincessDressedFishTail()) setPlayNameWithChannel1(kMermaidIdleAnimation);
    restoreSavedStatus();
    if (getSkeleton()) getSkeleton()->setEventListener(std::bind_front(&PrincessModel::onSkeletonHandEvent, this));
    scheduleUpdate();
    return true;
}

void PrincessModel::onEnterTransitionDidFinish() {
    ModelBase::onEnterTransitionDidFinish();
    playPrincessIdleAni();
}

void PrincessModel::onExit() {
    unscheduleUpdate();
    ModelBase::onExit();
}

void PrincessModel::playAnimation(const std::string& name, bool loop, int track) {
    // The saved tail is read at each call, so the choice follows a change of outfit at once. The
    // replacement keeps the caller's loop and track.
    const bool needsLegs = enforcePlayFishAni_ && !isMermaidAnimation(name) && isPrincessDressedFishTail();
    ModelBase::playAnimation(needsLegs ? getRandomAnimalName(mermaidAnimations()) : name, loop, track);
}

void PrincessModel::startPlayStandByAnimationSchedule(float seconds) {
    if (isPrincessDressedFishTail()) {
        setStandbyAnimation(mermaidAnimations());
        setPlayNameWithChannel1(kMermaidIdleAnimation);
    }
    ModelBase::startPlayStandByAnimationSchedule(seconds);
}

void PrincessModel::playPrincessIdleAni() {
    // An idle name that already suits a tail is kept, so one set from outside is not overwritten.
    if (getplayIdle() && isPrincessDressedFishTail() && !isMermaidAnimation(getPlayNameWithChannel1())) {
        setPlayNameWithChannel1(kMermaidIdleAnimation);
    }
    startIdleLoop();
}

void PrincessModel::seekAnimation() {
    KXSkeletonAnimation* skeleton = getSkeleton();
    if (!skeleton) return;
    // This goes straight to the skeleton, past the replacement in playAnimation, and uses track 0
    // instead of kBodyTrack.
    if (const TrackEntryPtr entry = skeleton->playAnimation(getPlayNameWithChannel1(), false, 0)) {
        entry->time = entry->endTime;
    }
    skeleton->update(kPosingSeconds);
}

void PrincessModel::playMakeUpEndAniAndParticle(MakeItemType part, bool play, const std::string& animation) {
    if (!play) return;
    // With a tail on, a change to any other part gets the mermaid reaction. The call comes back
    // here as Tail, which passes this test, so it goes round just once and is counted once below.
    if (part != MakeItemType::Tail && isPrincessDressedFishTail()) return playFishTailAniAndParticle(true);

    playAnimation(animation, false);
    Common::sound.play(kChangeSound);
    if (part == MakeItemType::Dress) {
        playMakeupParticle("change02.plist");
    } else {
        PUtils::playParticle("change03.plist", getParent(), feet() + kSparkleFromFeet, kSparkleZ);
    }
    // Counts 1, 2, 0: every third change brings the compliment along with the usual sound.
    makeupCount_ = (makeupCount_ + 1) % kChangesPerCompliment;
    if (makeupCount_ == 0) Common::sound.play(kComplimentSound);
}

void PrincessModel::playFishTailAniAndParticle(bool play) {
    playMakeUpEndAniAndParticle(MakeItemType::Tail, play, getRandomAnimalName(mermaidAnimations()));
}

// The burst comes at once. The eight spirals start 0.15 seconds apart, at 0, 0.15 and so on up to
// 1.05 seconds.
void PrincessModel::playMakeupParticle(const std::string& file) {
    playOnce(file, this, feet());
    for (int wave = 0; wave < kSpiralWaves; ++wave) {
        runActionDelay(kSpiralWaveGap * static_cast<float>(wave), [this] { playSpiral(); });
    }
}

void PrincessModel::playSpiral() {
    auto paths = KXUtils::readBezierActionPlist("game/03_minigame/p001/left.plist", kSpiralSegmentSeconds, false);
    // The smaller of the two sizes is taken so that resize can drop extra paths but never add
    // empty ones.
    paths.resize(std::min(paths.size(), kSpiralArms));
    for (auto& path : paths) {
        if (Node* sparkle = playOnce("change01.plist", getParent(), feet())) {
            sparkle->runAction(sequence(sequence(std::move(path)), removeSelf()));
        }
    }
}

Vec2 PrincessModel::feet() const { return getSkeleton() ? getSkeleton()->getPosition() : getMiddlePoint(); }

// Calls made during the wait are dropped, not queued. The wait depends on update being scheduled,
// and it begins even if the sound itself was not heard.
void PrincessModel::playMakeupSound(const std::string& soundId, float seconds) {
    if (makeupSoundPlaying_) return;
    playSoundWithPlayAni(soundId);
    makeupSoundPlaying_ = true;
    makeupSoundElapsed_ = 0;
    makeupSoundDuration_ = seconds;
}

void PrincessModel::update(float seconds) {
    if (!makeupSoundPlaying_) return;
    makeupSoundElapsed_ += seconds;
    // The wait ends on the first frame past the duration: for 2 seconds in steps of 0.5, a total
    // of 2.0 still blocks and 2.5 frees it.
    makeupSoundPlaying_ = makeupSoundElapsed_ <= makeupSoundDuration_;
}

void PrincessModel::showBubble(const std::string& iconFile, float scale) {
    showModelBubble(getMiddlePoint() + kBubbleFromFeet, iconFile, scale);
}

void PrincessModel::showRandomIconBubble(bool first) {
    const int last = GameManager::getInstance()->currentGameIndex;
    // Games count from 1 but the draw from 0: a last game of 5 is excluded as 4, and adding 1
    // turns the draw back into a game.
    initBubbleFromGameIndex(first ? gameGroupOf(GameNumber::DressUp)
                                  : PUtils::randomIntExcept(kGameGroupCount, last - 1) + 1);
}

int PrincessModel::getNoRepeatRandomChildOfVector(const std::vector<int>& groups) {
    if (groups.empty()) return 0;
    // A reference, so the draw below is also stored as the last game proposed.
    int& last = GameManager::getInstance()->currentGameIndex;
    std::vector<int> others = groups;
    std::erase(others, last);
    // From 3 and 7 with 3 last, the draw is 7. If the list holds only the last game, that game is
    // returned again.
    if (!others.empty()) last = PUtils::randomOf(others);
    return last;
}

void PrincessModel::initBubbleFromGameIndex(int group) {
    // A number out of range becomes a random game, which may be the last one again. The lookups
    // below need a valid group.
    if (group < 1 || group > kGameGroupCount) group = PUtils::randomInt(1, kGameGroupCount);
    GameManager::getInstance()->currentGameIndex = group;
    itemBubbleType_ = entityItemTypeOf(group);
    showBubble(std::string(gameOfGroup(group)->bubbleIcon), 1);
    initModelClickEvent(kBodyRect);
    if (!bubbleSprite_) return;
    bubbleSprite_->setOnClick([this](Node*, KXTouchEvent* event) {
        // The bubble is disabled before the tap is passed on, so that a second tap does not
        // propose the same game twice. From there it is handled as a tap on her body.
        bubbleSprite_->setEnabled(false, true);
        onClickModel(this, event);
    });
}

}  // namespace tavvy
