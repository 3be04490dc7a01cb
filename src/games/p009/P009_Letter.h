#pragma once

#include <array>

#include "app/GameScene.h"

namespace tavvy {

class KXCanvas;
class KXLayer;
class KXSkeletonAnimation;
class KXSprite;

/// The letter is drawn with four pens and an eraser on the paper, which then slides into its envelope. The picture,
/// cut to the paper's shape, travels on to the bottle.
class P009_Letter : public GameScene<P009_Letter, GameNumber::LetterWrite> {
public:
    static constexpr const char* kLayout = "game/json/p009.json";
    static constexpr int kPenCount = 4;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;
    void update(float seconds) override;

    /// The picture handed on: the strokes where the paper is, transparent elsewhere.
    RenderTexture* getRenderLetter() const { return renderLetter_; }
    KXCanvas* getCanvas() const { return canvas_; }
    int getPenIndex() const { return penIndex_; }

private:
    // Setting up
    bool initLetterCanvas();
    void initPenLayer();
    void initEarse();
    KXSprite* pen(int number) const { return pens_[number - 1]; }

    // The pens
    void playCanvasPenIntoGameAni();
    void setPenDafaultState();
    void setCanvasPen(int number);
    void onClickPen(Node* clicked, KXTouchEvent* event);
    /// From the first pen to the paper.
    void startHint();
    void restartHint();

    // Drawing and erasing
    void onCanvasDrawing(KXCanvas* canvas, Touch* touch);
    bool onEarseTouchAble(Node* eraser, KXTouchEvent* event);
    void onEarseTouchEnded(Node* eraser, KXTouchEvent* event);
    void onCanvasTouchDrawEnd(KXCanvas* canvas, Touch* touch);
    void playEraserIdle();
    void renderLetter();
    void visitNode(Node* node);

    // Sending it off
    bool onTapPaper(Node* node, KXTouchEvent* event);
    void flyEnvelopeToMiddle();
    void sendLetter();

    KXCanvas* canvas_ = nullptr;
    RenderTexture* renderLetter_ = nullptr;
    KXSprite* paperCopy_ = nullptr;
    /// All null if the layout is incomplete.
    KXSprite* paper_ = nullptr;
    KXLayer* paperLayer_ = nullptr;
    KXSkeletonAnimation* front_ = nullptr;
    /// The pens' tray.
    KXLayer* tray_ = nullptr;
    KXSprite* eraser_ = nullptr;
    std::array<KXSprite*, kPenCount> pens_{};
    /// They point up at the paper when it is ready to go.
    std::array<KXSprite*, 2> arrows_{};
    int penIndex_ = 1;
};

}  // namespace tavvy
