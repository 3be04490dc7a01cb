#pragma once

#include "app/GameScene.h"

namespace tavvy {

class ScrollLayer;

/// The first fishing scene: a net is chosen, then a decoration for it, for the pond to use.
class P010_Deco : public GameScene<P010_Deco, GameNumber::FishingDeco> {
public:
    static constexpr int kNoDecoration = -1;
    /// The chosen net, 1 to 7, and its decoration, 1 to 7 or `kNoDecoration`. The pond reads them.
    static inline int toolIndex = 1;
    static inline int decoIndex = kNoDecoration;

    /// Not used by the registry: the scene is light enough without it.

    bool init() override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    /// Where a decoration sits in the chosen net, in the net's space, from the layout's mark for it.
    static Vec2 decorationPlace(Vec2 marked);

    /// Both always answer true. A clicked item pops into place; a dropped one glides there from where it was let go.
    bool changeTool(Node* node, bool clicked, int index);
    bool changeDeco(Node* node, bool clicked, int index);

private:
    enum Step { kChoosingNets, kChoosingDecorations };

    void initScrollLayer();
    ScrollLayer* makePicker(const std::string& keyPrefix, int z);
    void onClickItem(Node* node, KXTouchEvent* event);
    bool onMovingCollision(Node* node, KXTouchEvent* event);
    void onCollisionEnded(Node* node, KXTouchEvent* event);
    /// The net pops when it is clicked, at most once a second for each key.
    void popWhenClicked(Node* net, const char* clickKey);
    void queueStar();

    ScrollLayer* scrollLayer_ = nullptr;
    Node* netNode_ = nullptr;
    Node* decoNode_ = nullptr;
    int decoStep_ = kChoosingNets;
};

}  // namespace tavvy
