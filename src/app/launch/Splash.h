#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"
#include "framework/Prelude.h"

namespace tavvy {

/// The first scene. It is empty: it waits three seconds under the host's launch picture, then gives way to the movie.
class Splash : public Layer {
public:
    static Scene* createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;

private:
    void onCreateNextScene();
    void onGotoNextScene();

    std::int64_t initTime_ = 0;
    RefPtr<Scene> nextScene_;
};

}  // namespace tavvy
