/*
 * Passes the scene and the callback down the chain: execute stores both, run does the work, and
 * commandCompletedCallBack gives them to the next link's execute.
 */
#include "app/commands/GameCommand.h"

#include "app/GameManager.h"
#include "app/PBase.h"
#include "engine/actions/Actions.h"

namespace tavvy {

void GameCommand::execute(PBase* scene, Callback callback) {
    // The end of the chain empties the queue, which may be this command's only owner.
    const RefPtr<GameCommand> self = this;
    scene_ = scene;
    completionCallback_ = std::move(callback);
    run(*scene);
}

void GameCommand::gotoNextCommand(PBase* scene, Callback callback) {
    if (nextCommand_) return nextCommand_->execute(scene, std::move(callback));
    if (callback) callback(this);
    scene->setEnabled(true, true);
    GameManager::getInstance()->cleanAllGameCommandFromVector();
}

void GameCommand::commandCompletedCallBack() {
    // The scene is held weakly, so an animation that outlives it ends here. Taking the callback
    // out leaves this command without a copy.
    if (scene_) gotoNextCommand(scene_, std::exchange(completionCallback_, nullptr));
}

ActionPtr GameCommand::handOn() {
    return call([self = RefPtr(this)] { self->commandCompletedCallBack(); });
}

}  // namespace tavvy
