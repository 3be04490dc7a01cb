#pragma once

#include "config/GameNumber.h"
#include "framework/node/KXLayer.h"

namespace tavvy {

/// A developer's menu that lists the scene numbers by their names and jumps to the one chosen, if it is registered.
class TestGameMenu : public KXLayer {
public:
    /// As a modal dialog over the running scene.
    static void show();

    bool init() override;

private:
    static void onMenuItemClick(GameNumber number);
    void onMenuItemBackClick();
};

}  // namespace tavvy
