/*
 * Lowers a curtain over the running scene, swaps the game scene behind it and raises it again.
 * `gotoScene` checks the request, `drop` puts the curtain on the stage, and
 * `onEnterTransitionDidFinish` starts the phases, each of which ends by calling `gotoPhase` for
 * the next. During the exchange the old scene is removed, its resources are released, and the new
 * scene is built once the count of pending preloads reaches zero. `showLoading` takes the same
 * path with `GameNumber::None` as target, which replaces the exchange with a pause. `s_isLoading`
 * is raised in `drop` and lowered in `onExit`, so a second curtain is refused in between.
 */
#include "app/Loading.h"

#include <algorithm>
#include <memory>

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PBase.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/Stores.h"
#include "app/VisibleRect.h"
#include "config/ModelTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/Atlas.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXLayerJsonPreload.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "framework/platform/TRToolbar.h"
#include "framework/platform/WidgetBasics.h"

namespace tavvy {
namespace {

constexpr int kCurtainZ = 99999;
constexpr int kCurtainGlobalZ = 999999;

constexpr float kSlideSeconds = 0.5f;
constexpr float kSettleSeconds = 0.1f;
/// The old scene's nodes are gone by the end of the frame that removed them; a frame later its pictures can go.
constexpr float kReleaseDelaySeconds = 0.02f;
constexpr int kShortestExchangeMilliseconds = 500;
constexpr float kAloneSeconds = 2;
/// The drifting bottle's sea has to fill before it is seen.
constexpr float kSeaFillSeconds = 1.5f;

constexpr int kGuestCount = 7;
constexpr int kGuestTrack = 1;
constexpr const char* kGuestAnimations[] = {"aniMark01", "aniMark02", "aniMark03", "aniNod",
                                            "aniSalute", "aniSmile",  "aniWave",   "aniWow"};

// Null while no scene is running, which is why both public entry points test it before they drop a
// curtain.
Scene* stage() { return Director::instance().getRunningScene(); }

/// What the curtain showed, to be let go of once it is gone.
struct CurtainPictures {
    RefVector<Texture> textures;
    std::string skeleton;
};

// Each texture may be listed once only: the list's own references are part of the count that
// `releaseCurtainPictures` compares, and a duplicate would make an unused texture look used.
void addOnce(Texture* texture, RefVector<Texture>& textures) {
    if (texture && std::ranges::find(textures, texture, &RefPtr<Texture>::get) == textures.end())
        textures.emplace_back(texture);
}

// Finds the textures of sprites in the whole subtree. The guest's skeleton is covered by
// `addAtlasPages` instead.
void collectTextures(const Node& node, RefVector<Texture>& textures) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) addOnce(sprite->getTexture(), textures);
    for (const Node* child : node.getChildren()) collectTextures(*child, textures);
}

// Page names are relative to the atlas file, so its folder is put in front to form the cache key.
// A page that is not in the cache adds nothing.
void addAtlasPages(const std::string& atlasFile, RefVector<Texture>& textures) {
    const TextureCache& cache = Director::instance().getTextureCache();
    for (const std::string& page : Atlas::listPageNames(KXLayerJson::readJsonFileData(atlasFile))) {
        addOnce(cache.getTextureForKey(directoryOf(atlasFile) + page).get(), textures);
    }
}

/// The next curtain loads them again: between two switches they would only burden the scene.
void releaseCurtainPictures(const CurtainPictures& pictures) {
    // The skeleton data goes first because it holds textures too; left in place, it would keep
    // their counts above two.
    if (!pictures.skeleton.empty()) KXSkeletonDataCache::getInstance()->removeSkeletonData(pictures.skeleton);
    TextureCache& cache = Director::instance().getTextureCache();
    // Held by the cache and by this list alone.
    constexpr int kOnlyCachedCount = 2;
    for (Texture* texture : pictures.textures) {
        // A picture that the new scene also uses has a further holder, so its count is at least
        // three and it stays cached.
        if (texture->getReferenceCount() == kOnlyCachedCount) cache.removeTexture(texture);
    }
}

// Scenes disable themselves before they ask for a switch.
void enablePresentScene() {
    for (Node* child : stage()->getChildren()) {
        if (auto* scene = dynamic_cast<PBase*>(child)) scene->setEnabled(true, true);
    }
}

// What the present scene lets go of is freed before the curtain's pictures are decoded.
void makeRoomForCurtain() {
    for (Node* child : stage()->getChildren()) {
        if (auto* scene = dynamic_cast<PBase*>(child)) scene->onCurtainFalling();
    }
    GameManager::getInstance()->removeUnusedDataAndTextureNotScreenShot();
}

}  // namespace

// The target is checked before anything is freed or dropped, so a refused request leaves the
// present scene's resources alone.
Loading* Loading::gotoScene(GameNumber target, SceneArgument argument) {
    if (s_isLoading || !stage()) return nullptr;
    if (!PLoader::getLoader(target)) {
        logError("There is no scene %d to switch to", static_cast<int>(target));
        enablePresentScene();
        return nullptr;
    }
    makeRoomForCurtain();
    return drop(target, std::move(argument));
}

void Loading::showLoading() {
    if (!s_isLoading && stage()) drop(GameNumber::None, {});
}

Loading* Loading::drop(GameNumber target, SceneArgument argument) {
    Loading* curtain = engine::create<Loading>(target, std::move(argument));
    // Raised before `addChild`, so whatever that call sets off already finds a curtain up.
    // `onExit` undoes both this and the disabled back key.
    s_isLoading = true;
    TRToolbar::setBackKeyEnabled(false);
    stage()->addChild(curtain, kCurtainZ, kCurtainTag);
    return curtain;
}

Node* Loading::createNextSceneNode(GameNumber target, SceneArgument argument) {
    const PLoader* loader = PLoader::getLoader(target);
    return loader ? loader->getCreateSceneSelector()(std::move(argument)) : nullptr;
}

// Within a group of games only the group's first scene qualifies; among scenes outside the groups,
// only the hub.
bool Loading::shouldDisplayVideoAds(GameNumber target) {
    const int group = gameGroupOf(target);
    return group > 0 ? target == firstSceneOf(group) : target == GameNumber::Hub;
}

bool Loading::init(GameNumber target, SceneArgument argument) {
    if (!KXLayer::init()) return false;
    target_ = target;
    argument_ = std::move(argument);
    listenToWholeWindow(*this, true);
    initLayout();
    return true;
}

void Loading::initLayout() {
    const std::string& file = GameManager::getInstance()->loadingLayoutPath;
    layout_ = KXLayerJson::create(file);
    if (!layout_) return;
    // The anchor has to count here: with its bottom middle placed at the top of the window, the
    // layout hangs just out of sight above it. Sliding to y = 0 then covers the window.
    layout_->setIgnoreAnchorPointForPosition(false);
    layout_->setAnchorPoint(kAnchorMiddleBottom);
    layout_->setPosition(VisibleRect::top());
    if (file == GameManager::kGuestLoadingLayout) initModel();
    addChild(layout_);
}

void Loading::initModel() {
    if (isFromStore(kStoreChinaTelecom)) return;
    // The result is dereferenced at once, so every number from 1 to `kGuestCount` needs a row in
    // the table.
    const QModelTemplate& row = *QModelTemplate::find(PUtils::randomInt(1, kGuestCount));
    auto* guest = KXSkeletonAnimation::createWithData(
        KXSkeletonDataCache::getInstance()->addSkeletonData(row.SkeletonFile, row.AtlasFile));
    if (!guest) return;
    // Recorded only once the guest exists. Empty names tell `releasePictures` and
    // `releaseCurtainPictures` that there is no skeleton or atlas to let go of.
    guestSkeleton_ = row.SkeletonFile;
    guestAtlas_ = row.AtlasFile;
    guest->setToSetupPose();
    guest->setSkin(row.SkinName);
    guest->playAnimation(PUtils::randomOf(kGuestAnimations), true, kGuestTrack);
    layout_->replaceSubNode("people", guest, true);
    if (Node* water = layout_->getSubNode(row.ModelKind == CharacterKind::Boy ? "boywater" : "girlwater")) {
        water->setVisible(true);
    }
}

void Loading::onEnterTransitionDidFinish() {
    PUtils::setKXBaseGlobalZorder(this, kCurtainGlobalZ);
    KXLayer::onEnterTransitionDidFinish();
    if (target_ == GameNumber::Hub && !g_isHomepageToMain) {
        Common::showChartBoost(KXChartboostLocation::Loading, true, false);
    }
    g_isHomepageToMain = false;
    // `phase_` is still `ComingIn`, so this call starts the slide down.
    doLoading();
}

void Loading::onExit() {
    KXLayer::onExit();
    // The listeners capture `this`, so they must not outlive the curtain's time on the stage, even
    // if it is removed in the middle of an exchange.
    stopCountingPreloads();
    s_isLoading = false;
    TRToolbar::setBackKeyEnabled(true);
}

void Loading::gotoPhase(Phase phase) {
    phase_ = phase;
    doLoading();
}

void Loading::doLoading() {
    switch (phase_) {
        case Phase::ComingIn: slide(0, 0, Easing::BackOut, [this] { gotoPhase(Phase::Exchanging); }); break;
        case Phase::Exchanging:
            if (isSwitch()) {
                exchangeScenes();
            } else {
                // Without a target the curtain stays down for 0.1 + 2 = 2.1 seconds and the scene
                // behind it is left in place.
                runActionDelay(kSettleSeconds + kAloneSeconds, [this] { gotoPhase(Phase::GoingOut); });
            }
            break;
        case Phase::GoingOut:
            // Raising the layout by the window's height takes it out of sight. For the letter
            // drift it waits 1.5 seconds first, so the whole step lasts 2 seconds.
            slide(target_ == GameNumber::LetterDrift ? kSeaFillSeconds : 0, VisibleRect::getWinsize().height,
                  Easing::SineOut, [this] { onLoadScene3StepCompleted(); });
            break;
    }
}

void Loading::slide(float wait, float y, Easing easing, std::function<void()> done) {
    // Without a layout there is nothing to move, but the same time passes and `done` still runs,
    // so the phases go on.
    if (!layout_) return runActionDelay(wait + kSlideSeconds, std::move(done));
    const ActionPtr move = ease(easing, moveTo(kSlideSeconds, {layout_->getPositionX(), y}));
    layout_->runAction(sequence(delay(wait), move, call(std::move(done))));
}

void Loading::exchangeScenes() {
    // A copy, because each removal changes the parent's own list while the loop is running.
    const RefVector<Node> children = getParent()->getChildren();
    for (Node* child : children) {
        if (child != this) child->removeFromParent();
    }
    fitToWindow();
    exchangeStart_ = KXUtils::millisecond();
    runActionDelay(kReleaseDelaySeconds, [this] {
        // Releasing has to come first: `unloadAll` would otherwise throw out the sounds that
        // `loadNextSceneSound` has just loaded.
        releaseResources();
        loadNextSceneResources();
        loadNextSceneSound();
    });
}

// A window that has changed its shape since the last scene was built is filled by the next one; the curtain stays
// over the middle of it.
void Loading::fitToWindow() {
    Director::instance().getView().setDesignResolutionSize(kDesignSize);
    listenToWholeWindow(*this, true);
    // The middle is read again only after the design resolution has been set, since it may have
    // moved. The height stays as the slide left it.
    if (layout_) layout_->setPositionX(VisibleRect::top().x);
}

void Loading::releaseResources() {
    GameManager::getInstance()->removeUnusedDataAndTexture();
    Common::sound.stopAll();
    Common::sound.unloadAll();
}

// Counts preloads by their start and complete events. With one already under way and two started
// by `preload`, the count goes from 1 to 3, and the third completion builds the scene. A scene
// without a preload function is built at once.
void Loading::loadNextSceneResources() {
    const PLoader::PreloadScene preload = PLoader::getLoader(target_)->getAsyncLoadSceneSelector();
    if (!preload) return createAndShowNextScene();

    // Preloads that are already under way will report their completion too.
    pendingPreloads_ = KXLayerJsonPreload::getInstance()->getTaskCount();
    auto& events = EventDispatcher::instance();
    // Both listeners are in place before `preload` runs, so that events sent during that call are
    // counted.
    startListener_ = events.addCustomListener(kAsyncPreloadStartEvent, [this](CustomEvent*) { ++pendingPreloads_; });
    completeListener_ = events.addCustomListener(kAsyncPreloadCompleteEvent, [this](CustomEvent*) {
        if (--pendingPreloads_ == 0) createAndShowNextScene();
    });
    preload();
    // If nothing was started, no completion will ever arrive and the scene is built here. If
    // everything completed within `preload`, the count is zero as well, but the listener is
    // already removed, which prevents a second scene.
    if (pendingPreloads_ == 0 && completeListener_->isRegistered()) createAndShowNextScene();
}

void Loading::loadNextSceneSound() {
    Common::loadCommonEffect();
    // A scene outside the groups has group 0 and gets the common sounds alone.
    if (const int group = gameGroupOf(target_)) Common::sound.preload(gameGroupWord(group));
}

// Runs before the next scene is built and again in `onExit`, so the listeners may be null or
// already removed by then.
void Loading::stopCountingPreloads() {
    EventDispatcher::instance().removeListener(startListener_);
    EventDispatcher::instance().removeListener(completeListener_);
}

void Loading::createAndShowNextScene() {
    // The new scene's own preloads must not create it a second time.
    stopCountingPreloads();
    // The argument is moved out, so this can happen only once per curtain. `nextScene_` holds the
    // new scene, which is autoreleased, through the wait below.
    nextScene_ = createNextSceneNode(target_, std::move(argument_));
    Memory::trim();
    // Time counts from the removal of the old scene. If the new one is ready after 320 ms, the
    // remaining 180 ms are waited out; after 500 ms or more it is shown at once.
    const float wait = PUtils::secondsLeft(exchangeStart_, kShortestExchangeMilliseconds);
    if (wait <= 0) return showNextScene();
    runActionDelay(wait, [this] { showNextScene(); });
}

void Loading::showNextScene() {
    // Added at z-order 0, so it lies beneath the curtain, which then begins to rise.
    getParent()->addChild(std::exchange(nextScene_, nullptr), 0);
    gotoPhase(Phase::GoingOut);
}

void Loading::onLoadScene3StepCompleted() {
    // Must come before the removal, as it walks the curtain's nodes and reads its guest names.
    releasePictures();
    removeFromParent();
}

void Loading::releasePictures() {
    static constexpr char kReleaseTimer[] = "releaseCurtainPictures";
    // Shared, so that copies of the callback hold each picture once.
    const auto pictures = std::make_shared<CurtainPictures>(CurtainPictures{.skeleton = guestSkeleton_});
    collectTextures(*this, pictures->textures);
    if (!guestAtlas_.empty()) addAtlasPages(guestAtlas_, pictures->textures);
    // The curtain's nodes hold their pictures until the end of this frame.
    Scheduler::instance().scheduleOnce(stage(), kReleaseTimer, [pictures](float) {
        releaseCurtainPictures(*pictures);
        Memory::trim();
    });
}

}  // namespace tavvy
