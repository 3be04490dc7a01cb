// Setting up the letter scene: the paper, its canvas and picture, the pens and the eraser.

#include "games/p009/P009_Letter.h"

#include "app/RequiredNodes.h"
#include "app/states/GameState.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/node/paint/PaintTarget.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P009_Letter>();

/// The paper waits this far above the window's top edge.
constexpr float kPaperWaitAbove = 300;
/// The strokes show only where the paper copy beneath them is opaque.
constexpr BlendFunc kThroughPaper{BlendFunc::kDstAlpha, BlendFunc::kZero};
// Added to the paper's own z order: with the paper at 5, the copy is at 5, the canvas at 6 and the
// picture at 7.
enum PaperZ { kCopyZ = 0, kCanvasZ = 1, kPictureZ = 2 };

/// The pen tray's corner, from the window's bottom right corner.
constexpr Vec2 kTrayFromRight{-10, 120};
constexpr int kTrayZ = 500;
/// Each pen waits this far to the right of its place.
constexpr float kPenWaitOffset = 500;
constexpr int kEraserZ = 600;
constexpr Vec2 kEraserWaitPlace{-100, 0};

}  // namespace

bool P009_Letter::init() {
    if (!initWithLayout(kLayout)) return false;
    // Without its nodes or canvas the scene still opens, but with no pen or eraser handlers and no
    // scheduled update. initPenLayer and initEarse can therefore count on their nodes.
    if (!initLetterCanvas()) return true;
    initPenLayer();
    initEarse();
    scheduleUpdate();
    return true;
}

void P009_Letter::initGameState() { setGameState(PlayNpcAniState::create()); }

bool P009_Letter::initLetterCanvas() {
    RequiredNodes nodes(sceneJson_);
    KXSprite* paper = nodes.get("paper");
    KXLayer* paperLayer = nodes.get<KXLayer>("paperLayer");
    KXSkeletonAnimation* front = nodes.get<KXSkeletonAnimation>("front");
    KXLayer* tray = nodes.get<KXLayer>("layer");
    KXSprite* eraser = nodes.get("earse");
    std::array<KXSprite*, kPenCount> pens{};
    for (int number = 1; number <= kPenCount; ++number) pens[number - 1] = nodes.get(format("%03d", number));
    const std::array<KXSprite*, 2> arrows{nodes.get("up1"), nodes.get("up2")};
    if (!nodes.allFound()) return false;
    paper_ = paper;
    paperLayer_ = paperLayer;
    front_ = front;
    tray_ = tray;
    eraser_ = eraser;
    pens_ = pens;
    arrows_ = arrows;

    const Size paperSize = paper->getContentSize();
    paperLayer->setClipEnabled(false);
    // The offset must be taken while both still stand at their layout places, before the layer is
    // moved up.
    front->followNode(paperLayer, front->getPosition() - paperLayer->getPosition());
    paperLayer->saveCurrentProperties();
    paperLayer->setIgnoreAnchorPointForPosition(false);
    paperLayer->setPositionWorld({paperLayer->getWorldPosition().x, winSize_.height + kPaperWaitAbove});
    // Shifts front by the same step as the layer: if the layer goes from y 300 to 900, front goes
    // from 350 to 950.
    front->setPosition(paperLayer->getPosition() + front->getPosition() - paperLayer->getSavedPosition());

    Node* sheet = paper->getParent();
    // The canvas and the render texture get the same whole numbers, so that they match: 299.7
    // becomes 299 for both.
    const int width = static_cast<int>(paperSize.width);
    const int height = static_cast<int>(paperSize.height);
    canvas_ = KXCanvas::create(static_cast<float>(width), static_cast<float>(height));
    if (!canvas_) return false;
    centerAt(*canvas_, paper->getPosition());
    canvas_->setTouchDrawEnabled(false, false, false, false);
    canvas_->setTouchDrawOutside(true);
    // The canvas stays hidden because the picture in renderLetter_ is what shows, so it has to
    // take touches while invisible.
    canvas_->setVisible(false);
    canvas_->setInvisibleTouchAble(true);
    // visitNode puts its nodes back at this saved position, so the save must follow centerAt.
    canvas_->saveCurrentProperties();
    canvas_->setCustomizeTouchRect({0, 0, paperSize.width, paperSize.height});
    // A stroke is multiplied by the alpha already drawn and replaces what was there: alpha 0.8
    // over a paper alpha of 0.5 leaves 0.4, and beyond the paper it leaves 0.
    canvas_->getCanvasSprite()->setBlendFunc(kThroughPaper);
    canvas_->setOnTouchDrawBegan([this](KXCanvas*, Touch*) { stopMoveFingerTips(); });
    canvas_->setOnTouchDrawing([this](KXCanvas* canvas, Touch* touch) { onCanvasDrawing(canvas, touch); });
    canvas_->setOnTouchDrawEnd([this](KXCanvas* canvas, Touch* touch) { onCanvasTouchDrawEnd(canvas, touch); });
    sheet->addChild(canvas_, paper->getLocalZOrder() + kCanvasZ);

    renderLetter_ = RenderTexture::create(width, height);
    if (!renderLetter_) return false;
    centerAt(*renderLetter_, paper->getPosition());
    sheet->addChild(renderLetter_, paper->getLocalZOrder() + kPictureZ);

    // A copy serves as the mask because visitNode moves and hides its node, which must not happen
    // to the paper on show.
    paperCopy_ = dynamic_cast<KXSprite*>(paper->clone(true, true));
    paperCopy_->setVisible(false);
    sheet->addChild(paperCopy_, paper->getLocalZOrder() + kCopyZ);
    setCanvasPen(1);
    return true;
}

void P009_Letter::initPenLayer() {
    tray_->setPosition(tray_->getParent()->convertToNodeSpace(Vec2{winSize_.width, 0} + kTrayFromRight));
    tray_->setLocalZOrder(kTrayZ);
    for (int number = 1; number <= kPenCount; ++number) {
        KXSprite* sprite = pen(number);
        // The pens share one handler, so each carries its number on the node itself.
        sprite->setUserTag(static_cast<float>(number));
        sprite->setClickAble(true);
        sprite->noClickMoveEffect();
        sprite->setOnClick([this](Node* clicked, KXTouchEvent* event) { onClickPen(clicked, event); });
        // Saved before the shift, so that the saved place is the one in the tray.
        sprite->saveCurrentProperties();
        sprite->setPositionX(sprite->getPositionX() + kPenWaitOffset);
    }
}

void P009_Letter::initEarse() {
    eraser_->setMoveAble(true);
    eraser_->noClickMoveEffect();
    eraser_->setTouchSwallowsTouches(false);
    eraser_->setOnTouchAble([this](Node* node, KXTouchEvent* event) { return onEarseTouchAble(node, event); });
    // The drag began on the eraser, so its moves are passed on to the canvas by hand.
    eraser_->setOnMoving([this](Node*, KXTouchEvent* event) { canvas_->doTouchMoved(event->touch); });
    eraser_->setOnTouchEnded([this](Node* node, KXTouchEvent* event) { onEarseTouchEnded(node, event); });
    eraser_->setLocalZOrder(kEraserZ);
    eraser_->saveCurrentProperties();
    eraser_->setPositionX(eraser_->getParent()->convertToNodeSpace(kEraserWaitPlace).x);
    if (Node* sparkles = eraser_->getChildByName("Particle")) sparkles->setVisible(false);
}

// ---- The letter picture ----

void P009_Letter::update(float seconds) {
    KXLayer::update(seconds);
    // The picture is redrawn only while a stroke is under way and otherwise keeps its last state.
    if (canvas_ && canvas_->isTouchDrawing()) renderLetter();
}

// The copy must be drawn first, since the canvas's blending reads the alpha it leaves. Without the
// clear, alpha from the previous picture would count too.
void P009_Letter::renderLetter() {
    renderLetter_->beginWithClear(0, 0, 0, 0);
    visitNode(paperCopy_);
    visitNode(canvas_);
    renderLetter_->end();
    renderNow();
}

// The texture's origin is its corner, so the node is centred at half the canvas size: (300, 200)
// for 600 by 400. It is visible only for the visit, so the scene itself doesn't draw it.
// Afterwards it goes to the canvas's saved position, so only nodes that belong there may be
// passed.
void P009_Letter::visitNode(Node* node) {
    const Size size = canvas_->getCanvasSize();
    node->setVisible(true);
    node->setPosition({size.width * 0.5f, size.height * 0.5f});
    node->visit();
    node->setVisible(false);
    node->setPosition(canvas_->getSavedPosition());
}

}  // namespace tavvy
