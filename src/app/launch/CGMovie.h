#pragma once

#include "engine/scene/Layer.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A black scene over which the host plays the intro movie. Its engine scene stays for good, as the stage of the game.
class CGMovie : public Layer {
public:
    static Scene* createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    /// Builds an engine scene that holds the hub, and keeps it for as long as the movie lives.
    Scene* createNextScene();

private:
    void playCGMovie();
    void gotoNextScene();

    RefPtr<Scene> nextScene_;
};

}  // namespace tavvy
