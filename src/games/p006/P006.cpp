/*
 * Registers the candy machine scene and builds its content by handing the layout to Tools, logging
 * an error if that can't be made.
 */
#include "games/p006/P006.h"

#include "engine/core/Log.h"
#include "games/p006/Tools.h"

namespace tavvy {
namespace {

const PLoader loader(P006::kNumber, &P006::createSceneNode, nullptr);

}  // namespace

bool P006::init() {
    if (!initWithLayout(kLayout)) return false;
    tools_ = Tools::create(sceneJson_, this);
    if (tools_) {
        addChild(tools_);
    } else {
        logError("the candy machine can't be set up from %s", kLayout);
    }
    return true;
}

}  // namespace tavvy
