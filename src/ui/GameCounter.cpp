/*
 * Runs one timed game from the countdown to the end of the clock. `initWithNum` or `initWithPic`
 * builds its parts hidden, and the countdown's last step reveals them, posts the start and
 * schedules the clock; a part added after that would stay hidden. `addMark` works on whichever
 * gauge was built, as `water_` is set by one form only and `scoreLabel_` by the other.
 */
#include "ui/GameCounter.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/text/Label.h"

namespace tavvy {
namespace {

constexpr const char* kClockTimer = "beginCounter";
/// By the number that is spoken.
constexpr const char* kCountdownSounds[] = {"Common:052", "Common:051", "Common:050", "Common:049"};
constexpr float kClockScale = 0.7f;
constexpr float kHeartInset = 50;
constexpr float kHeartLift = 10;
constexpr float kScoreScale = 0.3f;
constexpr float kFull = 100;

/// From the middle of the window's top edge.
constexpr Vec2 kLoneClockPlace{0, -50};
constexpr Vec2 kClockBesideGauge{-100, -30};
constexpr Vec2 kGaugePlace{150, -70};
/// From the window's bottom right corner, and from there.
constexpr Vec2 kScorePlace{-100, 200};
constexpr Vec2 kScoreBadgeOffset{0, -17};

enum ZOrder { kScoreZ = 10, kWaterZ = 10, kBurstZ = 10, kFrameZ = 20 };

std::string countdownFile(int number) { return format("game/01_common/%03d.png", number); }

}  // namespace

GameCounter* GameCounter::create(KXLayerJson* layout, PBase* scene) {
    return engine::create<GameCounter>(layout, scene);
}

bool GameCounter::init(KXLayerJson* layout, PBase* scene) {
    if (!KXSprite::init()) return false;
    layout_ = layout;
    scene_ = scene;
    countdownSprite_ = KXSprite::createOrEmpty(countdownFile(countdownNum_));
    countdownSprite_->setPosition(VisibleRect::center());
    countdownSprite_->setVisible(false);
    addChild(countdownSprite_);
    return true;
}

template <class Part>
Part* GameCounter::addHiddenPart(Part* part, Vec2 position, int z) {
    part->setPosition(position);
    part->setVisible(false);
    addChild(part, z);
    // Held as a plain pointer, so the part must stay a child until `startClock` has shown it.
    hiddenParts_.push_back(part);
    return part;
}

Label* GameCounter::addNumber(int value, Vec2 position, float scale, int z) {
    Label* label = Label::create();
    label->setBMFontFilePath("fonts/BB.fnt");
    label->setString(std::to_string(value));
    label->setScale(scale);
    return addHiddenPart(label, position, z);
}

void GameCounter::initWithNum() {
    timeLabel_ = addNumber(leftSeconds_, VisibleRect::top() + kLoneClockPlace, kClockScale);
    scoreLabel_ = addNumber(0, VisibleRect::rightBottom() + kScorePlace, kScoreScale, kScoreZ);
    addHiddenPart(KXSprite::createOrEmpty("game/03_minigame/p006/jiaobiao_b.png"),
                  scoreLabel_->getPosition() + kScoreBadgeOffset);
}

void GameCounter::initWithPic() {
    timeLabel_ = addNumber(leftSeconds_, VisibleRect::top() + kClockBesideGauge, kClockScale);
    const Vec2 gauge = VisibleRect::top() + kGaugePlace;
    KXSprite* frame = addHiddenPart(KXSprite::createOrEmpty("game/03_minigame/p004/frame.png"), gauge, kFrameZ);

    water_ = addHiddenPart(ProgressTimer::create(KXSprite::createOrEmpty("game/03_minigame/p004/framewater.png")),
                           gauge, kWaterZ);
    water_->setMidpoint({1, 0});
    water_->setBarChangeRate({1, 0});
    water_->setPercentage(kFull);
    water_->setRotation(kHalfTurn);

    const Size bar = water_->getContentSize();
    // The places come from the water's size but are used in the frame's space: a bar 300 wide puts
    // the hearts at 50, 150 and 250. As children of the frame they appear with it and needn't be
    // listed as hidden parts.
    const float heartX[kHeartCount] = {kHeartInset, bar.width / 2, bar.width - kHeartInset};
    for (int i = 0; i < kHeartCount; ++i) {
        hearts_[i] = KXSprite::createOrEmpty("game/03_minigame/p004/heart.png");
        hearts_[i]->setPosition(heartX[i], bar.height / 2 + kHeartLift);
        frame->addChild(hearts_[i]);
    }
}

void GameCounter::beginCount() {
    // Visibility doubles as the mark that counting has begun. The countdown only fades the sprite
    // and never hides it again, so later calls do nothing either.
    if (countdownSprite_->isVisible()) return;
    Common::sound.play(kCountdownSounds[countdownNum_]);
    countdownSprite_->setVisible(true);
    // The repeat count is read once, here, so the decrements in `countDown` don't shorten it.
    // Three rounds of 0.2 + 0.5 seconds start the game after about 2.1 seconds.
    countdownSprite_->runAction(
        repeat(sequence(delay(0.2f), parallel(scaleBy(0.5f, 0.1f), fadeOut(0.5f)), call([this] { countDown(); })),
               countdownNum_));
}

void GameCounter::countDown() {
    countdownSprite_->loadSpriteTexture(countdownFile(--countdownNum_));
    Common::sound.play(kCountdownSounds[countdownNum_]);
    // Returns before the opacity is restored, so 0 is heard but its picture stays faded out.
    if (countdownNum_ == 0) {
        startClock();
        return;
    }
    // Undoes the round's fade and shrink. `scaleBy` multiplies, so without the reset the second
    // number would shrink from 0.1 to 0.01.
    countdownSprite_->setOpacity(kOpaque);
    countdownSprite_->setScale(1);
}

void GameCounter::startClock() {
    // The parts are shown before the notification goes out, so its observers find them visible.
    // The exchange empties the list, and no pointer is kept past this point.
    for (Node* part : std::exchange(hiddenParts_, {})) part->setVisible(true);
    NotificationCenter::instance().postNotification(kStartGameNotification);
    schedule(
        kClockTimer, [this](float) { tickClock(); }, 1);
}

void GameCounter::tickClock() {
    // The 40th tick brings the clock to 0 and the 41st ends the game, so 0 stays on show for a
    // second.
    if (leftSeconds_ > 0) {
        --leftSeconds_;
        if (timeLabel_) timeLabel_->setString(std::to_string(leftSeconds_));
        return;
    }
    stopCount();
    removeChild(std::exchange(timeLabel_, nullptr));
    NotificationCenter::instance().postNotification(kOverGameNotification);
}

void GameCounter::stopCount() { unschedule(kClockTimer); }

void GameCounter::addMark(bool up) {
    if (water_) {
        loseHeart();
    } else if (scoreLabel_) {
        // Nothing holds the score at 0; it can go negative.
        score_ += up ? 1 : -1;
        scoreLabel_->setString(std::to_string(score_));
    }
}

void GameCounter::loseHeart() {
    if (heartsLeft_ == 0) return;
    // Hearts go from the last to the first. The first loss takes index 2 and leaves 2.
    KXSprite* heart = hearts_[--heartsLeft_];
    heart->loadSpriteTextureAddSuffix("_", "s");
    PUtils::playParticelFromNodeCenter("heart.plist", heart, kBurstZ);
    // `kFull` is a float and comes first, so 2 of 3 hearts give 66.7 percent, where the integers
    // alone would divide to 0. Losing the last heart empties the bar but doesn't end the game.
    water_->runAction(progressTo(0.3f, kFull * heartsLeft_ / kHeartCount));
}

}  // namespace tavvy
