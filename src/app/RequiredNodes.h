#pragma once

#include <string>

#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

/// Looks up the layout nodes that a scene can't play without. Fetch them all, then ask `allFound` once.
class RequiredNodes {
public:
    /// A null layout has no nodes.
    explicit RequiredNodes(const KXLayerJson* layout) : layout_(layout) {}

    /// Null, with a log line, when the layout has no such node of that type.
    template <class T = KXSprite>
    T* get(const std::string& name) {
        T* node = layout_ ? dynamic_cast<T*>(layout_->getSubNode(name)) : nullptr;
        if (!node) {
            logError("The layout lacks the node \"%s\"", name.c_str());
            allFound_ = false;
        }
        return node;
    }

    /// The same for a child of `parent` found by its name, for nodes that a layout received from elsewhere and so
    /// doesn't list. A null parent has no children.
    template <class T = KXSprite>
    T* child(const Node* parent, const std::string& name) {
        T* node = parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
        if (!node) {
            logError("The layout lacks the node \"%s\" in \"%s\"", name.c_str(),
                     parent ? parent->getName().c_str() : "");
            allFound_ = false;
        }
        return node;
    }

    bool allFound() const { return allFound_; }

private:
    const KXLayerJson* layout_;
    bool allFound_ = true;
};

}  // namespace tavvy
