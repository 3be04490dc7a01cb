#pragma once

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

class KXCanvas;
class KXSkeletonAnimation;
class ModelBase;

/// A face treatment for Tavvy, seen close up: a sponge wipes off the dirt, a jar puts on a mask, a brush spreads
/// cream and a spray rinses. The tools come one after another, and each is dragged onto her face.
///
/// A tool's user tag is 1 once it has met the face during the present touch, else -1; its saved position is its home.
class P008_Face : public GameScene<P008_Face, GameNumber::SpaFace> {
public:
    /// The tool in use; `None` before the first arrives.
    enum class ToolStep { None, Sponge, Mask, Brush, Spray, Done };

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    ~P008_Face() override;

    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    bool isExistProgressBar() const override { return false; }
    void onEnterTransitionDidFinish() override;
    void onGameIntoNormalState() override;
    void onFingerMoveBegin(NoviceFinger* finger) override;
    void onFingerMoveEnd(NoviceFinger* finger) override {}
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    ToolStep getToolStep() const { return toolStep_; }
    KXSprite* getCurrentTool() const { return currentTool_; }

    // ---- Cream coverage, measured on a painted picture; play ends the brush by opacity instead ----

    void initCanvas();
    bool isCreamSucess() const;
    void update(float seconds) override;

private:
    static constexpr const char* kLayout = "game/json/p008_face.json";

    /// Fetches the layout's nodes and its tools; false, with a log line, when one is missing.
    bool findNodes();
    void initTavroMode();
    void beginGame();
    void showNextTool();
    void arrive(KXSprite* tool);
    void endCurTool();
    void endGame();
    bool onToolTouchBegin(Node* node, KXTouchEvent* event);
    void onToolTouchMove(Node* node, KXTouchEvent* event);
    void onToolTouchEnd(Node* node, KXTouchEvent* event);
    void startWiping(KXSprite& sponge, KXTouchEvent& event);
    void startMask(KXSprite& jar);
    void startCreaming(KXSprite& brush);
    void spray(KXSprite& bottle);
    void flyBack(KXSprite& tool);
    void playItemBounceEffectUpdate(float seconds);
    void react();
    float durationOf(const std::string& animation) const;

    KXSkeletonAnimation* faceSkeleton_ = nullptr;
    ModelBase* princess_ = nullptr;
    ToolStep toolStep_ = ToolStep::None;
    int nextToolIndex_ = 0;
    KXSprite* currentTool_ = nullptr;
    RefVector<KXSprite> tools_;
    RefPtr<KXSprite> creamMask_;
    RefPtr<RenderTexture> creamTexture_;
    KXCanvas* creamCanvas_ = nullptr;
    KXSkeletonAnimation* waterSkeleton_ = nullptr;
    KXSprite* hintTool_ = nullptr;
    /// The layout's nodes, which stay in it for the scene's life. The scene plays only when it has them all and
    /// Tavvy has her skeleton.
    Node* tavro_ = nullptr;
    KXLayer* faceRect_ = nullptr;
    KXLayer* bowlLayer_ = nullptr;
    KXSprite* bowl_ = nullptr;
    KXSprite* bowlCover_ = nullptr;
    Node* waterRect_ = nullptr;
    Node* waterPos_ = nullptr;
    Node* brushParticle_ = nullptr;
    Node* cleanParticle_ = nullptr;
    Node* waterParticle_ = nullptr;
    bool playable_ = false;
    bool begun_ = false;
};

}  // namespace tavvy
