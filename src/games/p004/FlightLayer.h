#pragma once

#include <array>

#include "engine/events/EventListener.h"
#include "framework/node/KXLayer.h"
#include "games/p004/FlightClouds.h"

namespace tavvy {

class GameCounter;
class KXSprite;
class PBase;

/// A kite in the air.
struct KiteFlight {
    /// After a black cloud the kite shakes, and is then immune for a moment.
    enum class State { Flying, Shaking, Immune };

    Node* kite = nullptr;
    ParticleSystem* trail = nullptr;
    /// What the kite eases toward.
    Vec2 target;
    State flightState = State::Flying;
    /// From a hit until the kite is taken hold of again.
    bool ignoreMoves = false;
    int hitCount = 0;
};

/// Forty seconds of steering a kite past clouds: white ones burst, and black ones cost one of three hearts.
/// It ends with the scene's star show. A subclass brings the kite, the sky and the rules, and starts the countdown.
class FlightLayer : public KXLayer {
public:
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    virtual void startGame();
    virtual void overGame();

    PBase* getPBase() const { return scene_; }
    void setPBase(PBase* scene) { scene_ = scene; }
    const FlightClouds& getClouds() const { return clouds_; }
    Node* getKite() const { return flight_.kite; }

protected:
    static constexpr const char* kRulesLayout = "game/json/p004_dialog.json";
    static constexpr const char* kRulesVoice = "P004:012";
    static constexpr int kDialogZ = 100;

    explicit FlightLayer(FlightClouds::Margins cloudMargins) : clouds_(*this, std::move(cloudMargins)) {}

    /// Takes the kite from its parent, and the listener's callbacks for steering. The sky must be there by now.
    void initFlight(PBase* scene, Node* kite, TouchListener* kiteListener);
    /// Makes a sky, for a scene whose layout has none.
    void initBG();
    void showGameOver();

    virtual bool canMove(Vec2 position) const { return true; }
    virtual void onKiteHeld() {}
    virtual void onKiteSteered() {}
    virtual void onOutOfHearts() {}

    KiteFlight flight_;
    /// Two like pictures, anchored at their bottom edge, that follow each other down for ever.
    std::array<Node*, 2> skies_{};
    std::array<KXSprite*, 2> arrows_{};
    GameCounter* counter_ = nullptr;

private:
    void liftBoardsOverTheSky();
    void initArrows();
    bool holdKite(Touch* touch, Event* event);
    void steerKite(Touch* touch, Event* event);
    void releaseKite(Touch* touch, Event* event);

    void moveBGCloud();
    void moveKite();
    void lean(float sidewaysStep);
    Vec2 trailPosition() const;
    void isKiteCollidedWithMark();
    void takeHit();

    PBase* scene_ = nullptr;
    RefPtr<TouchListener> kiteListener_;
    FlightClouds clouds_;
};

}  // namespace tavvy
