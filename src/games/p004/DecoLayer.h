#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/node/KXLayer.h"

namespace tavvy {

class KXLayerJson;
class KXSkeletonAnimation;
class KXSprite;
class PBase;
class ScrollLayer;

/// A place on the kite from which a drop can hang.
struct Mark {
    static constexpr int kNoDrop = -1;

    /// In the world.
    Vec2 position;
    bool filled = false;
    /// The picker cell that the drop came from.
    int dropKind = kNoDrop;
    WeakPtr<KXSkeletonAnimation> drop;
    /// They close in on an empty mark in turn.
    std::array<KXSprite*, 2> rings{};
};

/// Puts drops (hanging ornaments) and decorations (stickers) on the kite. They become its children and fly with it.
class DecoLayer : public KXLayer {
public:
    /// The marks are the layout's nodes "point001"...; the kite's outline is the hit area bound to it.
    static DecoLayer* create(KXLayerJson* layout, Node* kite);
    using KXLayer::init;
    virtual bool init(KXLayerJson* layout, Node* kite);

    /// Says that an item was clicked in the picker, and so has no place in the scene yet.
    static void markClicked(Node& item) { item.setUserData(&s_clicked); }
    /// Some cells share a skeleton and differ by its skin.
    static void dressDrop(Node* drop, int kind);

    /// Rings pulse on the empty marks.
    void startplayCircleAni(float wait = kRingWait);
    void stopplayCircleAni();
    /// An empty mark if there is one, else one with another kind of drop. Null for a kite without marks.
    Mark* getRandomDrop(int kind);
    /// The mark under the upper half of a dragged drop, or null.
    Mark* isDropCollidedWithCircle(Node* drop);
    /// Replaces whatever hangs there.
    void changeDrop(Node* node, Mark* mark, int kind);

    /// A world point on the kite; its middle if none is found.
    Vec2 getRandomPoint() const;
    bool isDecoCollidedWithCircle(Node* deco) const;
    /// `point` is for a clicked decoration. False, and the decoration is gone, when the picker's stack is full.
    bool changeDeco(Node* deco, Vec2 point, ScrollLayer* picker);

    /// Makes everything hold still and ignore touches.
    void hideEvent();
    /// The same for one thing on the kite.
    static void freeze(Node* item);

    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    Node* getLayer() const { return kite_; }
    void setLayer(Node* kite) { kite_ = kite; }
    KXLayerJson* getJson() const { return json_; }
    void setJson(KXLayerJson* layout) { json_ = layout; }
    PBase* getBase() const { return scene_; }
    void setBase(PBase* scene) { scene_ = scene; }

private:
    static constexpr float kRingWait = 1.5f;
    static bool wasClicked(const Node& item) { return item.getUserData() == &s_clicked; }

    void initDropVec();
    void initCircleTips();
    void hang(Node& drop, const Mark& mark);
    void makeMovable(KXBase& deco, ScrollLayer* picker);
    bool isOnKite(Vec2 point) const;

    static inline char s_clicked = 0;

    int index_ = 0;
    Node* kite_ = nullptr;
    KXLayerJson* json_ = nullptr;
    PBase* scene_ = nullptr;
    std::vector<Mark> marks_;
    /// Retained, because the picker's remove cell throws them away without a word.
    RefVector<Node> decos_;
    /// How far the decoration touched last was raised.
    int zCounter_ = 0;
    int dropsHung_ = 0;
    int decosPlaced_ = 0;
};

}  // namespace tavvy
