#pragma once

#include "config/DiySaveType.h"
#include "ui/picker/ScrollItem.h"

// The cells that a scene puts in place of plain ones, with `ScrollLayer::replaceCell`.
namespace tavvy {

class AnimalLayer;

/// A cell that can celebrate its new item with sparkles, the first time it is in view.
class ScrollUnveilingItem : public ScrollItem {
public:
    /// Starts watching for that moment, if there is something to unveil.
    void startPlayClothAniTimer();

protected:
    virtual bool hasSomethingToUnveil() const = 0;
    virtual void unveil() = 0;
    void sparkle(const std::string& particleFile);

private:
    void refreshItemIcon();
};

/// The cell of a guest, who can't be dragged out again while in the scene. It can also stand for a saved creation.
class ScrollDiyItem : public ScrollUnveilingItem {
public:
    /// Marks the icon while the guest is in the scene.
    void setModelIntoMoveScene(bool inScene);
    void showDiyPopDialog();
    /// Hook; the dialog closes by itself.
    virtual void onClickShowDiyPopOkButton(TipDialog* dialog) {}

    bool getModelIsMoveScene() const { return modelInScene_; }
    void setModelIsMoveScene(bool inScene) { modelInScene_ = inScene; }
    /// Whether the saved creation is still to be made.
    bool getNeedPlayGame() const { return needPlayGame_; }
    void setNeedPlayGame(bool need) { needPlayGame_ = need; }
    DiySaveType getFileSaveType() const { return saveType_; }
    void setFileSaveType(DiySaveType type) { saveType_ = type; }
    bool getNeedPlayParticle() const { return needPlayParticle_; }
    void setNeedPlayParticle(bool need) { needPlayParticle_ = need; }

protected:
    bool checkItemUsedAbleBeforeCheckLocked(Node* node, KXTouchEvent* event) override;
    bool checkItemMovingAbleWhenMoving(Node*, KXTouchEvent*) override { return !modelInScene_; }
    bool hasSomethingToUnveil() const override { return needPlayParticle_ && saveType_ != DiySaveType::Other; }
    void unveil() override;

private:
    DiySaveType saveType_ = DiySaveType::Other;
    bool needPlayGame_ = true;
    bool modelInScene_ = false;
    bool needPlayParticle_ = false;
};

/// A clothes cell of the dress-up room. One that holds a daily gift stays wrapped until the gift has been received.
class ScrollDressUpItem : public ScrollUnveilingItem {
public:
    static constexpr int kNoDay = -1;
    /// The cell is wrapped while this is its `ItemIconFile`.
    static constexpr const char* kGiftIconFile = "game/03_minigame/p001/ui/icon/dailybonus.png";

    /// Whether the gift has been received but not yet unwrapped.
    bool getNeedPlayGetGiftAni() const { return needPlayGetGiftAni_; }
    void setNeedPlayGetGiftAni(bool need) { needPlayGetGiftAni_ = need; }
    /// The gift's day, from 1.
    int getWhichDays() const { return day_; }
    void setWhichDays(int day) { day_ = day; }

    bool doEventScrollItemCheckUsedAble(Node* cell, KXTouchEvent* event) override;

protected:
    bool hasSomethingToUnveil() const override { return needPlayGetGiftAni_ && day_ != kNoDay; }
    void unveil() override;

private:
    void explainGift() const;
    void showRealIcon();

    int day_ = kNoDay;
    bool needPlayGetGiftAni_ = false;
};

/// A cell with a badge that counts what is left. Each click and each good drop takes one.
class ScrollNumItem : public ScrollItem {
public:
    /// Call once.
    void initItemNumberLabel(int count);
    void reduceItemNumber();
    void showDiyPopDialog();
    /// Hook; the dialog closes by itself.
    virtual void onClickShowDiyPopOkButton(TipDialog* dialog) {}

    int getItemNum() const { return count_; }
    void setItemNum(int count) { count_ = count; }
    /// Whether a count of 0 refuses the cell.
    bool getNeedCheckNum() const { return needCheckNum_; }
    void setNeedCheckNum(bool need) { needCheckNum_ = need; }

    void doEventScrollItemClick(Node* cell, KXTouchEvent* event) override;
    void doEventScrollItemCollisonEnded(Node* cell, KXTouchEvent* event) override;

protected:
    void initLockedScrollItem() override {}
    bool checkItemUsedAbleBeforeCheckLocked(Node* node, KXTouchEvent* event) override;

private:
    void initeNumberSprite();
    void refreshNumItemNumber();
    void greyOut(Label& label);

    int count_ = 0;
    bool needCheckNum_ = true;
};

/// The cell of a pet: highlighted while the pet is in the room, grey until the animal has been found.
class ScrollPetItem : public ScrollCancelItem {
public:
    void initPetUsedAble(int animalNumber);
    void resetItemUsedAble();
    /// Offers the animal hunt.
    void showDialog(const std::string& layoutFile);
    void setClickCancelItemEndedCallBack(Callback callback) { onCancelEnded_ = std::move(callback); }

    int getPetNo() const { return petNo_; }
    void setPetNo(int animalNumber) { petNo_ = animalNumber; }
    bool getPetUsedAble() const { return petUsable_; }
    void setPetUsedAble(bool usable) { petUsable_ = usable; }

    bool doEventScrollItemCheckUsedAble(Node* cell, KXTouchEvent* event) override;
    void doEventScrollItemClick(Node* cell, KXTouchEvent* event) override;
    void doEventClickCancelItem(Node* cell, KXTouchEvent* event) override;

    /// The pet in the room; the room keeps it up to date.
    WeakPtr<AnimalLayer> petLayer;

protected:
    bool checkItemMovingAbleWhenMoving(Node*, KXTouchEvent*) override { return !getItemIsSelected(); }

private:
    static void onClickButton(TipDialog* dialog);
    void doEventClickCancelItemEndedCallBack(Node* cell, KXTouchEvent* event) { run(onCancelEnded_, cell, event); }

    int petNo_ = 1;
    bool petUsable_ = false;
    Callback onCancelEnded_;
};

}  // namespace tavvy
