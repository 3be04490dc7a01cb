// The scene's steps, from the frame to the flight.

#include "games/p004/P004_Deco.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "engine/core/Log.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/platform/KXUtils.h"
#include "games/p004/DecoLayer.h"
#include "games/p004/DrawLayer.h"
#include "games/p004/FlyLayer.h"
#include "games/p004/P004_Select.h"
#include "games/p004/ToolsLayer.h"
#include "ui/PolygonShape.h"
#include "ui/picker/ScrollLayer.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P004_Deco>();

// Voice lines for this scene: the first plays when the game becomes playable, the second when the
// kite is ready to be painted.
constexpr const char* kBuildVoice = "P004:008";
constexpr const char* kPaintVoice = "P004:009";

/// In the scene; the hints and sparkles of a step must lie over the layout's backdrop.
enum SceneZ { kStepZ = 3, kFlightZ = 99 };
constexpr int kKiteZ = 100;
constexpr int kCompleteParticleZ = 200;

constexpr float kFirstPickerWait = 0.5f;
constexpr float kHintStart = 0.65f;
constexpr float kHintWait = 1;
constexpr float kHintPause = 6;
// The largest blank share with which the drawing still counts as done: at 0.85 the next button
// stays away, at 0.8 it comes.
constexpr float kMostBlankWhenDone = 0.8f;
constexpr ProgressStar kPaintedStar = 1;
constexpr int kNextPauseMs = 2500;
constexpr int kMostDecorations = 100;
constexpr float kAdmireSeconds = 1.5f;
constexpr float kCurtainFallSeconds = 0.3f;

}  // namespace

// The layout follows the choice left in s_selectedMarType, so kind 3 loads kite003.json. Without a
// layout it stops here, since the picker and the frame tools both need sceneJson_. The picker is
// built while decoLayer_ is null and so gets the painting handlers.
bool P004_Deco::init() {
    if (!initWithLayout(format("game/json/kite%03d.json", P004_Select::s_selectedMarType)) || !sceneJson_) return false;
    initScrollLayer("P004_draw_");
    toolsLayer_ = ToolsLayer::create(sceneJson_, this);
    addChild(toolsLayer_, kStepZ);
    return true;
}

// showLayer waits for a notification, because the kite can be drawn on only after its frame is
// finished. onExit takes the observer off again, as its lambda holds a bare this.
void P004_Deco::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    NotificationCenter::instance().addObserver(this, kShowLayerNotification, [this](Ref*) { showLayer(); });
}

void P004_Deco::onExit() {
    PBase::onExit();
    NotificationCenter::instance().removeObserver(this, kShowLayerNotification);
}

void P004_Deco::onGameIntoNormalState() {
    // takeOff clears toolsLayer_, so a later return to the normal state neither offers the stick
    // nor repeats the voice.
    if (!toolsLayer_) return;
    toolsLayer_->offerStick(1);
    Common::sound.play(kBuildVoice);
}

// ---- Drawing ----

void P004_Deco::showLayer() {
    drawLayer_ = DrawLayer::create(sceneJson_);
    if (!drawLayer_) return;
    sceneJson_->addChild(drawLayer_, kKiteZ);
    // The order matters: initTools ends in initEraser, which reads the canvas of drawLayer_, and
    // bindOutlines needs eraser_ as well as the kite.
    initTools();
    bindOutlines();

    Common::sound.play(kPaintVoice);
    picker_->show(kFirstPickerWait);
    runActionDelay(kHintStart, [this] {
        const Vec2 pickerAtRest{winSize_.width - ScrollLayer::kRestingOffset, winSize_.height / 2};
        delayStartMoveFingerTipsForever(pickerAtRest, winSize_.center(), kHintPause, kHintWait);
    });
}

// Gives the kite and the eraser the outlines that onEraserWillMoveTo tests against each other. The
// kite's outline is looked up by its three-digit kind, so 3 becomes 003.
void P004_Deco::bindOutlines() {
    PolygonShape* shapes = PolygonShape::getInstance();
    shapes->addShapesWithFile("game/03_minigame/p004/sharp.plist");
    shapes->bindShapeToSprite(format("%03d", P004_Select::s_selectedMarType), drawLayer_);
    shapes->bindShapeToSprite("eraser", eraser_);
    shapes->mountNode(this);
}

void P004_Deco::setGameStarNum() {
    // Testing the flag first spares reading out the whole canvas after later strokes, and keeps
    // the star from being given twice.
    if (drawLayer_->getIsDoneDrawed()) return;
    if (PUtils::getImgBlankspace(drawLayer_->getCanvas()->getCanvasImageNew()) > kMostBlankWhenDone) return;
    drawLayer_->setIsDoneDrawed(true);
    showNextButton();
    setProgressStarNum(kPaintedStar);
}

// ---- The next button ----

void P004_Deco::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    if (!KXUtils::canClick("clickNext", kNextPauseMs)) return;
    switch (step_) {
        case Step::Drawing: return turnToPatterns();
        case Step::Patterns: return turnToDrops();
        case Step::Drops: return turnToDecorations();
        case Step::Decorations: return turnToFly();
        // While the pattern picker is on its way a tap changes nothing; onShowEnded opens that
        // step. The flight has no step after it.
        case Step::PatternsComing:
        case Step::Flight: return;
    }
}

void P004_Deco::turnToPatterns() {
    // In this step toolInUse gives null, so no tool can be equipped until the new picker has
    // arrived.
    step_ = Step::PatternsComing;
    setEarseVisible(true, false);
    penTool_->setVisible(false);
    drawLayer_->intoPaintState();
    replacePicker("P004_box_");
}

void P004_Deco::turnToDrops() {
    step_ = Step::Drops;
    setEarseVisible(false, false);
    boxTool_->setVisible(false);
    // With the sparkles gone, showSparkles and hideSparkles find nothing under these tags and do
    // nothing.
    for (const int tag : {kBrushSparklesTag, kEraserSparklesTag}) removeChildByTag(tag);
    drawLayer_->turnToDeco();

    // The layer must exist before replacePicker runs, because initScrollLayer looks at decoLayer_
    // to choose between the handlers for painting and those for placing.
    decoLayer_ = DecoLayer::create(sceneJson_, drawLayer_);
    decoLayer_->setBase(this);
    addChild(decoLayer_, kStepZ);
    decoLayer_->startplayCircleAni();
    replacePicker("P004_drop_");
}

void P004_Deco::turnToDecorations() {
    step_ = Step::Decorations;
    decoLayer_->stopplayCircleAni();
    replacePicker("P004_deco_");
    picker_->setStackMaxNum(kMostDecorations);
    picker_->setAutoDealCancel();
}

// ---- The flight ----

void P004_Deco::turnToFly() {
    step_ = Step::Flight;
    // The scene is disabled while the finished kite is admired. It is enabled again 1.5 seconds
    // later under the loading curtain, and takeOff follows 0.3 seconds after that.
    setEnabled(false, true);
    drawLayer_->getKiteListener()->setEnabled(false);
    PUtils::playParticelFromNodeCenter("complete.plist", drawLayer_, kCompleteParticleZ);
    const auto dropCurtain = [this](float) {
        Loading::showLoading();
        setEnabled(true, true);
        scheduleOnce(
            "event", [this](float) { takeOff(); }, kCurtainFallSeconds);
    };
    scheduleOnce("turntofly", dropCurtain, kAdmireSeconds);
}

void P004_Deco::takeOff() {
    addChild(FlyLayer::create(sceneJson_, this), kFlightZ);
    hideNextButton();
    decoLayer_->hideEvent();
    // Each member is cleared before its node is removed, so a callback during the removal finds
    // null and not a dying node. The deco layer's hideEvent has to come before this.
    std::exchange(picker_, nullptr)->removeFromParent();
    std::exchange(toolsLayer_, nullptr)->removeFromParent();
    std::exchange(decoLayer_, nullptr)->removeFromParent();
    sceneJson_->removeSubNode("bg");
}

}  // namespace tavvy
