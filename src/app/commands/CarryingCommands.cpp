/*
 * Swaps the layers that the commands retained into the layout of the scene that runs them, and
 * completes in the same call.
 */
#include "app/commands/CarryingCommands.h"

#include "app/PBase.h"
#include "framework/layout/KXLayerJson.h"
#include "ui/AdornLayer.h"

namespace tavvy {
namespace {

constexpr const char* kMainLayerName = "layer";

// A null layer, or a scene without a layout, changes nothing, and the command still completes.
void putInLayout(PBase& scene, const char* name, KXLayer* layer) {
    if (layer && scene.getSceneJson()) scene.getSceneJson()->replaceSubNode(name, layer, true);
}

}  // namespace

void GameDonutsCommand::run(PBase& scene) {
    // The empty vector stands in for a missing donut layer.
    for (Node* child : donutLayer_ ? donutLayer_->getChildren() : RefVector<Node>()) {
        if (auto* adornment = dynamic_cast<AdornLayer*>(child)) adornment->setClickAble(false);
    }
    putInLayout(scene, kMainLayerName, donutLayer_);
    commandCompletedCallBack();
}

void GameSelect::run(PBase& scene) {
    putInLayout(scene, kMainLayerName, selectLayer_);
    putInLayout(scene, "deco_layer", decoLayer_);
    commandCompletedCallBack();
}

void GameBottleCommand::run(PBase& scene) {
    putInLayout(scene, kMainLayerName, bottleLayer_);
    commandCompletedCallBack();
}

}  // namespace tavvy
