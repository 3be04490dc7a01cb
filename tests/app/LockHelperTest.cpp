/*
 * Drives the star lock through simulated taps: a test cell asks LockHelper about each click, and
 * its action either runs at once or is handed over to be replayed after a purchase. The tests set
 * the star balance, tap the cell, answer the dialog through its buttons, then compare the balance,
 * the purchase record and the taps that got through. The balance has to be set before the tap that
 * opens the dialog.
 */
#include "app/LockHelper.h"

#include "app/AppTest.h"
#include "engine/io/Settings.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

constexpr const char* kFiveStarHair = "P001_hair_004";
constexpr Vec2 kCellPlace{200, 200};

class LockHelperTest : public AppTest {
protected:
    LockHelperTest() {
        writeSquare("game/01_common/starSmall.png");
        const std::string buttons = square("yes", {760, 300}) + "," + square("no", {600, 300});
        writeLayout("game/json/usestar.json", square("bg", {682, 384}) + "," + buttons);
        writeLayout("game/json/nostar.json", square("cancel", {900, 600}) + "," + buttons);
    }

    /// A cell that counts the taps that get through the gate.
    KXSprite* addCell(const std::string& key) {
        KXSprite* cell = add(KXSprite::create("square.png"));
        cell->setPosition(kCellPlace);
        const auto act = [this](Node*, KXTouchEvent* event) { acts.push_back(event->touch->getLocation()); };
        // A true result runs act here; otherwise LockHelper holds act and calls it itself once the
        // item is bought, so one tap is recorded once.
        cell->setOnClick([=](Node* node, KXTouchEvent* event) {
            if (LockHelper::getInstance()->onLockItemClick(node, event, key, true, act)) act(node, event);
        });
        LockHelper::initLockOnScrollLayer(cell, key);
        return cell;
    }

    void tapCell() {
        tap(kCellPlace);
        wait(1);
    }

    // Needs an open TipDialog, as the result of onStage is used without a check.
    static Node* inDialog(const char* name) { return onStage<TipDialog>()->getLayerJson()->getSubNode(name); }

    void answer(const char* button) {
        tapOn(inDialog(button));
        wait(1.5f);
    }

    static void setBalance(int stars) { Settings::instance().setInt("star", stars); }

    std::vector<Vec2> acts;
};

TEST_F(LockHelperTest, BuyingSpendsTheStarsReplaysTheTapAndLastsForGood) {
    setBalance(5);
    KXSprite* cell = addCell(kFiveStarHair);
    tapCell();
    // The layout puts "bg" at (682, 384), so finding it at (450, 300) shows that the dialog was
    // placed beside the tapped cell.
    EXPECT_TRUE(isNear(inDialog("bg")->getWorldPosition(), kCellPlace + Vec2(250, 100), 1));
    answer("no");
    EXPECT_EQ(Star::getTotalStar(), 5);
    EXPECT_TRUE(acts.empty());

    tapCell();
    answer("yes");
    EXPECT_EQ(Star::getTotalStar(), 0);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_TRUE(isNear(acts.front(), kCellPlace, 1));
    EXPECT_FALSE(cell->getChildByTag(LockHelper::kPriceBadgeTag)->isVisible());

    // A new cell for a bought key gets no price badge, hence no children.
    EXPECT_EQ(addCell(kFiveStarHair)->getChildrenCount(), 0);
    tapCell();
    EXPECT_EQ(acts.size(), 2u);
}

TEST_F(LockHelperTest, ACellThatLeftWhileTheDialogWasOpenIsBoughtButNotReplayed) {
    setBalance(6);
    const WeakPtr<KXSprite> cell = addCell(kFiveStarHair);
    tapCell();
    cell->removeFromParent();
    step();
    answer("yes");
    EXPECT_TRUE(LockHelper::isItemPurchased(kFiveStarHair));
    EXPECT_EQ(Star::getTotalStar(), 1);
    EXPECT_TRUE(acts.empty());
    // The waiting dialog must not keep the removed cell alive.
    EXPECT_EQ(cell, nullptr);
}

TEST_F(LockHelperTest, WithTooFewStarsOnlyTheDressUpRoomOffersAGame) {
    setBalance(4);
    addCell(kFiveStarHair);
    tapCell();
    const int started = GameManager::getInstance()->gamesStarted;
    LockHelper::getInstance()->showStarTipDialog(false);
    wait(1);
    // Two dialogs are open now, so the newer one is taken as the stage's last child rather than
    // through onStage.
    auto* closeOnly = static_cast<TipDialog*>(stage()->getChildren().back().get());
    EXPECT_FALSE(closeOnly->getLayerJson()->getSubNode("yes")->isVisible());
    tap({900, 600});
    wait(1.5f);

    tapOn(inDialog("yes"));
    EXPECT_EQ(GameManager::getInstance()->gamesStarted, started + 1);
    EXPECT_EQ(Star::getTotalStar(), 4);
    EXPECT_FALSE(LockHelper::isItemPurchased(kFiveStarHair));
}

}  // namespace
}  // namespace tavvy::test
