#include "Stage.h"

#include <cstdlib>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace tavvy::fuzz {
namespace {

class Stage : public test::Harness {
public:
    Stage() {
        if (!std::getenv("TAVVY_DEBUG")) setLogSink([](LogLevel, const std::string&) {});
        Director::instance().runWithScene(Scene::create());
        step();
    }
};

}  // namespace

test::Harness& stage() {
    static Stage stage;
    return stage;
}

std::string writeInput(const std::string& name, std::string_view bytes) {
    std::string path = stage().dataDir() + name;
    FileSystem::write(path, bytes);
    return path;
}

void clearStage() {
    if (Scene* scene = Director::instance().getRunningScene()) scene->removeAllChildren();
    stage().step();
    GameManager::removeUnusedDataAndTextureNotScreenShot();
}

}  // namespace tavvy::fuzz

/// The stage is made before the first input, so that an input never meets an engine half made.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavvy::fuzz::stage();
    return 0;
}
