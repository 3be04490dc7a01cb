#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A window-sized node, placed by its bottom left corner and pivoting about its middle.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
    bool init() override;
};

/// The root of what the director shows.
class Scene : public Layer {
public:
    static Scene* create();
};

}  // namespace engine
