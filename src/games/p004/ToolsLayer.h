#pragma once

#include <vector>

#include "framework/node/KXSprite.h"

namespace tavvy {

class KXLayer;
class KXLayerJson;
class PBase;

/// Posted when the finished frame has turned over to show the kite's face.
inline constexpr const char* kShowLayerNotification = "showLayer";

/// The first step of making a kite: one stick after the other is dragged onto its mark on the kite's back.
///
/// It has no picture, and works on the layout's "back", "front", "bone001"... (the sticks) and "tips001"... (the
/// marks).
class ToolsLayer : public KXSprite {
public:
    static ToolsLayer* create(KXLayerJson* layout, PBase* scene);
    using KXSprite::init;
    virtual bool init(KXLayerJson* layout, PBase* scene);

    /// Brings in stick `number`, counted from 1, and shows where it goes. After the last, the kite turns over.
    void offerStick(int number);
    /// Slides a stick in after `showWait`, or out after `hideWait`. Only a slide out ends with `then`.
    void setToolVisible(int number, bool show, float showWait, float hideWait, const ActionPtr& then = nullptr);
    void tipsRunAction(int number);
    /// A stick or its mark; null if there is none of that number.
    KXSprite* getObj(bool isStick, int number) const;

    PBase* getPBase() const { return scene_; }
    void setPBase(PBase* scene) { scene_ = scene; }
    KXLayerJson* getJson() const { return json_; }
    void setJson(KXLayerJson* layout) { json_ = layout; }

private:
    void initStick();
    void makeDraggable(KXSprite& stick, int number);
    void pointAt(const KXSprite& stick);
    void dropStick(int number);
    void flyToMark(KXSprite& stick, KXSprite& tip, int number);
    void fixToFrame(KXSprite& stick, int number);
    void turnOver();
    void onClickFrame();

    PBase* scene_ = nullptr;
    KXLayerJson* json_ = nullptr;
    WeakPtr<KXLayer> back_;
    std::vector<WeakPtr<KXSprite>> sticks_;
    std::vector<WeakPtr<KXSprite>> tips_;
};

}  // namespace tavvy
