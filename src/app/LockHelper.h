#pragma once

#include <string>

#include "framework/node/KXBase.h"

namespace tavvy {

class TipDialog;

enum class LockStatus { Available = 1, Priced = 2 };

/// Puts a price on the catalogue items that cost stars, and sells them. What is bought stays bought.
///
/// A cell's user string is its mark, "available" or "price". A key without a catalogue row counts as free.
class LockHelper : public Ref {
public:
    static constexpr int kPriceBadgeTag = 10400;
    static constexpr int kPriceLabelTag = 10410;
    static constexpr const char* kAvailableMark = "available";
    static constexpr const char* kPriceMark = "price";

    static LockHelper* getInstance();

    static LockStatus getItemLockStatusFromScrollItem(const std::string& itemKey);
    static bool isItemPurchased(const std::string& itemKey);
    static void saveItemPurchased(const std::string& itemKey);
    /// False, and nothing changes, when the balance is too small.
    static bool purchaseItemByStar(const std::string& itemKey);

    /// Marks the cell, and puts the price on it if there is one to pay.
    static void initLockOnScrollLayer(KXBase* cell, const std::string& itemKey);
    /// Takes the mark and the price off the cell.
    static void clearLockStatus(KXBase* cell);
    /// The zero point means the usual place, in the cell's bottom right corner.
    static void addPriceSpriteAndLabel(KXBase* cell, int price, float badgeScale, Vec2 labelPosition,
                                       const std::string& badgeFile, Vec2 badgePosition);

    /// The gate before a cell's click or drag: true lets the cell act now. A priced cell opens a dialog instead, and
    /// with `replay` its `action` runs once it has been bought.
    bool onLockItemClick(Node* cell, KXTouchEvent* event, const std::string& itemKey, bool replay,
                         KXBase::TouchCallback action);
    void showUseStarDialog(Node* cell, KXTouchEvent* event, const std::string& itemKey, bool replay,
                           KXBase::TouchCallback action);
    /// Says that there are too few stars. In the dress-up room it also offers a game in which to earn some.
    void showStarTipDialog(bool inDressUpRoom);
    /// Moves the dialog's box beside the cell, toward the middle of the window.
    static void updateMenuPositionInUseStarDialog(Node* cell, TipDialog* dialog);

    void onUseStarDialogOKClick(TipDialog* dialog);
    void onUseStarDialogCancelClick(TipDialog* dialog);
    void onStarTipDialogOkClick(TipDialog* dialog);

private:
    LockHelper() = default;
};

}  // namespace tavvy
