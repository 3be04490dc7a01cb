#pragma once

#include "games/p004/FlightLayer.h"

namespace tavvy {

class KXLayerJson;
class P004_Deco;
class TipDialog;

/// The flight of the kite that the child has made, in front of the skies "bg1" and "bg2" of the scene's layout.
class FlyLayer : public FlightLayer {
public:
    static FlyLayer* create(KXLayerJson* layout, P004_Deco* scene);
    FlyLayer();
    using KXLayer::init;
    bool init(KXLayerJson* layout, P004_Deco* scene);
    void onEnterTransitionDidFinish() override;
    void startGame() override;

    KXLayerJson* getJson() const { return json_; }
    void setJson(KXLayerJson* layout) { json_ = layout; }

private:
    void initDialog();
    void endRules();
    void startTipOrEndTip(bool start);

    bool canMove(Vec2 position) const override;
    void onKiteHeld() override { startTipOrEndTip(false); }
    void onKiteSteered() override;
    void onOutOfHearts() override { showGameOver(); }

    KXLayerJson* json_ = nullptr;
    WeakPtr<TipDialog> tipDialog_;
};

}  // namespace tavvy
