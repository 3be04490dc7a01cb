#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "framework/Prelude.h"

namespace tavvy {

class PBase;

/// A result that one scene queues in the GameManager and the next one runs, as a link of a chain.
class GameCommand : public Ref {
public:
    /// Receives the last command of the chain.
    using Callback = std::function<void(GameCommand*)>;

    virtual bool init() { return true; }

    int getCommandOrder() const { return commandOrder_; }
    void setCommandOrder(int order) { commandOrder_ = order; }
    void setNextCommand(GameCommand* command) { nextCommand_ = command; }

    /// Does the command's work in `scene`, and hands on when that is done.
    void execute(PBase* scene, Callback callback);
    /// Runs the next command. After the last: calls the callback, enables the scene and empties the queue.
    void gotoNextCommand(PBase* scene, Callback callback);
    void commandCompletedCallBack();

protected:
    /// Hook: the work. It must end, at once or later, in `commandCompletedCallBack`.
    virtual void run(PBase& scene) { commandCompletedCallBack(); }
    /// That call as the last step of an animation, which keeps the command alive until then.
    ActionPtr handOn();

private:
    WeakPtr<PBase> scene_;
    WeakPtr<GameCommand> nextCommand_;
    Callback completionCallback_;
    int commandOrder_ = -1;
};

}  // namespace tavvy
