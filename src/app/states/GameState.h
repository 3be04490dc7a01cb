#pragma once

#include "app/states/StateBase.h"
#include "engine/core/Geometry.h"

namespace tavvy {

class KXBase;
class PBase;

/// A step of a scene's opening.
class GameState : public StateBase {
public:
    /// As a wait: the node is sent outside the window and stays there.
    static constexpr float kStayAway = -1;

    void setOwner(PBase* owner) { owner_ = owner; }

    virtual void playContentCustomeAni();
    /// These two bring a node in from above or from the left after `wait` seconds. Null and hidden nodes are left
    /// alone.
    virtual void initTopNode(KXBase* node, bool rotate, float wait);
    virtual void initLeftNode(KXBase* node, bool rotate, float wait);
    void playNodeAction(KXBase* node, Vec2 target, float wait, bool rotate);

protected:
    PBase* owner_ = nullptr;

private:
    void flyInFrom(Vec2 worldStart, KXBase* node, bool rotate, float wait);
};

/// The usual opening: the furniture flies in, and play starts after two seconds.
class PlayInitAniState : public GameState {
public:
    static PlayInitAniState* create() { return engine::create<PlayInitAniState>(); }
    void execute() override;
    void update(float seconds) override;
};

/// The opening of a show scene: no stars, and the particle buttons fly in too.
class PlayPartilceShowAniState : public PlayInitAniState {
public:
    static PlayPartilceShowAniState* create() { return engine::create<PlayPartilceShowAniState>(); }
    void execute() override;
};

/// The opening of a game's first scene: the princess and a guest talk.
class PlayNpcAniState : public GameState {
public:
    static PlayNpcAniState* create() { return engine::create<PlayNpcAniState>(); }
    void execute() override;
};

/// After the talk, the furniture returns to its saved places.
class EndNpcInitAniState : public GameState {
public:
    static EndNpcInitAniState* create() { return engine::create<EndNpcInitAniState>(); }
    void execute() override;
    void update(float seconds) override;
    void initTopNode(KXBase* node, bool rotate, float wait) override;
    void initLeftNode(KXBase* node, bool rotate, float wait) override;
};

/// The end of every opening: the scene is enabled and plays.
class GameNormalState : public GameState {
public:
    static GameNormalState* create() { return engine::create<GameNormalState>(); }
    void execute() override;
};

}  // namespace tavvy
