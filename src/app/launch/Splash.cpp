/*
 * Waits on an empty scene while the movie scene is built, then swaps the two. The steps run as a
 * chain of one-shot timers that starts once the transition into this scene has finished.
 */
#include "app/launch/Splash.h"

#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/launch/CGMovie.h"
#include "engine/scene/Director.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr int kShortestStayMilliseconds = 3000;

}  // namespace

Scene* Splash::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(engine::create<Splash>());
    return scene;
}

bool Splash::init() {
    initTime_ = KXUtils::millisecond();
    return Layer::init();
}

void Splash::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleOnce(&Splash::onCreateNextScene);
}

void Splash::onCreateNextScene() {
    g_isHomepageToMain = true;
    nextScene_ = CGMovie::createScene();
    // The three seconds count from `init`, so the time spent building the movie scene is part of
    // them and not added on top.
    const float wait = PUtils::secondsLeft(initTime_, kShortestStayMilliseconds);
    if (wait <= 0) return onGotoNextScene();
    scheduleOnce(&Splash::onGotoNextScene, wait);
}

void Splash::onGotoNextScene() {
    Director::instance().replaceScene(nextScene_);
    KXUtils::callaction_void(KX_ACTION_SPLASH_OVER);
    // Let go only after the director has been given the scene; until then this reference holds it
    // between the two timers.
    nextScene_.reset();
}

}  // namespace tavvy
