/*
 * Declares the behaviours an animal can switch between, one class for each kind. The base class
 * holds the shared moves, and a subclass picks from them in `execute`, `update` and `onExit`. A
 * state works on the animal it was given and needs it before anything else is called.
 * `getStateType` lets others ask for the kind without a cast.
 */
#pragma once

#include "app/states/StateBase.h"
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "games/p012/AnimalState.h"

namespace tavvy {

class AnimalLayer;

/// How an animal behaves for a while. `AnimalState` says what each kind is for.
class AnimalStateBase : public StateBase {
public:
    // Has to come before `execute` and `update`, which use the pointer unchecked.
    void setAnimalLayer(AnimalLayer* animal) { animalLayer_ = animal; }
    // `NormalState` relies on this default; the crowd check in `P012Control` moves only animals
    // that answer `Normal`.
    virtual AnimalState getStateType() const { return AnimalState::Normal; }

    /// Walks to the animal's target.
    void playAnimationMoveAction();
    /// A state's clock can't be held: these two do nothing.
    void pauseTime() {}
    void resumeTime() {}

protected:
    /// At a walk.
    float secondsTo(Vec2 place) const;
    /// Sets out for the other side of the window.
    void turn();
    // Both axes must match exactly, unlike the check in `NormalState`, which looks at x alone.
    void turnIfArrived();
    /// Hurries to a place in a gathering.
    void gatherAt(Vec2 place, const ActionPtr& then = nullptr);
    void backToNormalAfter(float seconds);
    void runOffScreen(float speedFactor);
    void playMood(const char* animation, bool loop);
    void endMood();

    AnimalLayer* animalLayer_ = nullptr;
};

class NormalState : public AnimalStateBase {
public:
    void execute() override { playAnimationMoveAction(); }
    void update(float seconds) override;
    void onExit() override;
};

class CircleState : public AnimalStateBase {
public:
    AnimalState getStateType() const override { return AnimalState::Circle; }
    void execute() override;
    void update(float seconds) override;
};

class QueueState : public AnimalStateBase {
public:
    AnimalState getStateType() const override { return AnimalState::Queue; }
    void execute() override;
    void update(float seconds) override;
    void onExit() override;
};

class EscapeState : public AnimalStateBase {
public:
    AnimalState getStateType() const override { return AnimalState::Escape; }
    void execute() override { playAnimationMoveAction(); }
    void update(float seconds) override;
    void onExit() override;

private:
    // Never cleared again, so one object serves one escape.
    bool isEscaping_ = false;
};

// Inherits the walk from `execute` and the end of the mood from `onExit`.
class TornadoState : public NormalState {
public:
    AnimalState getStateType() const override { return AnimalState::Tornado; }
    void update(float seconds) override;
};

// The inherited `onExit` ends the looping jump that `execute` starts.
class BoatState : public NormalState {
public:
    AnimalState getStateType() const override { return AnimalState::Boat; }
    void execute() override;
    void update(float seconds) override;
};

// Has no `update` of its own, because its action switches the state on arrival.
class RandomMoveState : public AnimalStateBase {
public:
    AnimalState getStateType() const override { return AnimalState::RandomMove; }
    void execute() override;
    void onExit() override;
};

class CompletedState : public AnimalStateBase {
public:
    AnimalState getStateType() const override { return AnimalState::Completed; }
    void execute() override;
};

class FindedState : public AnimalStateBase {
public:
    AnimalState getStateType() const override { return AnimalState::Finded; }
    void execute() override;
};

class FindErrorState : public AnimalStateBase {
public:
    AnimalState getStateType() const override { return AnimalState::FindError; }
    void execute() override;
    void update(float seconds) override;
    void onExit() override;
};

}  // namespace tavvy
