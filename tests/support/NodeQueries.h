#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy::test {

/// The nodes at and below `root` that match, parents first. A null root is the running scene.
std::vector<Node*> findNodes(const std::function<bool(Node&)>& matches, Node* root = nullptr);

template <class T>
std::vector<T*> findAll(Node* root = nullptr) {
    std::vector<T*> found;
    for (Node* node : findNodes([](Node& candidate) { return dynamic_cast<T*>(&candidate); }, root)) {
        found.push_back(dynamic_cast<T*>(node));
    }
    return found;
}

/// Null when there is none.
template <class T>
T* findFirst(Node* root = nullptr) {
    const std::vector<T*> found = findAll<T>(root);
    return found.empty() ? nullptr : found.front();
}

/// Where the node's picture or touch area lies in the world.
Rect worldBox(Node& node);
/// Visible with all its ancestors, and at least partly inside the window.
bool isOnScreen(Node& node);
/// The world boxes of the pictures that a node and those within it show on screen, each cut to the clips of the layers
/// around it: a list's cells that have scrolled out of its window show nothing.
std::vector<Rect> drawnParts(Node& root);
/// How much of `box` the parts cover, where two of them overlap once.
float coveredArea(const std::vector<Rect>& parts, const Rect& box);
/// The middle of the part of its box that is inside the window.
Vec2 centerOnScreen(Node& node);
/// The tree as JSON: class, name, tag, visibility, opacity, world box and playing animation.
std::string describeTree(Node& root);

}  // namespace tavvy::test
