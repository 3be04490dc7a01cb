// The pen, the pattern brush and the eraser.

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXActions.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/platform/KXUtils.h"
#include "games/p004/DrawLayer.h"
#include "games/p004/KXPenHue.h"
#include "games/p004/P004_Deco.h"
#include "ui/PolygonShape.h"
#include "ui/picker/ScrollItem.h"

namespace tavvy {
namespace {

constexpr const char* kPaintSound = "P004:015";
constexpr const char* kEraseSound = "P004:023";
constexpr int kSoundPauseMs = 1000;

// The held eraser has to lie above the pen and the brush, so it gets a higher order than theirs
// until it is back in its place.
enum ZOrder { kSparklesZ = 100, kToolZ = 800, kHeldEraserZ = 1000 };

/// From the window's bottom right corner.
constexpr Vec2 kToolPlace{-220, 170};
constexpr float kToolTilt = -20;
constexpr float kReturnSeconds = 0.3f;
// Offsets from a tool's middle to its painting point; tipOffset chooses between them by the step.
constexpr Vec2 kPenTip{-25, 88};
constexpr Vec2 kBrushTip{-25, 68};
/// From a tool's middle to the point that must be over the kite for it to be heard.
constexpr Vec2 kAudibleTip{0, 50};

constexpr Vec2 kEraserTip{10, 60};
constexpr float kEraserSize = 1.2f;
constexpr float kEraserSlide = 350;

/// The pen picker holds plain pens, then rainbow pens, then crayons.
constexpr int kFirstRainbowPen = 6;
// So cells 0 to 5 are plain pens, 6 to 11 rainbow pens, and 12 onwards crayons.
constexpr int kFirstCrayon = 12;
constexpr int kPlainPenStep = 10;
constexpr int kCrayonStep = 25;

/// A crayon and a pattern brush stamp their own icon.
std::string stampOf(const ScrollItem& cell) {
    // The replaced text has to match the asset folders letter by letter: icon/normal becomes
    // nomal_s. A pattern brush's path contains icon/box, which neither replacement touches, so it
    // comes back as it was whatever its index.
    const std::string& icon = cell.getItemIconFile();
    return cell.getItemIndex() < kFirstRainbowPen ? KXUtils::replace(icon, "icon/normal", "nomal_s")
                                                  : KXUtils::replace(icon, "icon/gradual", "gradual_s");
}

// Expects a freshly made pen, whose hue change is off by default. That is why the plain pens and
// crayons set just a draw step, and the rainbow pens just the two hue switches.
void tuneForDrawing(KXPenHue& pen, int cellIndex) {
    if (cellIndex < kFirstRainbowPen) {
        pen.setDrawStep(kPlainPenStep);
    } else if (cellIndex >= kFirstCrayon) {
        pen.setDrawStep(kCrayonStep);
    } else {
        pen.setHueChangeAble(true);
        pen.setAutoAddHueEachDraw(true);
    }
}

}  // namespace

// Needs drawLayer_, since initEraser looks for a pen on its canvas. The tools start out
// transparent and the sparkles hidden.
void P004_Deco::initTools() {
    penTool_ = addTool("game/03_minigame/p004/kite_draw/gradual/001.png");
    boxTool_ = addTool("game/03_minigame/p004/kite_draw/box/001.png");
    addSparkles("brush.plist", kBrushSparklesTag);
    addSparkles("clean.plist", kEraserSparklesTag);
    initEraser();
}

// ---- Sparkles ----

void P004_Deco::addSparkles(const std::string& file, int tag) {
    // The particles are made once and then hidden; from here on they are found by their tag, moved
    // and shown again.
    PUtils::playParticelFromNodeCenter(file, this, kSparklesZ, tag);
    hideSparkles(tag);
}

void P004_Deco::showSparkles(int tag, Node* at, bool restart) {
    auto* sparkles = getChildByTag<ParticleSystem>(tag);
    if (!sparkles) return;
    const Vec2 tip = tag == kEraserSparklesTag ? kEraserTip : tipOffset();
    // The tip is added in world coordinates and then converted, because the tool and the sparkles
    // have different parents.
    sparkles->setPosition(convertToNodeSpace(at->getWorldPosition() + tip));
    sparkles->setVisible(true);
    // A restart belongs to the beginning of a touch. While the tool moves, the running particles
    // are merely carried along.
    if (restart) sparkles->resetSystem();
}

void P004_Deco::hideSparkles(int tag) {
    if (Node* sparkles = getChildByTag(tag)) sparkles->setVisible(false);
}

// ---- The pen and the pattern brush ----

KXSprite* P004_Deco::addTool(const std::string& file) {
    KXSprite* tool = KXSprite::createOrEmpty(file);
    sceneJson_->addChild(tool, kToolZ);
    // The place is measured from the bottom right corner: in a window 1000 wide it is (780, 170).
    tool->setPositionWorld(Vec2{winSize_.width, 0} + kToolPlace);
    tool->setRotation(kToolTilt);
    tool->setOpacity(0);
    tool->setUserTag(0);
    // Wide enough to come to a finger anywhere on the kite.
    tool->setCustomizeTouchRect({{-winSize_.width, 0}, winSize_ * 2});
    PUtils::addListener(tool, std::bind_front(&P004_Deco::onToolTouchAble, this),
                        std::bind_front(&P004_Deco::onToolWillMoveTo, this),
                        std::bind_front(&P004_Deco::onToolTouchEnded, this), {});
    // The tool stays put until setToolVisible equips it from a cell.
    tool->setMoveAble(false);
    return tool;
}

// Null tells the picker's handlers that cells are for placing, or that the pattern picker hasn't
// arrived yet.
KXSprite* P004_Deco::toolInUse() const {
    if (step_ == Step::Drawing) return penTool_;
    return step_ == Step::Patterns ? boxTool_ : nullptr;
}

Vec2 P004_Deco::tipOffset() const { return step_ == Step::Drawing ? kPenTip : kBrushTip; }

void P004_Deco::setToolVisible(const ScrollItem& cell) {
    KXSprite* tool = toolInUse();
    if (!tool) return;
    // The tag remembers which cell the tool was taken from.
    tool->setUserTag(static_cast<float>(cell.getItemIndex()));
    tool->setMoveAble(true);
    tool->setEnabled(true, true);
    // A fade-out from setToolFadeOut may still be running and would dim the tool again after the
    // opacity is set below.
    tool->stopAllActions();
    tool->setOpacity(kOpaque);
    tool->loadSpriteTexture(cell.getItemFilePath());
    PUtils::playSuspenEffect(tool);
    changePen(cell);
}

// Makes way for a pen dragged out of the picker, so that two aren't seen at once. The position is
// restored at once, without an action, because onDragOut reads it right afterwards.
void P004_Deco::setToolFadeOut(KXSprite& tool) {
    tool.stopAllActions();
    tool.restoreSavedPosition();
    tool.restoreSavedScale();
    tool.runAction(fadeOut(kReturnSeconds));
    tool.setMoveAble(false);
    tool.setEnabled(true, true);
}

void P004_Deco::changePen(const ScrollItem& cell) {
    KXPenHue* pen = KXPenHue::create(stampOf(cell));
    // If the stamp can't be loaded, the canvas keeps the pen it had.
    if (!pen) return;
    drawLayer_->getCanvas()->setPen(pen);
    // A drawing pen is tuned by its cell. A pattern brush turns with the stroke and needs its
    // cover picture, found by replacing icon/box with box_s in the icon's path.
    if (step_ == Step::Drawing) {
        tuneForDrawing(*pen, cell.getItemIndex());
    } else {
        pen->setPenAutoRotate(true);
        drawLayer_->initCoverLayer(KXUtils::replace(cell.getItemIconFile(), "icon/box", "box_s"));
    }
}

bool P004_Deco::onToolTouchAble(Node* tool, KXTouchEvent* event) {
    const Vec2 finger = event->touch->getLocation();
    // The touch area is far wider than the tool, so the finger is checked here: it must be on the
    // tool or on the kite, and anywhere else the touch is left to others.
    if (!PUtils::isOneCollideWithOne(finger, tool) && !drawLayer_->isOnKite(finger)) return false;
    Common::sound.play(kPickUpSound);
    tool->stopAllActions();
    convertToKXBase(tool)->restoreSavedScale();
    tool->setPosition(event->location);
    // A rainbow starts afresh with the stroke, from no turn of the hue. The cast guards against a
    // canvas pen of another type.
    if (auto* pen = dynamic_cast<KXPenHue*>(drawLayer_->getCanvas()->getPen())) pen->setPenHue(0);
    drawLayer_->doDrawTouchAble(tool, event, tipOffset(), true);
    showSparkles(kBrushSparklesTag, tool, true);
    return true;
}

bool P004_Deco::onToolWillMoveTo(Node* tool, KXTouchEvent* event) {
    // The kite is tested first, so moving beside it doesn't use up the sound's pause. Within the
    // pause of 1000 ms the sound isn't started again.
    if (drawLayer_->isOnKite(PUtils::getPositionWorld(tool) + kAudibleTip) &&
        KXUtils::canClick("plays", kSoundPauseMs)) {
        Common::sound.play(kPaintSound);
    }
    drawLayer_->doDrawTouchMoved(tool, event, true);
    showSparkles(kBrushSparklesTag, tool, false);
    return true;
}

void P004_Deco::onToolTouchEnded(Node* tool, KXTouchEvent* event) {
    convertToKXBase(tool)->restoreSavedPosition(kReturnSeconds);
    PUtils::playSuspenEffect(tool, kReturnSeconds);
    onTouchEnd(tool, event);
}

// Shared by the tool and by a pen dragged straight from the picker, so both end the stroke and
// hide the sparkles alike. The blank share counts in the drawing step alone.
void P004_Deco::onTouchEnd(Node* node, KXTouchEvent* event) {
    drawLayer_->doDrawTouchEnded(node, event, true);
    hideSparkles(kBrushSparklesTag);
    if (step_ == Step::Drawing) setGameStarNum();
}

// ---- The eraser ----

void P004_Deco::initEraser() {
    RequiredNodes nodes(sceneJson_);
    eraser_ = nodes.get("eraser");
    // The pen is required too, because onEraserTouchAble uses the canvas's pen without testing it.
    if (!nodes.allFound() || !drawLayer_->getCanvas()->getPen()) return logError("The kite has no eraser");
    PUtils::addListener(eraser_, std::bind_front(&P004_Deco::onEraserTouchAble, this),
                        std::bind_front(&P004_Deco::onEraserWillMoveTo, this),
                        std::bind_front(&P004_Deco::onEraserTouchEnded, this), {});
    eraser_->setTouchSwallowsTouches(false);
    eraser_->setVisible(true);
    // Here the eraser makes its first entrance: it slides in from the left and stays.
    setEarseVisible(false, true);
}

/// It slides in from the left, or out to the left: for a moment, or for good.
void P004_Deco::setEarseVisible(bool comesBack, bool fromLeft) {
    // The weak pointer gives null once the eraser has left for good, and then there is nothing to
    // slide.
    KXSprite* eraser = eraser_;
    if (!eraser) return;
    // Three uses: (false, true) comes in by 350 and stays, (true, false) goes out by 350 and
    // returns, (false, false) goes out and is removed. From x = 100 the second runs to -250, waits
    // 0.8 seconds and comes back to 100.
    const Vec2 slide{fromLeft ? kEraserSlide : -kEraserSlide, 0};
    // The place is saved only when the slide is over, since onEraserTouchEnded sends the eraser
    // back to the saved one. Until then it stays disabled.
    const ActionPtr rest = call([eraser] {
        eraser->saveCurrentProperties();
        eraser->setEnabled(true, true);
        PUtils::playSuspenEffect(eraser, 0.5f);
    });
    // The slides are relative, so they must start from the saved place. An eraser caught in the
    // middle of a move or held elsewhere would otherwise end up off its place.
    eraser->stopAllActions();
    eraser->restoreSavedPosition();
    eraser->restoreSavedZOrder();
    eraser->setEnabled(false, true);
    if (comesBack) {
        eraser->runAction(
            sequence(easeBackOut(moveBy(0.8f, slide)), delay(0.8f), easeBackOut(moveBy(0.5f, -slide)), rest));
    } else {
        // The outline is given up before the sprite removes itself at the end of the slide.
        if (!fromLeft) PolygonShape::getInstance()->destroyShapeData(eraser);
        eraser->runAction(sequence(easeBackOut(moveBy(0.5f, slide)), fromLeft ? rest : removeSelf()));
    }
}

bool P004_Deco::onEraserTouchAble(Node* eraser, KXTouchEvent* event) {
    Common::sound.play(kPickUpSound);
    eraser->stopAllActions();
    eraser->setLocalZOrder(kHeldEraserZ);
    eraser->setPosition(event->location);
    showSparkles(kEraserSparklesTag, eraser, true);

    KXPen* pen = drawLayer_->getCanvas()->getPen();
    // The eraser has no pen of its own: it borrows the canvas's and changes its mode, step and
    // size before the stroke begins. A plain pen with step 10 erases at step 1 and gets its 10
    // back from drawStep_ in onEraserTouchEnded.
    drawStep_ = pen->getDrawStep();
    pen->setPenEraserMode(true);
    pen->setDrawStep(1);
    pen->setPenSize(kEraserSize);
    drawLayer_->doDrawTouchAble(eraser, event, kEraserTip, false);
    drawLayer_->doToolTouchAbleEarseStar();
    return true;
}

bool P004_Deco::onEraserWillMoveTo(Node* eraser, KXTouchEvent* event) {
    showSparkles(kEraserSparklesTag, eraser, false);
    KXCanvas* canvas = drawLayer_->getCanvas();
    // Set again on each move, because changePen may have put another pen on the canvas since the
    // touch began.
    canvas->getPen()->setPenEraserMode(true);
    const PolygonShape* shapes = PolygonShape::getInstance();
    // The outlines are tested both ways round, and the eraser's middle against the kite as a last
    // resort. Any one hit is enough.
    const bool overKite = shapes->isMulPolygonCross(eraser, drawLayer_) ||
                          shapes->isMulPolygonCross(drawLayer_, eraser) ||
                          drawLayer_->isOnKite(PUtils::getPositionWorld(eraser));
    if (!overKite) {
        // The stroke starts anew, or coming back on the far side would rub a line right across the kite.
        canvas->doTouchBegan(event->touch);
        return true;
    }
    drawLayer_->doDrawTouchMoved(eraser, event, false);
    drawLayer_->doToolMovingEarseStar();
    if (KXUtils::canClick("clean", kSoundPauseMs)) Common::sound.play(kEraseSound);
    return true;
}

void P004_Deco::onEraserTouchEnded(Node* eraser, KXTouchEvent* event) {
    hideSparkles(kEraserSparklesTag);
    KXBase* base = convertToKXBase(eraser);
    // The order is restored on arrival, so the eraser stays above the tools while it glides back.
    eraser->runAction(sequence(moveTo(kReturnSeconds, base->getSavedPosition()), call([eraser, base] {
                                   base->restoreSavedZOrder();
                                   PUtils::playSuspenEffect(eraser);
                               })));

    // The stroke ends first, since a pattern brush may still owe it a stamp.
    drawLayer_->doDrawTouchEnded(eraser, event, false);
    drawLayer_->doToolMoveEndEarseStar();
    KXPen* pen = drawLayer_->getCanvas()->getPen();
    // Undoes what onEraserTouchAble set. The size isn't remembered like the step but goes back to
    // 1.
    pen->setPenEraserMode(false);
    pen->setDrawStep(drawStep_);
    pen->setPenSize(1);
}

}  // namespace tavvy
