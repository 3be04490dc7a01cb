#pragma once

#include <array>

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "engine/render/Image.h"

namespace tavvy {

class AdornLayer;
class KXSprite;
class ScrollDoubleLayer;
class ScrollItem;
class ScrollLayer;

/// The index of a random sprite whose user tag isn't `tag`; of any sprite when they all have it.
int getRandIndex(int tag, const RefVector<KXSprite>& sprites);

/// The last step of the ice lollies: six lollies get their styles and sticks, then their toppings, and go on sale.
class P005_Decoration : public GameScene<P005_Decoration, GameNumber::LollyDeco> {
public:
    /// Of a topping's wiggle.
    static constexpr int kWiggleTag = 1104;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

private:
    static constexpr const char* kLayout = "game/json/p005_decoration.json";

    /// What a picker cell gives. The first two are the picker's categories.
    enum class Mode { None = -1, Style, Stick, Topping };

    bool findNodes();
    void initScroll();
    void addPicker(ScrollLayer* picker);
    void hintAtPicker();
    void onRightScrollItemClick(Node* cell, KXTouchEvent*);
    void onScrollItemClick(Node* node, KXTouchEvent*);
    bool onScrollItemTouchBegin(Node*, KXTouchEvent*);
    bool onScrollItemTouchMove(Node*, KXTouchEvent*) { return false; }
    void onScrollItemTouchEnd(Node* node, KXTouchEvent*);
    void onClickCancelItem(Node*, KXTouchEvent*) { eraseDeco(nullptr); }

    // ---- Styles and sticks ----

    /// The lollies or the sticks, whichever the mode changes.
    const RefVector<KXSprite>& changeableParts() const { return mode_ == Mode::Style ? lollies_ : sticks_; }
    bool dropPart(const ScrollItem& cell, const Rect& dragged);
    void changePart(KXSprite* part, const ScrollItem& cell);
    void changeStyle(KXSprite* lolly, const std::string& file, int index);
    void changeStick(KXSprite* stick, const std::string& file, int index);
    void changePicture(KXSprite* part, const std::string& file, int index, const char* particles);
    void startToppings();
    void sendToSale();

    // ---- Toppings ----

    void initImage();
    bool isOnLolly(Vec2 worldPoint) const;
    /// A point of the area that lies on its lolly; the area's middle if none turns up.
    Vec2 getRandPosition(Node* area) const;
    void scatterTopping(const ScrollItem& cell);
    bool dropTopping(AdornLayer* topping, Vec2 worldPoint);
    /// Unless `randomPlace`, a copy is left where the topping is. False when the lolly gets nothing.
    bool addDeco(KXSprite* lolly, AdornLayer* topping, bool randomPlace);
    AdornLayer* placeInArea(Node* area, AdornLayer* topping, bool randomPlace);
    void makeDraggable(AdornLayer* topping);
    /// Null means the latest topping.
    void eraseDeco(AdornLayer* topping);
    /// Null only keeps the queue going.
    void addDecoToRunVector(Node* topping);
    void ereaseDecoFromVector(Node* topping);

    Mode mode_ = Mode::None;
    /// Holds the lollies and sticks; the hit image lies in its space.
    Node* stand_ = nullptr;
    RefVector<KXSprite> lollies_;
    RefVector<KXSprite> sticks_;
    /// Also keeps the stack of placed toppings.
    ScrollDoubleLayer* partPicker_ = nullptr;
    ScrollLayer* toppingPicker_ = nullptr;
    std::array<bool, 5> pickerShowFlags_{true, true, true, true, true};
    bool styleChosen_ = false;
    bool stickChosen_ = false;
    bool firstToppingPending_ = true;
    /// The z-orders given last: local for a new topping, global for a touched one.
    int toppingZ_ = 0;
    int touchedZ_ = 10;
    /// Opaque where a topping may go.
    RefPtr<Image> hitImage_;
    /// The first one is wiggling.
    RefVector<Node> wiggleQueue_;
};

}  // namespace tavvy
