#pragma once

#include <optional>

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

class ScrollLayer;

/// The last step of the cotton candy: the candy is decorated with what was caught, each kind as often as it was
/// caught, and six of it go on sale.
class P006_Deco : public GameScene<P006_Deco, GameNumber::CandyDeco> {
public:
    /// The placed decorations stand above the candy from here.
    static constexpr int kDecoZ = 150;

    bool init() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    void initScrollLayer();
    /// Puts counted cells in place of the plain ones, each holding what was caught of its kind.
    void replaceItemToNumItem();
    void onClickItem(Node* node, KXTouchEvent* event);
    bool onMovingCollision(Node* cell, KXTouchEvent* event);
    void onCollisionEnded(Node* node, KXTouchEvent* event);
    void onDragOut(Node*, KXTouchEvent*) {}
    /// Places a decoration on the candy, at `worldPosition` or where it is. False when there is no room for more.
    bool changeDeco(Node* node, std::optional<Vec2> worldPosition, int cellIndex);
    /// A world point inside the candy's outline.
    Vec2 getRandomPos() const;

    KXSprite* getStickSprite() const { return stickSprite_; }
    ScrollLayer* getScrollLayer() const { return scrollLayer_; }

private:
    static constexpr const char* kLayout = "game/json/p006_003.json";
    static inline int s_decoCount = 0;

    void initCandy();
    void initOutline();
    void clearCounts();
    bool isOnCandy(Vec2 worldPoint) const;
    void makeMovable(Node* node);
    RefVector<KXSprite> copyCandies();

    ScrollLayer* scrollLayer_ = nullptr;
    KXSprite* candySprite_ = nullptr;
    KXSprite* stickSprite_ = nullptr;
    int topZOrder_ = kDecoZ;
    /// The count keys that the picker read.
    std::vector<std::string> countKeys_;
};

}  // namespace tavvy
