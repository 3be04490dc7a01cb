#pragma once

#include <array>
#include <vector>

#include "engine/core/RefVector.h"
#include "engine/render/Image.h"
#include "framework/node/KXLayer.h"

namespace tavvy {

class AdornLayer;
class KXSkeletonAnimation;
class KXSprite;
class ScrollItem;

enum class DinetteState { Initial, Ready, Folding, Folded, Opening };

/// The folding fan: nine ribs, numbered from the left, that turn about the middle of the layer's lower edge.
///
/// A rib carries one blade, and a blade its decorations. The blades of the two outer ribs are the side sticks.
class DinetteLayer : public KXLayer {
public:
    static constexpr int kFirstRib = 1;
    static constexpr int kFirstInnerRib = 2;
    static constexpr int kLastInnerRib = 8;
    static constexpr int kLastRib = 9;
    static constexpr int kInnerRibCount = kLastInnerRib - kFirstInnerRib + 1;

    /// Copies the ribs, the pendant and the rings of a layout's layer. Null if one of them is missing.
    static DinetteLayer* create(Node* source);
    virtual bool init(Node* source);

    virtual DinetteState getDinetState() const { return state_; }
    virtual void setDinetState(DinetteState state) { state_ = state; }
    bool isReady() const { return getDinetState() == DinetteState::Ready; }

    KXSprite* getBoneFromIndex(int rib) const;
    /// Null while the rib is bare.
    Node* getBladeFromIndex(int rib) const;
    /// The rib and its blade, in the blade's space. Null before `initBladeImageVector`.
    Image* getBladeImageFromIndex(int rib) const { return bladeImages_[rib - kFirstRib]; }
    KXSkeletonAnimation* getPendSkeleton() const { return pendant_; }

    // ---- Assembly ----

    /// True once every inner rib has a blade.
    bool putBladeIntoBone(ScrollItem* item, int rib);
    /// Dresses an outer rib with a side stick. Always true.
    bool replaceMaxBlade(ScrollItem* item, int rib);
    bool isMaxFlabeCompleted() const;
    void initBladeImageVector();
    /// Onto another inner blade than the last time. Null if the fan isn't ready or the blade has no room.
    AdornLayer* randomPutDecorIntoBlade(ScrollItem* item);
    /// Flies a dragged pendant to its place, and hangs the item there.
    void moveDropIntoLayer(ScrollItem* item, Node* dragged);
    void putDropIntoLayer(ScrollItem* item);

    // ---- The rings that show where the pendant goes ----

    void startPlayCircleAni(float wait);
    void stopplayCircleAni();

    // ---- Folding ----

    /// Folds the fan and opens it again.
    void playNormaleToFlodAction();
    void playFlodToNormalAction();
    void onClickEvent(Node* node, KXTouchEvent* event);

    using KXLayer::visit;
    /// Draws the decorations last, so that a blade never hides those of its neighbour.
    void visit(Renderer& renderer, const Mat4& parentTransform) override;
    void onExit() override;

private:
    template <class Part>
    Part* copyPart(const Node& source, const std::string& name);
    bool initRibs(const Node& source);
    bool initPendant(const Node& source);
    bool initRings(const Node& source);
    void dressRib(const std::string& file, int rib);
    void replacePendant(const ScrollItem& item);
    std::vector<Node*> visibleDecorations() const;
    /// From a node somewhere below the fan.
    Mat4 toFanSpace(const Node& part) const;

    RefVector<KXSprite> ribs_;
    std::array<RefPtr<Image>, kLastRib> bladeImages_;
    std::array<KXSprite*, 2> rings_{};
    KXSkeletonAnimation* pendant_ = nullptr;
    int lastDecoratedRib_ = -1;
    DinetteState state_ = DinetteState::Initial;
};

}  // namespace tavvy
