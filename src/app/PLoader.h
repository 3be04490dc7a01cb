#pragma once

#include <vector>

#include "config/GameNumber.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A scene's entry in the registry. Each scene defines one in its own source file:
/// `const PLoader loader = PLoader::of<P002>();`
class PLoader {
public:
    using CreateScene = Node* (*)(SceneArgument);
    using PreloadScene = void (*)();

    /// For a `GameScene`, with its static `asyncLoadSceneResource` if it has one.
    template <class Scene>
    static PLoader of() {
        PreloadScene preload = nullptr;
        if constexpr (requires { Scene::asyncLoadSceneResource(); }) preload = &Scene::asyncLoadSceneResource;
        return {Scene::kNumber, &Scene::createSceneNode, preload};
    }

    /// Null for a number without a scene.
    static const PLoader* getLoader(GameNumber number);
    /// Every registered scene, in rising order.
    static std::vector<GameNumber> getGameNumbers();

    /// Stays registered while it lives. The first entry of a number wins.
    PLoader(GameNumber number, CreateScene create, PreloadScene preload);
    PLoader(const PLoader&) = delete;
    ~PLoader();

    GameNumber getGameNumber() const { return number_; }
    CreateScene getCreateSceneSelector() const { return create_; }
    /// Null for a scene that preloads nothing.
    PreloadScene getAsyncLoadSceneSelector() const { return preload_; }

private:
    GameNumber number_;
    CreateScene create_;
    PreloadScene preload_;
};

}  // namespace tavvy
