#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/RefVector.h"
#include "framework/node/KXBase.h"

namespace tavvy {

class ScrollItem;

/// The way an item must be dragged to leave its list.
enum class ScrollDragDir { Left, Right, Up, Down, Never };

/// Posted with the boxed index of the chosen cell.
inline constexpr const char* kSelectItemNotification = "selectItem";

/// What a picker panel and its cells share: the scene's callbacks, the selection, and the stacks of placed nodes.
///
/// Events flow from a cell to the panel's hook of the same name, which applies the rules and runs the scene's callback.
/// The node of a callback is the cell (for the show end, the panel); outside a touch the event is null.
class ScrollBase {
public:
    using Callback = KXBase::TouchCallback;
    using Check = KXBase::TouchVeto;
    using Factory = std::function<Node*(Node*, KXTouchEvent*)>;

    static constexpr int kCategoryCount = 11;
    static constexpr int kNoSelection = -1;

    // ---- Callbacks ----

    void setScrollItemTouchAbleEvent(Check check) { pickerCallbacks_.touchAble = std::move(check); }
    /// Asked at every step of a drag: is the object over a valid target?
    void setScrollItemMovingCollisionEvent(Check check) { pickerCallbacks_.movingCollision = std::move(check); }
    void setScrollItemDragOutCallBack(Callback callback) { pickerCallbacks_.dragOut = std::move(callback); }
    /// The object was dropped on a valid target; take it with `ScrollItem::getDragObject`.
    void setScrollItemCollisonEndedEvent(Callback callback) { pickerCallbacks_.collisionEnded = std::move(callback); }
    void setClickScrollItemEvent(Callback callback) { pickerCallbacks_.click = std::move(callback); }
    /// Runs before both the click and the drop callback.
    void setSelectScrollItemEvent(Callback callback) { pickerCallbacks_.select = std::move(callback); }
    /// The remove cell was clicked while auto-cancel is off.
    void setClickCancelItemEvent(Callback callback) { pickerCallbacks_.cancelClick = std::move(callback); }
    void setFailedSelectItemEvent(Callback callback) { pickerCallbacks_.failedDrop = std::move(callback); }
    /// Ends every touch but a click.
    void setScrollItemTouchEndedEvent(Callback callback) { pickerCallbacks_.touchEnded = std::move(callback); }
    void setScrollLayerShowEndCallBack(Callback callback) { pickerCallbacks_.showEnd = std::move(callback); }
    /// Makes the dragged object; null leaves that to the cell.
    void setScrollDragOutInitNodeCallBack(Factory factory) { pickerCallbacks_.dragObject = std::move(factory); }
    void setScrollItemUsedAbleBeforeCheckLocked(Check check) { pickerCallbacks_.usable = std::move(check); }

    // ---- Hooks ----

    virtual void _doEventSelectWhenDragOutFromScrollLayer(Node* cell);
    /// False while the current stack is full and the remove cell is the way to empty it.
    virtual bool _doEventCheckUsedAbleWhenClickAndDrag();
    virtual bool doEventScrollItemTouchAble(Node* cell, KXTouchEvent* event);
    virtual bool doEventScrollItemMovingCollision(Node* cell, KXTouchEvent* event);
    virtual void doEventScrollItemDragOutCallBack(Node* cell, KXTouchEvent* event);
    virtual void doEventScrollItemCollisonEnded(Node* cell, KXTouchEvent* event);
    virtual void doEventScrollItemClick(Node* cell, KXTouchEvent* event);
    virtual void doEventSelectScrollItem(Node* cell, KXTouchEvent* event);
    virtual void doEventClickCancelItem(Node* cell, KXTouchEvent* event);
    virtual void doEventFailedScrollItem(Node* cell, KXTouchEvent* event);
    virtual void doEventScrollItemTouchEnded(Node* cell, KXTouchEvent* event);
    virtual void doEventScrollLayerShowEndCallBack(Node* panel, KXTouchEvent* event);
    virtual Node* doEventScrollDragOutInitNodeCallBack(Node* cell, KXTouchEvent* event);
    virtual bool doEventScrollItemCheckUsedAble(Node* cell, KXTouchEvent* event);

    // ---- The placed nodes of the current category. A stack doesn't own them, and forgets those that die. ----

    /// False when the stack is full.
    bool addNodeIntoStack(Node* node);
    Node* getStackTopNode();
    int getPutIntoStackNodeNumber() { return static_cast<int>(stack().size()); }
    void deleteNodeFromStackTop(bool throwAway);
    /// Does nothing while the stack is empty; otherwise the node leaves whether it was stacked or not.
    void deleteNodeFromInStack(Node* node, bool throwAway);
    void cleanWholeNodeFromStack();
    void setStackEmptyOnly() { stack().clear(); }
    /// Takes a node out of the scene; only a ParaBase can be thrown away, others vanish.
    static void playParaNodeAction(Node* node, bool throwAway);

    int getStackMaxNum() const { return stackMaxNum_; }
    void setStackMaxNum(int count) { stackMaxNum_ = count; }
    int getStackIndex() const { return stackIndex_; }
    void setStackIndex(int category) { stackIndex_ = clampCategory(category); }

    /// In these categories the remove cell takes back the last node by itself.
    void setAutoDealCancel(std::initializer_list<int> categories = {0});
    /// The category whose auto-cancel flag counts.
    int getDealCancelIndex() const { return dealCancelIndex_; }
    void setDealCancelIndex(int category) { dealCancelIndex_ = clampCategory(category); }

    // ---- Cells ----

    int getSelectIndex() const { return selectIndex_; }
    void setSelectIndex(int index) { selectIndex_ = index; }
    int getItemSelectIndex() const { return selectIndex_; }
    virtual void initItemSelectFromIndex(int index);
    /// Null for an index outside the list.
    ScrollItem* getItemFromIndex(int index) const;
    int getItemChildCount() const { return static_cast<int>(cells_.size()); }
    /// Changes the list alone, not the node tree.
    void replaceScrollItem(ScrollItem* oldCell, ScrollItem* newCell);

    bool getPlaySoundClickItem() const { return playSoundClickItem_; }
    void setPlaySoundClickItem(bool on) { playSoundClickItem_ = on; }

protected:
    struct PickerCallbacks {
        Check touchAble;
        Check movingCollision;
        Check usable;
        Callback dragOut;
        Callback collisionEnded;
        Callback click;
        Callback select;
        Callback cancelClick;
        Callback failedDrop;
        Callback touchEnded;
        Callback showEnd;
        Factory dragObject;
    };

    ScrollBase() = default;
    ~ScrollBase() = default;

    /// These take a copy, so that a callback may replace itself. An empty check allows.
    static void run(const Callback& callback, Node* node, KXTouchEvent* event);
    static bool allows(const Check& check, Node* node, KXTouchEvent* event);
    /// Leads each of the cell's callbacks to this object's hook.
    void listenTo(ScrollBase& cell);

    PickerCallbacks pickerCallbacks_;
    RefVector<ScrollItem> cells_;

private:
    using Stack = std::vector<WeakPtr<Node>>;

    static int clampCategory(int category);
    Stack& stack();
    void takeBack(Node* node, bool throwAway);

    std::array<Stack, kCategoryCount> stacks_;
    std::array<bool, kCategoryCount> autoCancel_{};
    int selectIndex_ = kNoSelection;
    int stackMaxNum_ = 100;
    int stackIndex_ = 0;
    int dealCancelIndex_ = 0;
    bool playSoundClickItem_ = false;
};

}  // namespace tavvy
