/*
 * Paints a kite in two stages, free drawing and then patterns, and finally turns it into something
 * that can be clicked. Strokes go to a hidden canvas and are combined off screen with a mask
 * copied from the layout, so that colour stays within the kite's shape. While drawing, update
 * rebuilds the picture each frame; after intoPaintState a stroke is previewed in patternStroke_
 * and merged into patternPicture_ when the finger lifts. paintMode_ decides which of the two paths
 * runs. The visibility of patternStroke_ also tells whether there is a stroke to merge.
 */
#include "games/p004/DrawLayer.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXActions.h"
#include "framework/node/KXSprite.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/node/paint/PaintTarget.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"
#include "ui/PolygonShape.h"

namespace tavvy {
namespace {

enum ZOrder { kKiteZ = 50, kDrawingZ = 100, kPatternZ = 105 };

constexpr const char* kFirstPen = "game/03_minigame/p004/kite_draw/gradual_s/001.png";
constexpr const char* kFirstCover = "game/03_minigame/p004/kite_draw/box_s/001.png";
constexpr const char* kBounceSound = "P004:022";

/// The picture replaces what lies beneath it, and shows only where that was opaque.
constexpr BlendFunc kThroughStencil{BlendFunc::kDstAlpha, BlendFunc::kZero};
/// What lies beneath the picture stays only where the picture is opaque.
constexpr BlendFunc kAsStencil{BlendFunc::kZero, BlendFunc::kSrcAlpha};
constexpr bool kAfresh = true;
constexpr bool kOnTop = false;

constexpr Vec2 kFinishedLift{0, 87};
constexpr float kFinishedScale = 0.78f;
constexpr float kFinishSeconds = 0.5f;
constexpr int kBouncePauseMs = 1000;

}  // namespace

DrawLayer* DrawLayer::create(KXLayerJson* layout) { return engine::create<DrawLayer>(layout); }

bool DrawLayer::init(KXLayerJson* layout) {
    if (!KXLayer::init()) return false;
    json_ = layout;
    RequiredNodes nodes(layout);
    const KXLayer* front = nodes.get<KXLayer>("front");
    // initColor has to run before anything is centred, because it gives this layer the content
    // size from which the centre is taken.
    if (!nodes.allFound() || !initColor()) {
        logError("The kite's layout lacks its layers \"front\" and \"height\"");
        return false;
    }
    spriteBG_ = addCentered(copyData("front"), kKiteZ);
    noClickMoveEffect();
    centerAt(*this, front->getPosition());
    // The originals can go only now, after "front" and "height" have been copied and the position
    // of "front" has been read.
    for (const char* name : {"back", "front", "height"}) layout->removeSubNode(name);
    initCanvas();
    return true;
}

KXLayer* DrawLayer::copyData(const std::string& name) const {
    KXLayer* source = json_->getSubLayer(name);
    if (!source) return nullptr;
    source->setVisible(false);
    KXLayer* copy = KXLayer::create();
    copy->setContentSize(source->getContentSize());
    // Only direct children that are sprites are copied, with their file, position, rotation, flips
    // and order. Other kinds of children are skipped.
    for (Node* child : source->getChildren()) {
        const auto* sprite = dynamic_cast<KXSprite*>(child);
        if (!sprite) continue;
        KXSprite* twin = KXSprite::createOrEmpty(sprite->getSpriteFileName());
        twin->setPosition(sprite->getPosition());
        twin->setRotation(sprite->getRotation());
        twin->setFlippedX(sprite->isFlippedX());
        twin->setFlippedY(sprite->isFlippedY());
        copy->addChild(twin, sprite->getLocalZOrder());
    }
    return copy;
}

template <class Child>
Child* DrawLayer::addCentered(Child* child, int z) {
    // Null passes through, which lets addPicture and initColor report a texture that could not be
    // made.
    if (!child) return nullptr;
    centerAt(*child, getContentSize().center());
    addChild(child, z);
    return child;
}

RenderTexture* DrawLayer::addPicture(int z) {
    const auto [width, height] = getContentSize();
    RenderTexture* picture = addCentered(RenderTexture::create(static_cast<int>(width), static_cast<int>(height)), z);
    if (picture) picture->getTexture()->setAntiAliasTexParameters();
    return picture;
}

bool DrawLayer::initColor() {
    colourMask_ = copyData("height");
    if (!colourMask_) return false;
    // Pictures, canvas and cover are all centred in this size, so it is set before the first of
    // them is added.
    setContentSize(colourMask_->getContentSize());
    addCentered(colourMask_, kDrawingZ)->setVisible(false);
    drawingPicture_ = addPicture(kDrawingZ);
    return drawingPicture_ != nullptr;
}

void DrawLayer::initCanvas() {
    // The canvas stays hidden and reaches the screen only through compose.
    canvas_ = addCentered(KXCanvas::create(getContentSize().width, getContentSize().height), kDrawingZ);
    canvas_->setTouchSwallowsTouches(false);
    canvas_->setVisible(false);
    canvas_->getCanvasSprite()->setBlendFunc(kThroughStencil);
    canvas_->getCanvasSprite()->getTexture()->setAntiAliasTexParameters();
    canvas_->saveCurrentProperties();
    canvas_->setPen(KXPen::create(kFirstPen));
}

void DrawLayer::visitNode(Node* node) {
    // Nodes that serve as ingredients are hidden so that the normal scene pass does not draw them,
    // and are shown just for this visit. Afterwards the node is hidden even if it was visible
    // before, and the pattern methods count on that.
    node->setVisible(true);
    node->visit();
    node->setVisible(false);
}

void DrawLayer::compose(RenderTexture& picture, bool clearFirst, std::initializer_list<Node*> nodes) {
    if (clearFirst) {
        picture.beginWithClear(0, 0, 0, 0);
    } else {
        picture.begin();
    }
    // The order matters: the blend functions work on what the earlier nodes left in the picture,
    // so the mask goes before the canvas. An empty list only clears.
    for (Node* node : nodes) visitNode(node);
    picture.end();
    // Renders at once, so the next step can already read from the finished picture.
    renderNow();
}

// ---- Drawing ----

void DrawLayer::onEnterTransitionDidFinish() {
    KXLayer::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void DrawLayer::update(float) {
    if (paintMode_ == PaintMode::Drawing) compose(*drawingPicture_, kAfresh, {colourMask_, canvas_});
}

void DrawLayer::doDrawTouchAble(Node* tool, KXTouchEvent* event, Vec2 tipOffset, bool pattern) {
    // Takes the offset between finger and tool in the canvas's coordinates. With the tool at (300,
    // 200), the finger at (280, 150) and a tip offset of (-40, 60), paint lands at (-20, 110) from
    // the finger.
    const Vec2 fingerToTool =
        canvas_->convertToNodeSpace(tool->getWorldPosition()) - canvas_->convertTouchToNodeSpace(event->touch);
    // Has to come before doTouchBegan, since it clears the canvas and would wipe the first dab.
    if (pattern) doToolTouchAbleEventVisitStar();
    canvas_->setTouchDrawOffset(fingerToTool + tipOffset, true);
    canvas_->doTouchBegan(event->touch);
}

void DrawLayer::doDrawTouchMoved(Node*, KXTouchEvent* event, bool pattern) {
    canvas_->doTouchMoved(event->touch);
    if (pattern) doToolMovingEventVisitStar();
}

void DrawLayer::doDrawTouchEnded(Node*, KXTouchEvent* event, bool pattern) {
    canvas_->doTouchEnded(event->touch);
    if (pattern) doToolMoveEndEventVisitStar();
}

// ---- Patterns ----

void DrawLayer::intoPaintState() {
    // The drawing survives in drawingPicture_, because update stops rebuilding it once the mode
    // changes. The pattern tools need this call first, as it creates their two pictures and the
    // cover.
    canvas_->clear(0, 0, 0, 0);
    paintMode_ = PaintMode::Pattern;
    initStarRender();
    initCoverLayer(kFirstCover);
}

void DrawLayer::initStarRender() {
    for (RenderTexture** picture : {&patternPicture_, &patternStroke_}) {
        // On a second call the old pictures are taken out first, so patterns start empty again.
        if (*picture) (*picture)->removeFromParent();
        *picture = addPicture(kPatternZ);
    }
    patternStroke_->setVisible(false);
}

void DrawLayer::initCoverLayer(const std::string& file) {
    if (coverSprite_) coverSprite_->removeFromParent();
    coverSprite_ = addCentered(KXSprite::createOrEmpty(file), kDrawingZ);
    coverSprite_->setVisible(false);
    // The cover takes its shape from the stroke beneath it: the stroke sets where and how strongly
    // it shows, the cover sets the colours.
    coverSprite_->setBlendFunc(kThroughStencil);
}

void DrawLayer::doToolTouchAbleEventVisitStar() {
    if (paintMode_ == PaintMode::Drawing) return;
    canvas_->clear(0, 0, 0, 0);
    compose(*patternStroke_, kAfresh, {});
    patternStroke_->setVisible(true);
}

void DrawLayer::doToolMovingEventVisitStar() {
    // Where the mask is fully opaque and the stroke half opaque, an opaque cover comes out half
    // opaque; where the mask is empty, nothing remains.
    if (paintMode_ == PaintMode::Pattern) compose(*patternStroke_, kAfresh, {colourMask_, canvas_, coverSprite_});
}

void DrawLayer::doToolMoveEndEventVisitStar() {
    if (paintMode_ == PaintMode::Drawing || !patternStroke_->isVisible()) return;
    // Drawn on top, so earlier patterns stay. Composing also hides the stroke, so ending again
    // without a new touch merges nothing.
    compose(*patternPicture_, kOnTop, {patternStroke_});
}

// Erasing patterns: the canvas starts opaque, and the eraser cuts holes into it.

void DrawLayer::doToolTouchAbleEarseStar() {
    if (paintMode_ == PaintMode::Drawing) return;
    if (KXPen* pen = canvas_->getPen()) pen->setPenEraserMode(true);
    // The canvas now multiplies what lies beneath by its own alpha: 1 keeps the pattern, and a
    // hole of 0 removes it.
    canvas_->getCanvasSprite()->setBlendFunc(kAsStencil);
    // Not the mask itself: its soft edges would wear the pattern down a little more with every erasure.
    canvas_->clear(1, 1, 1, 1);
}

void DrawLayer::doToolMovingEarseStar() {
    if (paintMode_ == PaintMode::Drawing) return;
    // This hides patternPicture_, so the preview with the holes is all that shows while the eraser
    // moves.
    compose(*patternStroke_, kAfresh, {patternPicture_, canvas_});
    patternStroke_->setVisible(true);
}

void DrawLayer::doToolMoveEndEarseStar() {
    if (paintMode_ == PaintMode::Drawing) return;
    canvas_->getCanvasSprite()->setBlendFunc(kThroughStencil);
    if (KXPen* pen = canvas_->getPen()) pen->setPenEraserMode(false);
    const bool erasedSomething = patternStroke_->isVisible();
    // The preview holds everything that is left, so it replaces the old picture. Drawn on top
    // instead, the erased parts would still show from below.
    if (erasedSomething) compose(*patternPicture_, kAfresh, {patternStroke_});
    // Needed because the preview's composing hid it.
    patternPicture_->setVisible(true);
}

// ---- The finished kite ----

void DrawLayer::turnToDeco() {
    // Touches stay off while the kite rises by 87 and shrinks to 0.78. The listener below checks
    // isEnabled, so clicks count only when the half second is over.
    setEnabled(false, true);
    runAction(sequence(parallel(moveBy(kFinishSeconds, kFinishedLift), scaleTo(kFinishSeconds, kFinishedScale)),
                       KXActionSetEnabled::create(true, true)));

    TouchListener* kiteClickListener = TouchListener::create();
    kiteClickListener->onTouchBegan = [this](Touch* touch, Event*) {
        return isEnabled() && PUtils::isOneCollideWithOne(touch->getLocation(), this);
    };
    kiteClickListener->onTouchEnded = [this](Touch*, Event*) { bounce(); };
    EventDispatcher::instance().addListener(kiteClickListener, this);
    // Kept here so that getKiteListener can find it; before turnToDeco that method returns null.
    setUserObject(kiteClickListener);
}

TouchListener* DrawLayer::getKiteListener() const { return dynamic_cast<TouchListener*>(getUserObject()); }

bool DrawLayer::isOnKite(Vec2 point) const { return PolygonShape::getInstance()->isPointInPolygon(point, this); }

void DrawLayer::bounce() {
    if (!KXUtils::canClick("click", kBouncePauseMs)) return;
    Common::sound.play(kBounceSound);
    // The pulses are built around the present scale. A second bounce begun halfway would take a
    // scale in between as its base, so clicks wait until the last pulse is over.
    getKiteListener()->setEnabled(false);
    runAction(sequence(PUtils::pulses(getScale(), 3), call([this] { getKiteListener()->setEnabled(true); })));
}

}  // namespace tavvy
