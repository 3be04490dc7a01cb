#pragma once

#include "app/PBase.h"
#include "app/PLoader.h"

namespace tavvy {

/// Gives a scene its number and its entry point. A whole scene starts like this:
///
///     class P002 : public GameScene<P002, GameNumber::TailDesign> {
///     public:
///         static void asyncLoadSceneResource() { preloadLayout(kLayout); }
///         bool init() override { return initWithLayout(kLayout); }
///         void initSceneJson(const std::string& file) override;  // the base's first, then find the nodes
///         void onGameIntoNormalState() override;                 // play starts
///     };
///
///     const PLoader loader = PLoader::of<P002>();  // in its source file
template <class Self, GameNumber Number>
class GameScene : public PBase {
public:
    static constexpr GameNumber kNumber = Number;

    /// Never null. The argument is in place before `init` runs.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): it is moved; the check misreads the template
    static Node* createSceneNode(SceneArgument argument) {
        GameScene* scene = autoreleased(makeRef<Self>());
        scene->sceneArgument_ = std::move(argument);
        scene->init();
        return scene;
    }

    GameNumber getGameNumber() const final { return Number; }

protected:
    /// The usual `init`: the furniture, then `initSceneJson`.
    bool initWithLayout(const std::string& file) {
        if (!PBase::init()) return false;
        initSceneJson(file);
        return true;
    }
};

}  // namespace tavvy
