#pragma once

#include "config/GameNumber.h"
#include "framework/node/KXLayer.h"

namespace engine {
class LayerColor;
}

namespace tavvy {

class GameCommand;
class GameState;
class KXButton;
class KXLayerJson;
class NoviceFinger;
class NpcTalking;
class ProgressBar;
class Star;
class TRPopupMenu;
class TRSnapshotLayer;

/// What every game scene has: its buttons, stars and tutorial finger, its opening, its photos and its way out.
///
/// A game scene is a layer in the one running engine scene. Derive it through `GameScene`. Furniture that a scene
/// lacks (the hub has no buttons and no progress bar) is null.
class PBase : public KXLayer {
public:
    /// Receives the last command of a chain.
    using CommandCallback = std::function<void(GameCommand*)>;

    /// The user tags of the next button.
    static constexpr int kNextButtonShown = 2215;
    static constexpr int kNextButtonHidden = 2216;

    ~PBase() override;

    virtual GameNumber getGameNumber() const = 0;
    std::string getGameName() const;

    /// Builds the furniture. A scene calls this first, then its `initSceneJson`.
    bool init() override;
    /// Loads the scene's layout, once, and puts the progress bar into it.
    virtual void initSceneJson(const std::string& file);
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    using KXLayer::visit;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

    // ---- Furniture ----

    KXLayerJson* getSceneJson() const { return sceneJson_; }
    Star* getSceneStar() const { return sceneStar_; }
    ProgressBar* getProgressBar() const { return progressBar_; }
    KXButton* getHomeButton() const { return homeButton_; }
    KXButton* getNextButton() const { return nextButton_; }
    KXButton* getPhotoButton() const { return photoButton_; }
    KXLayer* getParticleButtonLayer() const { return particleButtonLayer_; }
    NoviceFinger* getNoviceFinger() const { return noviceFinger_; }
    void setNoviceFinger(NoviceFinger* finger) { noviceFinger_ = finger; }

    /// The photo button makes room: sliding, with a burst on the next button, or else at once.
    virtual void showNextButton(bool slidePhoto = true, float wait = 0, bool playSound = true);
    virtual void hideNextButton();
    /// True from `showNextButton` to `hideNextButton`, also while a photo hides the button.
    bool isNextButtonShown() const;
    virtual void setParticleButtonVisilbe(bool visible);

    /// False hides the bar; its stars still count.
    virtual bool isExistProgressBar() const { return true; }
    /// The bar only ever rises.
    virtual void setProgressStarNum(ProgressStar stars, bool playSound = true, bool playParticle = true);
    ProgressStar getProgressStarNum() const;
    /// Ends the game: disables the scene now, and after `wait` seconds shows the stars and returns to the hub.
    /// While a photo is open, all of that waits until it is closed.
    void showStarDialog(float wait, GameNumber game = GAME_NUMBER_SELF);

    // ---- The opening ----

    /// Chooses the opening; by default the furniture flies in.
    virtual void initGameState();
    virtual void setGameState(GameState* state);
    virtual void releaseGameState();
    /// Whether the opening is over.
    bool isInNormalState() const;
    /// Hook: the furniture is on its way in.
    virtual void playCustomeInitAni(GameState* state) {}
    /// Hook: the opening is over and the scene is enabled. Play starts here.
    virtual void onGameIntoNormalState() {}
    /// Hook: the curtain is about to fall for another scene. What is out of sight may go, to make room for it.
    virtual void onCurtainFalling() {}
    void setNpcTalking(NpcTalking* talk);
    void onNpcTalkEndCallBack();
    virtual void playGameBgMusic();

    // ---- The tutorial finger, in world points; see NoviceFinger ----

    void startMoveFingerTips(Vec2 from, Vec2 to, int times, float interval);
    void startMoveFingerTipsForever(Vec2 from, Vec2 to, float interval);
    void delayStartMoveFingerTips(Vec2 from, Vec2 to, int times, float interval, float wait);
    void delayStartMoveFingerTipsForever(Vec2 from, Vec2 to, float interval, float wait);
    void delayStartBlinkFingerTipsForever(Vec2 point, float wait);
    void startPlayFingerAndDelayForever(Vec2 from, Vec2 to, float wait);
    void stopMoveFingerTips();
    virtual void onFingerMoveBegin(NoviceFinger* finger) {}
    virtual void onFingerMoveEnd(NoviceFinger* finger) {}

    // ---- Commands ----

    /// Queues a command for the next scene; `clear` drops those queued before.
    virtual void setGameCommand(GameCommand* command, bool clear = true, int order = 0);
    /// Queues the present stars, so that the next step of the game starts with them.
    virtual void setSaveStarCommand(bool clear = true, int order = 0);
    /// Runs what the previous scene queued, with the scene enabled or not meanwhile. With an empty queue nothing
    /// happens, and the callback isn't called.
    virtual void executeCommand(float wait = 0, bool enable = true, CommandCallback callback = {});

    // ---- Buttons ----

    /// Only plays the button sound; a scene overrides it to move on.
    virtual void onClickNextButton(Node* button, KXTouchEvent* event);
    virtual void onClickHomeButton(Node* button, KXTouchEvent* event);
    virtual void onClickPhotoButton(Node* button, KXTouchEvent* event);
    virtual void onPopupMenuClick(Node* button, KXTouchEvent* event);
    virtual void showInfoDialog();

    // ---- Photos. Scenes override the hooks to hide their own tools, and call the base. ----

    /// Captures the scene and shows the preview; with a file, shows that picture.
    virtual void showSnapshot(const std::string& imageFile = {});
    virtual void onSnapshotClick(Node* button, KXTouchEvent* event);
    virtual bool onSnapshotBefore();
    virtual void onSnapshotAfter() {}
    virtual void onSnapshotClosed() { _onSnapshotClosed(true); }
    virtual void _onSnapshotClosed(bool showBanner);

    // ---- The banner ----

    virtual void showGameAds();
    /// Moves the interface clear of the banner, or back, if the banner has come or gone.
    void refreshAdBanner(float seconds);

protected:
    PBase();

    /// For `asyncLoadSceneResource`. A skeleton's path comes without its extension.
    static void preloadLayout(const std::string& file);
    static void preloadSkeleton(const std::string& path);

    bool hasSceneArgument() const { return sceneArgument_.has_value(); }
    /// The scene argument if it is exactly a T, otherwise the fallback.
    template <class T>
    T sceneArgumentOr(T fallback) const {
        const T* value = std::any_cast<T>(&sceneArgument_);
        return value ? *value : fallback;
    }

    /// The builders that `init` and `initSceneJson` call. The zero point means the usual place.
    virtual void initPopupMenu();
    virtual void initSnapshot();
    virtual void initAdsBanner();
    virtual void initPhotoButton(Vec2 position);
    virtual void initNextButton();
    virtual void initHomeButton();
    virtual void initParticleButton();
    virtual void initStar(Vec2 position);
    virtual void initFingerLayer();
    virtual void initProgressBar(Vec2 position, float scale, const std::string& file);

    /// Draws the scene on whole pixels: sharp at any window width, and pictures shown one texel to a pixel cost about
    /// half as much to fill. What moves then moves in whole pixels.
    void drawOnWholePixels() { wholePixels_ = true; }

    SceneArgument sceneArgument_;
    Size winSize_;
    /// On a wide screen these two are the design area, while the rectangle stays the whole window.
    Size visibleSize_;
    Vec2 visibleOrigin_;
    Rect visibleRect_;

    KXLayerJson* sceneJson_ = nullptr;
    KXLayer* topUiLayer_ = nullptr;
    KXLayer* bottomUiLayer_ = nullptr;
    KXButton* homeButton_ = nullptr;
    KXButton* nextButton_ = nullptr;
    KXButton* photoButton_ = nullptr;
    Star* sceneStar_ = nullptr;
    ProgressBar* progressBar_ = nullptr;
    NoviceFinger* noviceFinger_ = nullptr;
    TRPopupMenu* popupMenu_ = nullptr;
    TRSnapshotLayer* snapshotLayer_ = nullptr;
    KXLayer* particleButtonLayer_ = nullptr;
    WeakPtr<NpcTalking> npcTalking_;

private:
    bool wholePixels_ = false;

    using ClickHandler = void (PBase::*)(Node*, KXTouchEvent*);

    bool isHub() const { return getGameNumber() == GameNumber::Hub; }
    KXLayer* addUiLayer();
    KXButton* createButton(const std::string& file, Vec2 position, ClickHandler onClick);
    void onShowNextButtonEnded();
    void onNpcDestoryEnd();
    static bool mayTakePhoto();
    void setFurnitureVisible(bool visible);
    void captureWithWatermark(float lift, const std::function<void()>& capture);
    void onClickParticleButton(Node* button, KXTouchEvent* event);
    void startParticleEffect(int effect);

    RefPtr<GameState> gameState_;
    WeakPtr<ParticleSystem> currentParticle_;
    LayerColor* adBannerBackdrop_ = nullptr;
    bool adBannerShown_ = false;
    bool photoOpen_ = false;
    /// An ending that came while a photo was open.
    std::function<void()> heldEnding_;
};

}  // namespace tavvy
