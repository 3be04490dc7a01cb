#pragma once

#include <array>
#include <functional>

#include "framework/node/KXSprite.h"

namespace tavvy {

class KXLayerJson;
class PBase;
class Plate;

/// The skewer of the skewering scene: the child drags it so that its tip rests on marshmallows. Its three candy
/// layers, inner to outer, fill as the right ones melt in. Shows nothing itself; the stick it drags is in the layout.
class Stick : public KXSprite {
public:
    enum Layer { kInner, kMiddle, kOuter, kLayerCount };

    static Stick* create(KXLayerJson* json, PBase* pBase);

    virtual Node* getPoint() const { return point_; }
    virtual void setPoint(Node* tip) { point_ = tip; }
    virtual KXSprite* getStick() const { return stick_; }
    virtual void setStick(KXSprite* stick) { stick_ = stick; }
    virtual PBase* getPBase() const { return pBase_; }
    virtual void setPBase(PBase* scene) { pBase_ = scene; }
    virtual KXLayerJson* getJson() const { return json_; }
    virtual void setJson(KXLayerJson* layout) { json_ = layout; }
    virtual Plate* getPlate() const { return plate_; }
    virtual void setPlate(Plate* plate) { plate_ = plate; }
    virtual bool init(KXLayerJson* json, PBase* pBase);
    void onEnterTransitionDidFinish() override;

    /// Slides the stick in from the right, or out to it; `done` runs once it has gone out.
    void setToolVisible(bool show, float showDelay, float hideDelay, std::function<void()> done = {});
    void playAniWithCall(Node* node, std::function<void()> done);
    /// One step more of a candy layer; the count is unused.
    void createMar(int count, int layer);
    /// Takes the stick out of play, to the middle of the window.
    void restoreZorder();

    KXSprite* candyLayer(int layer) const { return candyLayers_[layer]; }

private:
    void initStick();
    bool onTouchBegan(Node*, KXTouchEvent* event);
    bool onWillMove(Node*, KXTouchEvent* event);
    void onTouchEnded(Node*, KXTouchEvent*);
    void hint();

    std::array<KXSprite*, kLayerCount> candyLayers_{};
    Node* point_ = nullptr;
    KXSprite* stick_ = nullptr;
    /// The layout's stick, where the one the child drags starts.
    Node* stickPlace_ = nullptr;
    /// Over it the hint stops.
    Node* machine_ = nullptr;
    PBase* pBase_ = nullptr;
    KXLayerJson* json_ = nullptr;
    Plate* plate_ = nullptr;
};

}  // namespace tavvy
