/*
 * Prices the catalogue items that cost stars and runs their sale from the tap to the replay.
 * Marking a cell looks up its price and its bought flag once; a later tap reads only the cell's
 * mark to decide whether the cell may act. A priced cell opens one of two dialogs, depending on
 * the star balance. The use-star dialog carries the details of the tap as its user object, which
 * the OK and cancel handlers take off again, so nothing about a pending sale is kept in the
 * singleton.
 */
#include "app/LockHelper.h"

#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "config/ScrollItemTemplate.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/text/Label.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSpriteImageView.h"
#include "framework/platform/KXUtils.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/stars/Star.h"

namespace tavvy {
namespace {

// The item key is appended to this to name the stored flag: "P0012" is kept as "star_P0012". With
// another prefix, earlier purchases would no longer be found.
constexpr const char* kBoughtKey = "star_";

// Below the label, so that the number is drawn over the star.
constexpr int kBadgeZ = 200;
constexpr int kLabelZ = 210;
constexpr float kCellBadgeScale = 0.8f;
constexpr float kLabelScale = 0.3f;
/// From the cell's bottom right corner.
constexpr Vec2 kBadgePlace{-35, 30};
constexpr Vec2 kLabelPlace{-50, 32};

constexpr int kClickGapMilliseconds = 550;

constexpr Vec2 kDialogLayoutCentre{682, 384};
/// From the cell to the dialog's box.
constexpr Vec2 kBoxDistance{250, 100};

constexpr GameNumber kEarningGames[] = {GameNumber::FanMaking,   GameNumber::KiteSelect, GameNumber::CandySelect,
                                        GameNumber::FishingDeco, GameNumber::LollyClean, GameNumber::DonutDough};

/// What the use-star dialog remembers of the tap that opened it.
struct PendingPurchase : Ref {
    /// Retained, because its picker may be rebuilt behind the dialog.
    RefPtr<Node> cell;
    std::string itemKey;
    /// Empty unless the tap is to be replayed.
    KXBase::TouchCallback action;
    // A copy, because the dialog outlasts the tap. Its touch pointer refers to the member below,
    // which keeps that touch alive.
    std::optional<KXTouchEvent> event;
    RefPtr<Touch> touch;
};

int priceOf(const std::string& itemKey) {
    const ScrollItemTemplate* row = ScrollItemTemplate::find(itemKey);
    return row ? row->StarPrice : 0;
}

bool isDressUpItem(const std::string& itemKey) { return itemKey.starts_with("P001"); }

// The zero point selects the usual place, counted from the cell's bottom right corner: in a cell
// 200 wide, the badge's {-35, 30} becomes (165, 30). An overlay that couldn't be created is
// skipped.
void addOverlay(Node* cell, Node* overlay, float scale, Vec2 position, Vec2 usualPlace, int z, int tag) {
    if (!overlay) return;
    overlay->setScale(scale);
    overlay->setPosition(position == Vec2() ? Vec2(cell->getContentSize().width, 0) + usualPlace : position);
    cell->addChild(overlay, z, tag);
}

void setSubNodeVisible(KXLayerJson* layout, const char* name, bool visible) {
    if (Node* node = layout->getSubNode(name)) node->setVisible(visible);
}

// Leaves a single button: "no" moves to where "cancel" stands and takes over its picture. It
// doesn't matter that "cancel" is hidden by then, since only its position and file name are read.
void offerOnlyToClose(KXLayerJson* layout) {
    setSubNodeVisible(layout, "yes", false);
    setSubNodeVisible(layout, "words", false);
    setSubNodeVisible(layout, "wordp001", true);

    KXSprite* no = layout->getSubSprite("no");
    const KXSprite* cancel = layout->getSubSprite("cancel");
    if (!no || !cancel) return;
    no->setPosition(cancel->getPosition());
    if (auto* view = dynamic_cast<KXSpriteImageView*>(no)) view->keepContentSize(false);
    no->setNormalFileName(cancel->getSpriteFileName());
    no->loadSpriteTexture(cancel->getSpriteFileName());
}

// The reference is taken before the dialog lets go, or the purchase could be freed in between. A
// second call for the same dialog returns null, so a purchase is handled once at most.
RefPtr<PendingPurchase> takePurchase(TipDialog* dialog) {
    RefPtr purchase = dynamic_cast<PendingPurchase*>(dialog->getUserObject());
    dialog->setUserObject(nullptr);
    return purchase;
}

}  // namespace

LockHelper* LockHelper::getInstance() {
    // Made on the first call and never deleted, so the dialog callbacks bound to it stay valid.
    static auto* instance = new LockHelper;
    return instance;
}

LockStatus LockHelper::getItemLockStatusFromScrollItem(const std::string& itemKey) {
    return priceOf(itemKey) > 0 && !isItemPurchased(itemKey) ? LockStatus::Priced : LockStatus::Available;
}

bool LockHelper::isItemPurchased(const std::string& itemKey) {
    return Settings::instance().getBool(kBoughtKey + itemKey);
}

void LockHelper::saveItemPurchased(const std::string& itemKey) {
    Settings::instance().setBool(kBoughtKey + itemKey, true);
    Settings::instance().flush();
}

// The balance may equal the price: 5 stars buy an item for 5, 4 don't. A free item succeeds
// without anything being stored. The item must not be bought yet, since each successful call takes
// the stars again.
bool LockHelper::purchaseItemByStar(const std::string& itemKey) {
    const int price = priceOf(itemKey);
    if (price <= 0) return true;
    if (Star::getTotalStar() < price) return false;
    // Lives until the function returns, and so spans both the payment and the bought flag.
    const Settings::Transaction together;
    Star::subStar(price);
    saveItemPurchased(itemKey);
    return true;
}

void LockHelper::initLockOnScrollLayer(KXBase* cell, const std::string& itemKey) {
    if (!cell) return;
    // Lets a cell be set up again for another item without a second badge and label piling up on
    // it.
    clearLockStatus(cell);
    if (getItemLockStatusFromScrollItem(itemKey) == LockStatus::Available) return cell->setUserString(kAvailableMark);
    cell->setUserString(kPriceMark);
    addPriceSpriteAndLabel(cell, priceOf(itemKey), kCellBadgeScale, {}, "game/01_common/starSmall.png", {});
}

void LockHelper::clearLockStatus(KXBase* cell) {
    cell->setUserString("");
    for (const int tag : {kPriceBadgeTag, kPriceLabelTag}) {
        if (Node* overlay = cell->nodeInstance()->getChildByTag(tag)) overlay->removeFromParent();
    }
}

void LockHelper::addPriceSpriteAndLabel(KXBase* cell, int price, float badgeScale, Vec2 labelPosition,
                                        const std::string& badgeFile, Vec2 badgePosition) {
    Node* node = cell->nodeInstance();
    Label* label = Label::createWithBMFont("fonts/numbers.fnt", std::to_string(price), TextHAlignment::Center);
    addOverlay(node, label, kLabelScale, labelPosition, kLabelPlace, kLabelZ, kPriceLabelTag);
    addOverlay(node, KXSprite::create(badgeFile), badgeScale, badgePosition, kBadgePlace, kBadgeZ, kPriceBadgeTag);
}

// Returns false for a priced cell even if the purchase follows, because the action then comes from
// onUseStarDialogOKClick. The mark must have been set by initLockOnScrollLayer.
bool LockHelper::onLockItemClick(Node* cell, KXTouchEvent* event, const std::string& itemKey, bool replay,
                                 KXBase::TouchCallback action) {
    const std::string mark = KXBase::convertToKXBase(cell)->getUserString();
    if (mark == kAvailableMark) return true;
    // One name serves all cells, so the gap isn't counted per cell. A tap refused here is
    // swallowed: the cell doesn't act and no dialog opens.
    if (!KXUtils::canClick("LOCK_ITEM", kClickGapMilliseconds)) return false;
    logDebug("KXUtils", "%s: %s", __func__, mark.c_str());
    // Any other mark, such as the empty one left by clearLockStatus, lets the cell act.
    if (mark != kPriceMark) return true;

    if (priceOf(itemKey) > Star::getTotalStar()) {
        showStarTipDialog(isDressUpItem(itemKey));
    } else {
        showUseStarDialog(cell, event, itemKey, replay, std::move(action));
    }
    return false;
}

void LockHelper::showUseStarDialog(Node* cell, KXTouchEvent* event, const std::string& itemKey, bool replay,
                                   KXBase::TouchCallback action) {
    TipDialog* dialog = TipDialog::create("game/json/usestar.json");
    if (!dialog) return;

    const auto purchase = makeRef<PendingPurchase>();
    purchase->cell = cell;
    purchase->itemKey = itemKey;
    // Without replay the action stays empty, and OK only buys the item.
    if (replay) purchase->action = std::move(action);
    if (event) {
        // A touch of its own, at the place of the tap, or at the cell if the event has no touch.
        purchase->touch = makeRef<Touch>(0, event->touch ? event->touch->getLocation() : cell->getWorldPosition());
        purchase->event = *event;
        purchase->event->touch = purchase->touch;
        // Nothing here keeps the owner alive until the dialog is answered, so the copy doesn't
        // carry it.
        purchase->event->owner = nullptr;
    }

    dialog->setUserObject(purchase);
    dialog->setOnOkCallBack(std::bind_front(&LockHelper::onUseStarDialogOKClick, this));
    dialog->setOnCloseCallBack(std::bind_front(&LockHelper::onUseStarDialogCancelClick, this));
    updateMenuPositionInUseStarDialog(cell, dialog);
    dialog->popUp();
}

void LockHelper::updateMenuPositionInUseStarDialog(Node* cell, TipDialog* dialog) {
    KXLayerJson* layout = dialog->getLayerJson();
    const Node* box = layout->getSubNode("bg");
    if (!box) return;
    const Vec2 fromCentre = cell->getWorldPosition() - VisibleRect::center();
    const Vec2 inward{fromCentre.x < 0 ? kBoxDistance.x : -kBoxDistance.x,
                      fromCentre.y < 0 ? kBoxDistance.y : -kBoxDistance.y};
    // Example: a cell 200 left of and 100 below the centre gives fromCentre (-200, -100) and
    // inward (250, 100), so the box goes to (732, 384) in the layout. The buttons get the same
    // shift and keep their places on the box.
    const Vec2 shift = kDialogLayoutCentre + fromCentre + inward - box->getPosition();
    for (const char* name : {"bg", "no", "yes"}) {
        if (Node* node = layout->getSubNode(name)) node->setPosition(node->getPosition() + shift);
    }
}

void LockHelper::onUseStarDialogOKClick(TipDialog* dialog) {
    const RefPtr<PendingPurchase> purchase = takePurchase(dialog);
    if (!purchase) return;
    // The balance is checked again here, as the purchase itself decides. On failure the cell keeps
    // its price.
    if (!purchaseItemByStar(purchase->itemKey)) return showStarTipDialog(isDressUpItem(purchase->itemKey));

    Node* cell = purchase->cell;
    KXBase::convertToKXBase(cell)->setUserString(kAvailableMark);
    for (const int tag : {kPriceBadgeTag, kPriceLabelTag}) {
        if (Node* overlay = cell->getChildByTag(tag)) overlay->setVisible(false);
    }
    // The cell may have left the stage behind the dialog. The item is bought all the same, but the
    // tap isn't replayed.
    if (purchase->action && cell->isRunning()) purchase->action(cell, purchase->event ? &*purchase->event : nullptr);
}

// Dropping the returned reference releases the cell and the action; no stars are taken.
void LockHelper::onUseStarDialogCancelClick(TipDialog* dialog) { takePurchase(dialog); }

void LockHelper::showStarTipDialog(bool inDressUpRoom) {
    TipDialog* dialog = TipDialog::create("game/json/nostar.json");
    if (!dialog) return;
    setSubNodeVisible(dialog->getLayerJson(), "cancel", false);
    if (!inDressUpRoom) offerOnlyToClose(dialog->getLayerJson());
    dialog->setOnOkCallBack(std::bind_front(&LockHelper::onStarTipDialogOkClick, this));
    dialog->popUp();
}

void LockHelper::onStarTipDialogOkClick(TipDialog*) {
    ++GameManager::getInstance()->gamesStarted;
    const GameNumber game = PUtils::randomOf(kEarningGames);
    KXUtils::umengEvent1("playGame", gameGroupWord(gameGroupOf(game)));
    Loading::gotoScene(game);
}

}  // namespace tavvy
