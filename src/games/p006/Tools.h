#pragma once

#include <functional>

#include "framework/node/KXSprite.h"

namespace tavvy {

class KXLayerJson;
class KXSkeletonAnimation;
class PBase;

/// Runs the candy machine: the sugar, the colour of the chosen kind and the stick slide in one after another, are
/// dragged onto the machine and pour or go in. Shows nothing itself.
class Tools : public KXSprite {
public:
    enum Tool { kSugar, kColour, kStick };

    /// Null when a node the steps need is missing from the layout.
    static Tools* create(KXLayerJson* json, PBase* pBase);

    virtual PBase* getPBase() const { return pBase_; }
    virtual void setPBase(PBase* scene) { pBase_ = scene; }
    virtual KXLayerJson* getJson() const { return json_; }
    virtual void setJson(KXLayerJson* layout) { json_ = layout; }
    virtual bool init(KXLayerJson* json, PBase* pBase);
    void onEnterTransitionDidFinish() override;

    /// Slides a tool in by `distance` to the left, or out again; `done` runs once it has gone out.
    void setToolVisible(int index, bool show, float distance, float showDelay, float hideDelay,
                        std::function<void()> done = {});
    /// The arrival pulse and the idle bob, then `done`.
    void playAniWithCall(Node* node, std::function<void()> done);

    KXSkeletonAnimation* getMaterialTool() const { return materialTool_; }
    KXSkeletonAnimation* getColorTool() const { return colorTool_; }
    KXSprite* getStickTool() const { return stickTool_; }

private:
    bool findNodes();
    /// At rest in its setup pose, carried by the finger and handed to `dropped` when let go.
    void readyToCarry(KXSkeletonAnimation& tool, void (Tools::*dropped)(Node*, KXTouchEvent*));
    void initMaterial();
    void initColor();
    void initStick();
    KXBase* tool(int index) const;

    bool onGrab(Node* node, KXTouchEvent* event);
    bool onStickGrab(Node* node, KXTouchEvent* event);
    bool isOnMachine(Node* node) const;
    void sendHome(KXBase* base);
    void hintFrom(Node* tool);

    void onSugarDropped(Node*, KXTouchEvent*);
    void onColourDropped(Node*, KXTouchEvent*);
    void onStickDropped(Node*, KXTouchEvent*);
    /// Pours a tool at `spot`, then `done` once its animation has played.
    void pour(KXSkeletonAnimation* tool, Vec2 spot, const char* sound, const char* animation,
              std::function<void()> done);
    void sparkleAtParticlePoint();
    void onColourPoured();
    void giveFirstStar();
    void waitForSwitch();
    void onSwitchPressed(Node*, KXTouchEvent*);
    void putStickIntoMachine();

    KXSkeletonAnimation* materialTool_ = nullptr;
    KXSkeletonAnimation* colorTool_ = nullptr;
    KXSprite* stickTool_ = nullptr;
    /// Where the colour and the stick wait before they slide in.
    Node* colorPlace_ = nullptr;
    Node* stickPlace_ = nullptr;
    /// A tool let go over this area goes to the machine.
    Node* machineArea_ = nullptr;
    Node* pourPoint_ = nullptr;
    Node* particlePoint_ = nullptr;
    KXSprite* switch_ = nullptr;
    KXSkeletonAnimation* machine_ = nullptr;
    /// Where the stick settles in the machine.
    Node* stickPos_ = nullptr;
    Node* backdrop_ = nullptr;
    PBase* pBase_ = nullptr;
    KXLayerJson* json_ = nullptr;
};

}  // namespace tavvy
