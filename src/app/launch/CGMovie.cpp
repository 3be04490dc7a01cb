/*
 * Starts the movie once the scene's transition is over, and moves on to the hub when the host
 * answers. The host draws the skip button itself, so it is given the picture's path and its
 * rectangle.
 */
#include "app/launch/CGMovie.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/Stores.h"
#include "app/VisibleRect.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"

namespace tavvy {
namespace {

constexpr const char* kMovieFile = "movie/game.mp4";
constexpr const char* kSkipFile = "game/01_common/skip.png";
constexpr float kSkipMargin = 20;

Rect skipButtonRect() {
    const RefPtr<Image> image = Image::load(kSkipFile);
    // An image that does not load gives an empty rectangle at the margin.
    const Size size = image ? Size(image->getWidth(), image->getHeight()) : Size();
    // In a window 1000 wide, a picture 60 wide gets x = 1000 - 60 - 20 = 920.
    return {{VisibleRect::getVisibleRect().size.width - size.width - kSkipMargin, kSkipMargin}, size};
}

}  // namespace

Scene* CGMovie::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(engine::create<CGMovie>());
    return scene;
}

bool CGMovie::init() {
    if (!Layer::init()) return false;
    addChild(LayerColor::create(Color4B(kBlack)));
    return true;
}

void CGMovie::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    playCGMovie();
}

Scene* CGMovie::createNextScene() {
    nextScene_ = Scene::create();
    nextScene_->addChild(Loading::createNextSceneNode(GameNumber::Hub, {}));
    return nextScene_;
}

void CGMovie::playCGMovie() {
    // The bridge keeps its callback, and runs it again for any later answer.
    const auto onMovieOver = [movie = WeakPtr(this)](int, const std::string&) {
        if (movie) movie->gotoNextScene();
    };
    KXUtils::playVideo(FileSystem::fullPath(kMovieFile), onMovieOver, FileSystem::fullPath(kSkipFile),
                       skipButtonRect());
}

void CGMovie::gotoNextScene() {
    // A repeated answer during the load must not start a second one.
    if (Loading::isLoading()) return;
    g_isHomepageToMain = true;
    Loading::gotoScene(GameNumber::Hub);
    if (!isFromStore(kStoreGooglePlay, kStoreOppo)) Common::showChartBoostOnPlayButton(true);
}

}  // namespace tavvy
