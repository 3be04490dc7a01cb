#pragma once

#include <string>

#include "config/ScrollItemTemplate.h"
#include "framework/node/KXLayer.h"
#include "framework/node/KXSprite.h"
#include "ui/picker/ScrollBase.h"

namespace tavvy {

class KXScrollLayer;
class ScrollLayer;
class TipDialog;

/// One cell of a picker: a frame and the icon of a catalogue row, to be clicked or dragged out into the scene.
/// It is always a child of its panel's scroll box.
class ScrollItem : public KXLayer, public ScrollBase {
public:
    /// Shows row `index` + 1 of the catalogue list `keyPrefix`. False when there is no such row.
    virtual bool init(ScrollLayer* panel, const std::string& keyPrefix, int index, ScrollDragDir dragDir,
                      bool clickAble);

    /// The object that follows the finger. Only for the callbacks of a drag; null at other times.
    Node* getDragObject() const;
    /// A new object of the cell's type: the one that is dragged, when the scene makes none. Null if it can't be loaded.
    virtual Node* getItem(KXSprite* icon);
    /// The icon under the finger.
    Node* getMovingSprite() const { return movingSprite_; }
    KXSprite* getItemIconSprite() const { return icon_; }

    void setItemSelect(bool selected);
    void changeItemIcon(const std::string& file) { icon_->initWithFile(file); }
    void restoreItemIcon() { changeItemIcon(iconFile_); }
    /// Marks the cell with sparkles until `removeParticle` has been called `count` times.
    void addParticleIntoItem(int count);
    void removeParticle();
    /// Gives a replacement cell this one's placement and callbacks, bar the show end and the before-lock check.
    void cloneEventTo(ScrollItem* other) const;
    static void playItemBounceEffect(Node* node, const ActionPtr& then = nullptr, float beatSeconds = 0.15f);

    ScrollLayer* getPScrollLayer() const { return panel_; }
    void setPScrollLayer(ScrollLayer* panel);
    ScrollDragDir getDragDir() const { return dragDir_; }
    void setDragDir(ScrollDragDir value) { dragDir_ = value; }
    bool getItemMoveAble() const { return itemMoveAble_; }
    void setItemMoveAble(bool value) { itemMoveAble_ = value; }
    bool getItemClickAble() const { return itemClickAble_; }
    void setItemClickAble(bool value) { itemClickAble_ = value; }
    /// What a drag-out creates.
    DragoutType getType() const { return type_; }
    void setType(DragoutType value) { type_ = value; }
    /// Whether the dragged object was over a valid target at the last step.
    bool getMovingCollide() const { return movingCollide_; }
    void setMovingCollide(bool value) { movingCollide_ = value; }
    /// Whether this is the remove cell.
    bool getCalcelItem() const { return cancelItem_; }
    void setCalcelItem(bool value) { cancelItem_ = value; }
    /// Of the dragged-out object.
    float getItemScaleTo() const { return scaleTo_; }
    void setItemScaleTo(float value) { scaleTo_ = value; }
    float getItemRotateTo() const { return rotateTo_; }
    void setItemRotateTo(float value) { rotateTo_ = value; }
    float getItemBgScale() const { return bgScale_; }
    void setItemBgScale(float value) { bgScale_ = value; }
    float getItemIconScale() const { return iconScale_; }
    void setItemIconScale(float value) { iconScale_ = value; }
    bool getItemIsSelected() const { return itemSelected_; }
    void setItemIsSelected(bool value) { itemSelected_ = value; }
    bool getItemEndFlag() const { return endFlag_; }
    void setItemEndFlag(bool value) { endFlag_ = value; }
    /// From 0.
    int getItemIndex() const { return index_; }
    void setItemIndex(int value) { index_ = value; }
    int getParticleNum() const { return particleNum_; }
    void setParticleNum(int value) { particleNum_ = value; }
    Vec2 getOffsetWhenDragOut() const { return dragOutOffset_; }
    void setOffsetWhenDragOut(Vec2 value) { dragOutOffset_ = value; }
    /// Free for the scene; cleared at the end of every drag.
    void* getItemUserData() const { return itemUserData_; }
    void setItemUserData(void* value) { itemUserData_ = value; }
    float getItemMovingTimeFailed() const { return flyBackSeconds_; }
    void setItemMovingTimeFailed(float value) { flyBackSeconds_ = value; }
    /// The prefix of the cell's catalogue list.
    const std::string& getPrimievalKey() const { return keyPrefix_; }
    void setPrimievalKey(std::string text) { keyPrefix_ = std::move(text); }
    const std::string& getScrollItemKey() const { return key_; }
    void setScrollItemKey(std::string text) { key_ = std::move(text); }
    const std::string& getItemIconFile() const { return iconFile_; }
    void setItemIconFile(std::string text) { iconFile_ = std::move(text); }
    const std::string& getItemFilePath() const { return itemFile_; }
    void setItemFilePath(std::string text) { itemFile_ = std::move(text); }

    void onEnter() override;
    void onExit() override;

    // The panel applies the picker's rules, so on a cell these only pass the event on.
    bool doEventScrollItemMovingCollision(Node* cell, KXTouchEvent* event) override;
    void doEventScrollItemClick(Node* cell, KXTouchEvent* event) override;
    void doEventSelectScrollItem(Node* cell, KXTouchEvent* event) override;
    void doEventClickCancelItem(Node* cell, KXTouchEvent* event) override;

protected:
    /// Puts on or takes off the price badge.
    virtual void initLockedScrollItem();
    virtual void onSelectScrollItemNotification(Ref* index);
    /// May refuse a click or a drag-out, before the price is asked for.
    virtual bool checkItemUsedAbleBeforeCheckLocked(Node* node, KXTouchEvent* event);
    virtual bool checkItemMovingAbleWhenMoving(Node* node, KXTouchEvent* event) { return true; }

    KXScrollLayer* getScrollBox() const;
    KXSprite* getFrameSprite() const { return frame_; }
    /// Opens a tip dialog above the scene.
    static TipDialog* showTip(const std::string& layoutFile, std::function<void(TipDialog*)> onOk = {});

private:
    void adoptRow(const ScrollItemTemplate& row);
    void listenToIcon(KXSprite& icon);
    void refeshLockedItem() { initLockedScrollItem(); }

    bool _onScrollItemTouchAble(Node* icon, KXTouchEvent* event);
    bool _onScrollItemWillMoveTo(Node* node, KXTouchEvent* event);
    void _onScrollItemTouchEnded(Node* node, KXTouchEvent* event);
    void _onClickCancelItem(Node* icon, KXTouchEvent* event);
    void onClickLockItemCallBack(Node* cell, KXTouchEvent* event);
    void onMovingLockItemCallBack(Node* cell, KXTouchEvent* event) { onClickLockItemCallBack(cell, event); }

    static bool isScrollDragOut(KXTouchEvent* event, ScrollDragDir dir, float slope, float maxDrift);
    static Vec2 movePointWhenDragOut(ScrollDragDir dir);
    bool isPaidFor(KXTouchEvent* event, void (ScrollItem::*retry)(Node*, KXTouchEvent*));
    void dragOut(KXSprite* icon, KXTouchEvent* event);
    Node* _doEventWhenDragOutItemFromScrollLayer(KXSprite* icon, KXTouchEvent* event);
    void creatNewSpriteOnScrollSide(KXSprite* draggedIcon);
    void drop(KXSprite* icon, KXTouchEvent* event);
    void click(KXSprite* icon, KXTouchEvent* event);

    WeakPtr<ScrollLayer> panel_;
    KXSprite* frame_ = nullptr;
    KXSprite* icon_ = nullptr;
    Node* movingSprite_ = nullptr;
    /// Dragged-out objects that the scene hasn't taken; they go when the cell does.
    std::vector<WeakPtr<Node>> looseObjects_;

    ScrollDragDir dragDir_ = ScrollDragDir::Left;
    bool itemMoveAble_ = true;
    bool itemClickAble_ = false;
    DragoutType type_ = DragoutType::Sprite;
    bool movingCollide_ = false;
    bool cancelItem_ = false;
    float scaleTo_ = 1;
    float rotateTo_ = 0;
    float bgScale_ = 1;
    float iconScale_ = 1;
    bool itemSelected_ = false;
    bool endFlag_ = false;
    int index_ = kNoSelection;
    int particleNum_ = 0;
    Vec2 dragOutOffset_;
    void* itemUserData_ = nullptr;
    float flyBackSeconds_ = 0.35f;
    std::string keyPrefix_;
    std::string key_;
    std::string iconFile_;
    std::string itemFile_;
};

/// A cell whose every click flips its own highlight, whatever the other cells do.
class ScrollCancelItem : public ScrollItem {
public:
    void setClickHavedSelectItemCallBack(Callback callback) { onClickSelected_ = std::move(callback); }
    void setClickNoneSelectItemCallBack(Callback callback) { onClickUnselected_ = std::move(callback); }

    void doEventScrollItemClick(Node* cell, KXTouchEvent* event) override;

protected:
    void onSelectScrollItemNotification(Ref*) override {}

private:
    Callback onClickSelected_;
    Callback onClickUnselected_;
};

}  // namespace tavvy
