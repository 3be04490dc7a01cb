#pragma once

#include "engine/core/RefVector.h"
#include "framework/node/KXLayer.h"

namespace tavvy {

class Entity;

/// The hub's photo window: two panes that page through the child's photos, by themselves and when tapped.
class ShowCase : public KXLayer {
public:
    /// Stands in for the node as an `Entity` does. The node holds the panes "left" and "right".
    static ShowCase* create(Node* node);

    ShowCase();
    ~ShowCase() override;

    using KXLayer::init;
    bool init(Node* node);
    void onExit() override;
    void update(float seconds) override;

    /// Nothing happens while the pane is still sliding, or if it has no other page.
    void showLeftNextPage(bool withSound) { showNextPage(left_, withSound); }
    void showRightNextPage(bool withSound) { showNextPage(right_, withSound); }

private:
    struct Pane {
        RefVector<Entity> pages;
        size_t shown = 0;
        /// Seconds since the last turn.
        float timer = 0;
        Vec2 centre;
    };

    void initEntity();
    void initLayerChild(Pane& pane, const std::string& name, int firstSlot);
    static Entity* initPhotoSprite(int slot, float scale);

    static void showNextPage(Pane& pane, bool withSound);
    static void showPage(const Pane& pane);
    static void resetBothSidesEntityPosition(Entity* page, Vec2 centre);

    Node* window_ = nullptr;
    Pane left_;
    Pane right_;
};

}  // namespace tavvy
