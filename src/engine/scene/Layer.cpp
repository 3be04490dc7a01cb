/*
 * Gives a layer its pivot and window size through the `Node` versions of the setters, so a
 * subclass's overrides don't run here.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    Node::setAnchorPoint(kAnchorMiddle);
}

bool Layer::init() {
    Node::setContentSize(Director::instance().getWinSize());
    return true;
}

Scene* Scene::create() { return engine::create<Scene>(); }

}  // namespace engine
