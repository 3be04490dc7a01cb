#pragma once

#include "framework/node/KXLayer.h"

namespace tavvy {

/// A layer as large as a framework sprite, holding a copy of it in its middle. The node must be a framework sprite;
/// anything else gives null.
class DonutsLayer : public KXLayer {
public:
    static DonutsLayer* create(Node* node);

    virtual bool init(Node* node);
    void onEnterTransitionDidFinish() override { KXLayer::onEnterTransitionDidFinish(); }
};

}  // namespace tavvy
