#pragma once

#include <string>

#include "framework/node/scroll/KXScrollLayer.h"
#include "ui/picker/ScrollItem.h"

namespace tavvy {

enum class ScrollLayerStatus { SlidingIn = 1, Shown, SlidingOut, Hidden, Rebuilding };

/// The side picker: a panel that slides in from the right edge with the cells of one catalogue list.
/// It starts hidden, and hides itself from photos.
class ScrollLayer : public KXLayer, public ScrollBase {
public:
    /// How far inside the right edge a plain panel's middle usually rests.
    static constexpr float kRestingOffset = 65;

    /// The list ends with the row that has the end flag. With `scrollIn` it rolls into view after the first slide.
    static ScrollLayer* create(const std::string& keyPrefix, ScrollDragDir dragDir = ScrollDragDir::Left,
                               bool clickAble = true, bool scrollIn = true);
    bool init(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble, bool scrollIn);

    /// Only when hidden.
    virtual void show(float wait, float offset = kRestingOffset);
    /// Only when shown. The switch stays within reach.
    virtual void hide(float wait, bool enabled);
    /// Leaves the screen altogether, from any state.
    void moveOutSideScene(float wait, bool enabledAfter);
    /// Slides out if need be, takes another list and slides in again. Does nothing while sliding.
    void reInit(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble, bool scrollIn, float hideWait,
                bool enabled, float showWait, float showOffset);

    /// Selects a cell as if the child had; only a shown panel highlights it.
    void initItemSelectFromIndex(int index) override;
    /// Puts a special cell in place of the plain one at `index`, with its placement and callbacks.
    template <class Cell>
    Cell* replaceCell(int index) {
        const RefPtr<Cell> cell = makeRef<Cell>();
        return adoptCell(index, cell) ? cell.get() : nullptr;
    }
    /// Leads every cell's events to this panel, replacing callbacks set on cells. Also runs on entering the scene.
    void registScrollItemEvent();

    bool getScrollIsShowed() const { return status_ == ScrollLayerStatus::Shown; }
    /// Where dragged-out objects go.
    Node* getSceneJson() const { return getParent(); }
    KXScrollLayer* getScrollBox() const { return list_; }
    bool getCanReInit() const { return canReInit_; }
    void setCanReInit(bool can) { canReInit_ = can; }
    ScrollLayerStatus getLayerStatus() const { return status_; }
    void setLayerStatus(ScrollLayerStatus status) { status_ = status; }
    KXSprite* getSwitchSprite() const { return switch_; }
    void setSwitchSprite(KXSprite* sprite) { switch_ = sprite; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    void initScrollLayer(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble, bool scrollIn);
    void removeScroll();
    virtual void beginShowLayer();
    void endShowLayer(float scrollInWait);
    /// The switch was clicked on a hidden panel.
    virtual void onClickHideSwitch() { show(0); }
    /// The switch was clicked on a shown panel.
    virtual void onClickShowSwtich() { hide(0, true); }

    KXSprite* getBackground() const { return background_; }
    static KXScrollLayer* makeColumn(const KXScrollLayer::Items& items, const Rect& window);
    /// Disables a column and scrolls it to its far end, ready for `rollIn`.
    static void rollAway(KXScrollLayer& column);
    static void rollIn(KXScrollLayer& column, float wait);

private:
    void initBgSprite();
    KXScrollLayer::Items creatScrollItem(const std::string& keyPrefix, ScrollDragDir dragDir, bool clickAble);
    bool adoptCell(int index, ScrollItem* cell);

    /// The position in the parent's space that lies this far beyond the window's right edge.
    Vec2 beyondEdge(float distance) const;
    ActionPtr prepareSlideIn(float wait, float offset);
    ActionPtr slideOut(float wait, float distance);
    void showEnded();
    void beginHideLayer() { status_ = ScrollLayerStatus::SlidingOut; }
    void endHideLayer() { status_ = ScrollLayerStatus::Hidden; }
    void onClickSwitchSprite(Node* node, KXTouchEvent* event);
    void resetSwitchSpritePicture();
    void onGameStartPhotoNotification(Ref*) { setVisible(false); }
    void onGameEndPhotoNotification(Ref*) { setVisible(true); }

    KXSprite* background_ = nullptr;
    KXSprite* switch_ = nullptr;
    KXScrollLayer* list_ = nullptr;
    ScrollLayerStatus status_ = ScrollLayerStatus::Hidden;
    bool scrollIn_ = false;
    bool canReInit_ = false;
};

}  // namespace tavvy
