// The letter scene's play: the pens come in, the child draws and erases, and the letter is sent off.

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/commands/CarryingCommands.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXButton.h"
#include "framework/node/KXSprite.h"
#include "framework/node/paint/KXCanvas.h"
#include "games/p009/P009_Letter.h"

namespace tavvy {
namespace {

constexpr const char* kPlayVoice = "P009:007";
constexpr const char* kSlideSound = "Common:005";
constexpr const char* kPenVoice = "P009:012";
constexpr const char* kPenSound = "Common:009";
constexpr const char* kEraserSound = "Common:010";
constexpr const char* kDrawingSound = "P009:011";
constexpr const char* kArrowsSound = "Common:047";
constexpr const char* kSendSound = "P009:013";
constexpr const char* kArrivedSound = "Common:023";
constexpr const char* kPenParticles = "magic.plist";
constexpr const char* kArrivedParticles = "complete.plist";

constexpr const char* kFirstBrush = "game/03_minigame/p009/color/001.png";
constexpr float kEraserSize = 2.5f;
constexpr std::uint8_t kEraserOpacity = 255;

struct PenLook {
    float size;
    int opacity;  ///< Below zero: left as the brush has it.
    int step;
    int randomTurn;  ///< Degrees; zero turns nothing.
};
// Indexed by pen number, which starts at 1, hence the extra first row: setCanvasPen() turns back
// before it would read row 0. Pen 2, for example, gets size 0.7, opacity 60 and step 10, while pen
// 1 has -1 and so keeps the opacity its brush came with.
constexpr PenLook kPenLooks[P009_Letter::kPenCount + 1] = {
    {1, -1, 1, 0}, {1, -1, 1, 0}, {0.7f, 60, 10, 0}, {1, 220, 20, 180}, {1, 180, 20, 0},
};

constexpr int kPenParticleZ = 100;
constexpr float kPenSlideSeconds = 0.3f;
constexpr float kPenSlideStagger = 0.2f;
constexpr float kPaperInSeconds = 0.5f;
constexpr float kEraserSlideSeconds = 0.3f;
constexpr float kHintDelay = 1;
constexpr float kHintPause = 6;
/// Next shows once at most this share of the letter is still blank.
constexpr float kMostBlankWhenWritten = 0.9f;

constexpr Vec2 kTrayAway{380, 0};
constexpr float kTrayAwaySeconds = 0.5f;
// Lets onTapPaper() cancel the blink while it is still waiting out kArrowsDelay.
constexpr int kArrowsActionTag = 5669;
constexpr float kArrowsDelay = 0.5f;
constexpr Vec2 kEraserAway{0, -150};
constexpr float kEraserAwaySeconds = 0.7f;

constexpr ProgressStar kSentStar = 1;
constexpr float kSendSeconds = 3;
constexpr Vec2 kIntoEnvelope{-35, 410};
constexpr float kEnvelopeWait = 0.5f;
constexpr float kEnvelopeSeconds = 0.3f;
constexpr float kEnvelopeScale = 1.8f;
constexpr float kLeaveWait = 1.5f;

}  // namespace

// ---- The pens come in ----

void P009_Letter::onGameIntoNormalState() {
    if (!canvas_) return;
    Common::sound.play(kPlayVoice);
    playCanvasPenIntoGameAni();
    Common::sound.play(kSlideSound);

    const auto eraserIn = [this] {
        eraser_->restoreSavedPosition(kEraserSlideSeconds, false, true, true, 0, [this] { playEraserIdle(); });
    };
    // Pens and paper set off together. Pen 4 waits 4 x 0.2 s and slides for 0.3 s, so the row is
    // complete at 1.1 s; the hint starts at 0.5 + 1 = 1.5 s, once everything is in place and the
    // canvas takes strokes.
    paperLayer_->runAction(sequence(easeBackOut(moveTo(kPaperInSeconds, paperLayer_->getSavedPosition())),
                                    call(eraserIn), delay(kHintDelay), call([this] { startHint(); })));
}

void P009_Letter::playCanvasPenIntoGameAni() {
    for (int number = 1; number <= kPenCount; ++number) {
        // Each arrival sets the flag anew, and only the last pen, which has the longest delay,
        // sets it to true. Drawing thus opens when the whole row is in.
        const auto arrived = [this, number] { canvas_->setTouchDrawEnabled(number == kPenCount, false, false, false); };
        pen(number)->restoreSavedPosition(kPenSlideSeconds, false, true, true, kPenSlideStagger * number, arrived);
    }
}

void P009_Letter::startHint() {
    startPlayFingerAndDelayForever(pen(1)->getWorldPosition(), paperLayer_->getWorldPosition(), kHintPause);
}

void P009_Letter::restartHint() {
    delayStartMoveFingerTipsForever(pen(1)->getWorldPosition(), paperLayer_->getWorldPosition(), kHintPause,
                                    kHintPause);
}

void P009_Letter::playEraserIdle() { sceneJson_->playAnimation("eraser", true, true); }

// ---- Choosing a pen ----

void P009_Letter::setPenDafaultState() {
    // The suffix "_s" marks a pen that is not in use. Putting it on all four first lets
    // onClickPen() take it off the one just chosen without knowing which was chosen before.
    for (int number = 1; number <= kPenCount; ++number) pen(number)->loadSpriteTextureAddSuffix("_", "s", false);
}

void P009_Letter::setCanvasPen(int number) {
    penIndex_ = number;
    canvas_->setPen(KXPen::create(format("game/03_minigame/p009/color/%03d.png", number)));
    KXPen* brush = canvas_->getPen();
    brush->setDrawStep(1);
    brush->setPenSize(1);
    brush->setPenAutoRotate(false);
    brush->setRandomPenRotate(false, 0);
    if (number < 1 || number > kPenCount) return;
    const PenLook& look = kPenLooks[number];
    brush->setPenSize(look.size);
    if (look.opacity >= 0) brush->setPenOpacity(static_cast<std::uint8_t>(look.opacity));
    brush->setDrawStep(look.step);
    if (look.randomTurn) brush->setRandomPenRotate(true, look.randomTurn);
}

void P009_Letter::onClickPen(Node* clicked, KXTouchEvent*) {
    Common::sound.play(kPenVoice);
    Common::sound.play(kPenSound);
    stopMoveFingerTips();
    setPenDafaultState();
    auto* sprite = static_cast<KXSprite*>(clicked);
    sprite->loadSpriteTextureRemoveSuffix("_", false);
    // The user tag has to hold the pen's number from 1 to 4, as it picks both the brush picture
    // and the row of kPenLooks.
    setCanvasPen(static_cast<int>(sprite->getUserTag()));
    PUtils::playParticelFromNodeCenter(kPenParticles, sprite, kPenParticleZ);
    PUtils::playNodeScaleAni(sprite, 1, 0);
    restartHint();
}

// ---- Drawing and erasing ----

void P009_Letter::onCanvasDrawing(KXCanvas* canvas, Touch*) {
    if (canvas->getPen()->getPenBlendMode() != kBlendErase) Common::sound.play(kDrawingSound);
}

bool P009_Letter::onEarseTouchAble(Node* eraser, KXTouchEvent* event) {
    Common::sound.play(kEraserSound);
    // Ends a slide home that may still be running from the last release; it would pull the eraser
    // from under the finger.
    eraser->stopAllActions();
    eraser->setPosition(eraser->getParent()->convertToNodeSpace(event->touch->getLocation()));
    sceneJson_->stopAllAnimation();
    if (Node* sparkles = eraser->getChildByName("Particle")) sparkles->setVisible(true);
    // The eraser is a pen like the others, lent to the canvas while the finger is down. penIndex_
    // is left alone, so onEarseTouchEnded() can bring back the pen the child had.
    KXPen* rubber = KXPen::create(kFirstBrush);
    canvas_->setPen(rubber);
    rubber->setPenEraserMode(true);
    rubber->setPenSize(kEraserSize);
    rubber->setPenOpacity(kEraserOpacity);
    // The touch landed on the eraser and not on the canvas, so the stroke is begun by hand;
    // onEarseTouchEnded() closes it the same way.
    canvas_->doTouchBegan(event->touch);
    return true;
}

void P009_Letter::onEarseTouchEnded(Node* eraser, KXTouchEvent* event) {
    // The stroke is ended while the canvas still has the erasing pen; changing the pen first would
    // finish it with another brush.
    canvas_->doTouchEnded(event->touch);
    canvas_->getPen()->setPenEraserMode(false);
    canvas_->getPen()->setPenSize(1);
    setCanvasPen(penIndex_);
    if (Node* sparkles = eraser->getChildByName("Particle")) sparkles->setVisible(false);
    eraser_->restoreSavedPosition(kEraserSlideSeconds, false, true, true, 0, [this] { playEraserIdle(); });
}

void P009_Letter::onCanvasTouchDrawEnd(KXCanvas* canvas, Touch*) {
    Common::sound.stop(kDrawingSound);
    // The last segment of a stroke, or a dot made within one frame, is drawn after the frame's picture.
    renderLetter();
    // Measured on the canvas itself, not on the picture cut to the paper. A blank share of 0.95
    // restarts the hint, while 0.85 brings the Next button.
    const float blank = PUtils::getImgBlankspace(canvas->getCanvasImageNew().get());
    if (blank <= kMostBlankWhenWritten) {
        showNextButton(true, 0, true);
    } else {
        restartHint();
    }
}

// ---- Sending it off ----

void P009_Letter::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // Visible arrows mean that the letter is already waiting to be tapped, so a further press goes
    // straight to hiding the button.
    if (canvas_ && !arrows_[0]->isVisible()) {
        stopMoveFingerTips();
        tray_->runAction(easeBackIn(moveBy(kTrayAwaySeconds, kTrayAway)));
        canvas_->setTouchDrawEnabled(false, false, false, false);
        const auto blinkArrows = [this] {
            Common::sound.play(kArrowsSound);
            for (KXSprite* arrow : arrows_) PUtils::playNodeBlinkForever(arrow);
        };
        runAction(sequence(delay(kArrowsDelay), call(blinkArrows)), kArrowsActionTag);

        eraser_->setEnabled(false, true);
        eraser_->stopAllActions();
        sceneJson_->stopAllAnimation();
        // -150 is a world height, below the window's lower edge, so it is converted to the
        // parent's space; x stays as it is and the eraser drops straight down.
        const float awayY = eraser_->getParent()->convertToNodeSpace(kEraserAway).y;
        eraser_->runAction(easeBackIn(moveTo(kEraserAwaySeconds, {eraser_->getPositionX(), awayY})));

        paperLayer_->setClickAble(true);
        paperLayer_->noClickMoveEffect();
        paperLayer_->saveCurrentProperties();
        paperLayer_->setOnTouchAble([this](Node* node, KXTouchEvent* tap) { return onTapPaper(node, tap); });
    }
    hideNextButton();
}

bool P009_Letter::onTapPaper(Node* node, KXTouchEvent*) {
    auto* paperLayer = static_cast<KXLayer*>(node);
    Common::sound.stop(kArrowsSound);
    paperLayer->setClipEnabled(true);
    photoButton_->setVisible(false);
    // For a tap within the first 0.5 s: without this the arrows would start to blink on a letter
    // that is already leaving.
    stopActionByTag(kArrowsActionTag);
    for (KXSprite* arrow : arrows_) {
        arrow->stopAllActions();
        arrow->setVisible(false);
    }
    setProgressStarNum(kSentStar, true, true);

    paperLayer->stopAllActions();
    // The world height that centres a layer placed by its lower edge: in a window 800 high, a
    // layer 500 high goes to 400 - 250 = 150. Only y is used, so the layer does not move sideways.
    const Vec2 middle{winSize_.width * 0.5f, winSize_.height * 0.5f - paperLayer->getContentSize().height * 0.5f};
    const float middleY = paperLayer->getParent()->convertToNodeSpace(middle).y;
    paperLayer->runAction(moveTo(kSendSeconds, {paperLayer->getPositionX(), middleY}));
    paperLayer->setEnabled(false, true);

    Common::sound.play(kSendSound);
    front_->playAnimation("animation", true, 0);

    const auto tucked = [this] {
        front_->stopAllAnimation();
        paper_->setVisible(false);
    };
    // paper_ runs the timetable for the whole send-off, even after tucked() hides it: 3 s of
    // sliding, 0.5 s of rest, the envelope's flight, and sendLetter() 1.5 s later, 5 s after the
    // tap. Stopping its actions in between would keep the scene from ever moving on.
    paper_->runAction(sequence(moveBy(kSendSeconds, kIntoEnvelope), call(tucked), delay(kEnvelopeWait),
                               call([this] { flyEnvelopeToMiddle(); }), delay(kLeaveWait),
                               call([this] { sendLetter(); })));
    // The drawing is moved on its own and must make the same move in the same time as the paper,
    // or the strokes would drift off it.
    renderLetter_->runAction(moveBy(kSendSeconds, kIntoEnvelope));
    return false;
}

void P009_Letter::flyEnvelopeToMiddle() {
    front_->followNode(nullptr, {}, true, true);
    front_->stopAllActions();
    // moveTo() works in the parent's coordinates, so the window's middle is converted first.
    const Vec2 middle = front_->getParent()->convertToNodeSpace(Vec2{winSize_.width, winSize_.height} * 0.5f);
    const auto arrived = [this] {
        Common::sound.play(kArrivedSound);
        PUtils::playParticelFromNodeCenter(kArrivedParticles, sceneJson_);
    };
    front_->runAction(
        sequence(parallel(moveTo(kEnvelopeSeconds, middle), scaleTo(kEnvelopeSeconds, kEnvelopeScale)), call(arrived)));
}

void P009_Letter::sendLetter() {
    GameLetterCommand* command = GameLetterCommand::create();
    command->setRenderLetter(renderLetter_);
    // The command has to be in place before the scene changes, since it carries the drawing to the
    // next one.
    setGameCommand(command, true, 0);
    Loading::gotoScene(GameNumber::LetterBottle);
}

}  // namespace tavvy
