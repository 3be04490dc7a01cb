/*
 * Runs the picker cells that celebrate, explain or count, and the pet's cell. A celebrating cell
 * starts a repeating watch; once the panel is shown and the cell is in view, the watch stops
 * itself and calls the subclass's unveil. A cell refuses use by returning false from its check,
 * after opening a tip or, while a received gift waits to be unwrapped, silently. The buttons of
 * the tips about making more lead back to the cell through a weak pointer.
 */
#include "ui/picker/SpecialCells.h"

#include <algorithm>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

constexpr const char* kMakeMoreLayout = "game/json/diypop.json";

constexpr const char* kUnlockParticles = "particles/unlock.plist";
constexpr const char* kUnlockEndParticles = "particles/unlockend.plist";
constexpr const char* kUnlockSound = "Common:019";
constexpr const char* kUnwrapSound = "Common:022";
constexpr int kWatchTag = 5569;
constexpr float kWatchSeconds = 0.2f;
constexpr float kSparkleSeconds = 1.5f;
/// The other gifts share the words that the tip's layout comes with.
constexpr int kDaysWithOwnWords[] = {2, 4, 6, 7};

constexpr int kBadgeZ = 200;
constexpr int kCountZ = 210;
constexpr int kCountTag = 5533;
constexpr float kBadgeScale = 0.8f;
constexpr float kCountScale = 0.3f;
/// From the cell's bottom right corner.
constexpr Vec2 kBadgePlace{-35, 30};
constexpr Vec2 kCountPlace{-36, 34};
constexpr Vec2 kZeroPlace{-36, 23};
constexpr Vec2 kGreyDigitLift{0, 7};
constexpr int kPetClickGapMs = 500;

/// The dialog may outlive the cell.
template <class Cell>
TipDialog::Callback okHookOf(Cell* cell) {
    return [weak = WeakPtr(cell)](TipDialog* dialog) {
        if (weak) weak->onClickShowDiyPopOkButton(dialog);
    };
}

}  // namespace

// Set the flags that hasSomethingToUnveil reads before calling this: they are looked at once,
// here, while the view is looked at every 0.2 seconds.
void ScrollUnveilingItem::startPlayClothAniTimer() {
    if (!hasSomethingToUnveil()) return;
    runAction(repeatForever(sequence(delay(kWatchSeconds), call([this] { refreshItemIcon(); }))), kWatchTag);
}

void ScrollUnveilingItem::refreshItemIcon() {
    const KXScrollLayer* box = getScrollBox();
    if (!box || !box->isEnabled() || !getPScrollLayer() || !getPScrollLayer()->getScrollIsShowed()) return;
    // The cell's position is brought from the list's space into that of the list's parent. That
    // one point decides, so a cell whose position is still outside the window doesn't count, even
    // if part of it shows.
    if (!box->getScrollRect().containsPoint(box->getNodeToParentTransform().transformPoint(getPosition()))) return;
    // Stopped before unveiling, or the next look, 0.2 seconds later, would start the celebration
    // again while it runs.
    stopActionByTag(kWatchTag);
    unveil();
}

void ScrollUnveilingItem::sparkle(const std::string& particleFile) {
    ParticleSystem* sparkles = ParticleSystem::create(particleFile);
    if (!sparkles) return;
    // The particles become a sibling of the cell, hence the cell's own position and a z just above
    // it.
    sparkles->setPosition(getPosition());
    getParent()->addChild(sparkles, getLocalZOrder() + 1);
}

void ScrollDiyItem::setModelIntoMoveScene(bool inScene) {
    modelInScene_ = inScene;
    if (inScene) {
        getItemIconSprite()->loadSpriteTextureAddSuffix("_", "s");
    } else {
        getItemIconSprite()->loadSpriteTextureRemoveSuffix("_");
    }
}

void ScrollDiyItem::showDiyPopDialog() { showTip(kMakeMoreLayout, okHookOf(this)); }

bool ScrollDiyItem::checkItemUsedAbleBeforeCheckLocked(Node*, KXTouchEvent*) {
    if (!needPlayGame_ || saveType_ == DiySaveType::Other) return true;
    showDiyPopDialog();
    return false;
}

void ScrollDiyItem::unveil() {
    // Cleared before the animation starts, so leaving the scene halfway doesn't bring the sparkles
    // back. Entries count one lower than cells: cell 3 clears entry 2.
    GameManager::getInstance()->setDiyFileIsNeedPlayParticleWithIndex(saveType_, getItemIndex() - 1, false);
    const auto begin = [this] {
        Common::sound.play(kUnlockSound);
        sparkle(kUnlockParticles);
    };
    const auto finish = [this] {
        sparkle(kUnlockEndParticles);
        playItemBounceEffect(getItemIconSprite());
    };
    runAction(sequence(delay(1.5f), call(begin), delay(kSparkleSeconds), call(finish)));
}

bool ScrollDressUpItem::doEventScrollItemCheckUsedAble(Node*, KXTouchEvent*) {
    // This comes first because a received gift may still have the wrapped icon, which would bring
    // up the tip below.
    if (needPlayGetGiftAni_) return false;
    if (getItemIconFile() != kGiftIconFile) return true;
    explainGift();
    return false;
}

void ScrollDressUpItem::explainGift() const {
    TipDialog* dialog = showTip("game/json/dailytips.json");
    KXSprite* words = dialog ? dialog->getLayerJson()->getSubSprite("word") : nullptr;
    // Day 4 loads daily004.png; day 1 isn't in the list and keeps the layout's words.
    const bool hasOwnWords = std::ranges::count(kDaysWithOwnWords, day_) > 0;
    if (words && hasOwnWords) words->initWithFile(format("game/01_common/dailybonus/daily%03d.png", day_));
}

void ScrollDressUpItem::unveil() {
    const auto begin = [this] {
        Common::sound.play(kUnwrapSound);
        sparkle(kUnlockParticles);
        // Recorded when the unwrapping starts, half a second in. A cell that is removed before
        // then leaves the gift still to be unwrapped.
        GameManager::getInstance()->setHavedPlayGetGiftAni(day_);
    };
    const auto finish = [this] {
        Common::sound.play(kUnlockSound);
        sparkle(kUnlockEndParticles);
        playItemBounceEffect(getItemIconSprite(), call([this] { showRealIcon(); }));
    };
    runAction(sequence(delay(0.5f), call(begin), delay(kSparkleSeconds), call(finish)));
}

void ScrollDressUpItem::showRealIcon() {
    // Replacing kGiftIconFile also ends the wrapped state that doEventScrollItemCheckUsedAble
    // looks for; with the flag cleared too, the cell passes that check.
    setItemIconFile(ScrollItemTemplate::find(getScrollItemKey())->ItemIconFile);
    restoreItemIcon();
    needPlayGetGiftAni_ = false;
}

void ScrollNumItem::initItemNumberLabel(int count) {
    count_ = count;
    refreshNumItemNumber();
    initeNumberSprite();
}

void ScrollNumItem::reduceItemNumber() {
    // An empty cell can still be clicked when needCheckNum_ is off, and its count then stays at 0.
    if (count_ <= 0) return;
    --count_;
    refreshNumItemNumber();
}

void ScrollNumItem::initeNumberSprite() {
    KXSprite* badge = KXSprite::createOrEmpty("game/03_minigame/p006/jiaobiao.png");
    badge->setScale(kBadgeScale);
    badge->setPosition(Vec2{getContentSize().width, 0} + kBadgePlace);
    addChild(badge, kBadgeZ);
}

void ScrollNumItem::refreshNumItemNumber() {
    removeChildByTag(kCountTag);
    Label* label = Label::createWithBMFont("fonts/numbers.fnt", std::to_string(count_), TextHAlignment::Center);
    if (!label) return;
    label->setAnchorPoint(kAnchorMiddle);
    label->setPosition(Vec2{getContentSize().width, 0} + (count_ == 0 ? kZeroPlace : kCountPlace));
    label->setScale(kCountScale);
    addChild(label, kCountZ, kCountTag);
    if (count_ <= 0) greyOut(*label);
}

// A label can't turn grey, so a sprite of its digit stands in for it.
void ScrollNumItem::greyOut(Label& label) {
    if (const Sprite* letter = label.getLetter(0)) {
        KXSprite* digit = KXSprite::createWithTexture(letter->getTexture());
        digit->setTextureRect(letter->getTextureRect());
        // The lift makes up for the lower place of a zero: the label sits at y 23, so the digit
        // ends at y 30.
        digit->setPosition(label.getPosition() + kGreyDigitLift);
        digit->setScale(label.getScale());
        addChild(digit, kCountZ);
        label.setVisible(false);
    }
    setGrayEnabled(true, true);
}

void ScrollNumItem::showDiyPopDialog() {
    Common::sound.play(kPopupSound);
    showTip(kMakeMoreLayout, okHookOf(this));
}

void ScrollNumItem::doEventScrollItemClick(Node* cell, KXTouchEvent* event) {
    // The base class goes first and still sees the old count. With one left it handles the click
    // at 1; then the count drops to 0 and the cell turns grey.
    ScrollItem::doEventScrollItemClick(cell, event);
    reduceItemNumber();
}

void ScrollNumItem::doEventScrollItemCollisonEnded(Node* cell, KXTouchEvent* event) {
    ScrollItem::doEventScrollItemCollisonEnded(cell, event);
    reduceItemNumber();
}

bool ScrollNumItem::checkItemUsedAbleBeforeCheckLocked(Node*, KXTouchEvent*) {
    if (!needCheckNum_ || count_ > 0) return true;
    showDiyPopDialog();
    return false;
}

void ScrollPetItem::initPetUsedAble(int animalNumber) {
    petNo_ = animalNumber;
    // A snapshot for the icon's colour. The use check asks GameManager afresh, so a pet found
    // since then passes even while its icon is still grey.
    petUsable_ = GameManager::getInstance()->isAnimalHavedFinded(animalNumber);
    resetItemUsedAble();
}

void ScrollPetItem::resetItemUsedAble() { getItemIconSprite()->setGrayEnabled(!petUsable_, true); }

void ScrollPetItem::showDialog(const std::string& layoutFile) { showTip(layoutFile, onClickButton); }

void ScrollPetItem::onClickButton(TipDialog*) {
    ++GameManager::getInstance()->gamesStarted;
    KXUtils::umengEvent1("playGame", gameGroupWord(gameGroupOf(GameNumber::AnimalHunt)));
    Loading::gotoScene(GameNumber::AnimalHunt);
}

bool ScrollPetItem::doEventScrollItemCheckUsedAble(Node* cell, KXTouchEvent* event) {
    if (GameManager::getInstance()->isAnimalHavedFinded(petNo_)) {
        return ScrollCancelItem::doEventScrollItemCheckUsedAble(cell, event);
    }
    showDialog("game/json/pettips.json");
    return false;
}

void ScrollPetItem::doEventScrollItemClick(Node* cell, KXTouchEvent* event) {
    if (!KXUtils::canClick("clickpetitem", kPetClickGapMs)) return;
    // A selected cell skips the use check, so a tip can't get in the way of cancelling it.
    if (getItemIsSelected() || _doEventCheckUsedAbleWhenClickAndDrag()) {
        ScrollCancelItem::doEventScrollItemClick(cell, event);
    }
}

void ScrollPetItem::doEventClickCancelItem(Node* cell, KXTouchEvent* event) {
    // The key differs from the click's, so the two gaps are kept apart.
    if (!KXUtils::canClick("clickpetcancel", kPetClickGapMs)) return;
    ScrollCancelItem::doEventClickCancelItem(cell, event);
    doEventClickCancelItemEndedCallBack(cell, event);
}

}  // namespace tavvy
