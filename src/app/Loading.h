#pragma once

#include <cstdint>

#include "config/GameNumber.h"
#include "engine/actions/Easing.h"
#include "framework/node/KXLayer.h"

namespace tavvy {

class KXLayerJson;

/// The curtain behind which one game scene is exchanged for the next. It takes every touch while it exists.
class Loading : public KXLayer {
public:
    enum class Phase { ComingIn, Exchanging, GoingOut };

    static constexpr int kCurtainTag = 36214;

    /// Null when refused: another curtain is up, or the number has no scene. In the second case the present scene is
    /// enabled again.
    static Loading* gotoScene(GameNumber target, SceneArgument argument = {});
    /// The curtain alone, down for two seconds, to hide a change within a scene. Nothing happens while another is up.
    static void showLoading();
    /// True from a request until its curtain has gone.
    static bool isLoading() { return s_isLoading; }

    /// Null for a number without a scene.
    static Node* createNextSceneNode(GameNumber target, SceneArgument argument);
    static bool shouldDisplayVideoAds(GameNumber target);

    GameNumber getTarget() const { return target_; }
    /// From when the old scene has gone until the new one has been built.
    bool isWaitingForScene() const { return isSwitch() && phase_ == Phase::Exchanging && !nextScene_; }

    bool init() override { return init(GameNumber::None, {}); }
    bool init(GameNumber target, SceneArgument argument);
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    static Loading* drop(GameNumber target, SceneArgument argument);

    bool isSwitch() const { return target_ != GameNumber::None; }
    void initLayout();
    void initModel();

    void gotoPhase(Phase phase);
    void doLoading();
    void slide(float wait, float y, Easing easing, std::function<void()> done);
    void exchangeScenes();
    void fitToWindow();
    void releaseResources();
    void loadNextSceneResources();
    void loadNextSceneSound();
    void stopCountingPreloads();
    void createAndShowNextScene();
    void showNextScene();
    void onLoadScene3StepCompleted();
    void releasePictures();

    static inline bool s_isLoading = false;

    GameNumber target_ = GameNumber::None;
    SceneArgument argument_;
    RefPtr<Node> nextScene_;
    Phase phase_ = Phase::ComingIn;
    std::int64_t exchangeStart_ = 0;
    int pendingPreloads_ = 0;
    RefPtr<CustomListener> startListener_;
    RefPtr<CustomListener> completeListener_;
    /// Null if its file is missing.
    KXLayerJson* layout_ = nullptr;
    std::string guestSkeleton_;
    std::string guestAtlas_;
};

/// Set on the way from the movie to the first hub, which is spared an interstitial. The next curtain clears it.
inline bool g_isHomepageToMain = false;

}  // namespace tavvy
