/*
 * Leads the child through the candy machine in a fixed order: sugar, colour, switch, stick, then
 * the next scene. Each step starts the next one from a callback at its end, so a tool can't be
 * used before its turn. A tool dropped on the machine area pours or goes in; dropped elsewhere, it
 * returns to its saved position and the hint starts again. The slides come from utensil, which
 * turns touch off before a slide and afterwards saves the resting place that the later moves home
 * rely on.
 */
#include "games/p006/Tools.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "games/p006/P006_Select.h"
#include "games/p006/Utensil.h"
#include "ui/NoviceFinger.h"

namespace tavvy {
namespace {

constexpr const char* kSwitchOff = "game/03_minigame/p006/off.png";
constexpr const char* kSparkles = "particles/magic.plist";
constexpr const char* kSlideSound = "Common:005";
constexpr const char* kGrabSound = "Common:010";
constexpr const char* kPouredSound = "Common:009";
constexpr const char* kSugarSound = "P006:015";
constexpr const char* kColourSound = "P006:016";
constexpr const char* kStickInSound = "P006:017";
constexpr const char* kMotorSound = "P006:018";
constexpr const char* kSpinningVoice = "P006:008";
constexpr const char* kTurnKey = "turn";

/// How far each tool slides in from the right, and when.
constexpr float kSlideDistance = 600;
constexpr float kShowDelay = 1;
constexpr float kHideDelay = 0.5f;
constexpr float kSlideInSeconds = 0.5f;
constexpr float kSlideOutSeconds = 1;
constexpr float kGrabSeconds = 0.1f;
constexpr float kHomeSeconds = 0.3f;
constexpr float kHintPause = 1;
constexpr float kHintDelay = 6;
constexpr float kSwitchBlinkPause = 2;
constexpr float kFingerPressing = 180;
/// The sugar pours a little left of the colour.
constexpr Vec2 kSugarPourOffset{-25, 0};
/// The stick is held near its lower end.
constexpr Vec2 kStickGrip{-0.25f, 0.125f};
constexpr int kToolZ = 100;
constexpr int kSparkleZ = 100;
constexpr float kZoomDelay = 0.25f;
constexpr float kZoomSeconds = 0.5f;
constexpr float kZoom = 1.35f;
constexpr float kLeaveAfter = 1.5f;
constexpr int kTrack = 0;

// Touches arrive in world coordinates, while moveTo works in the parent's, so the node must
// already have a parent.
Vec2 inParentOf(const Node& node, Vec2 world) { return node.getParent()->convertToNodeSpace(world); }

}  // namespace

Tools* Tools::create(KXLayerJson* json, PBase* pBase) { return engine::create<Tools>(json, pBase); }

bool Tools::init(KXLayerJson* json, PBase* pBase) {
    if (!KXSprite::init() || !json) return false;
    json_ = json;
    pBase_ = pBase;
    // Comes first, because the steps below dereference the nodes found here.
    if (!findNodes()) return false;
    initMaterial();
    initColor();
    initStick();
    return colorTool_ && stickTool_;
}

bool Tools::findNodes() {
    RequiredNodes nodes(json_);
    materialTool_ = nodes.get<KXSkeletonAnimation>("material");
    colorPlace_ = nodes.get<Node>("color");
    stickPlace_ = nodes.get<Node>("stick");
    machineArea_ = nodes.get<Node>("machineJudgeLayer");
    pourPoint_ = nodes.get<Node>("pourPoint");
    particlePoint_ = nodes.get<Node>("parPos");
    switch_ = nodes.get("switch");
    machine_ = nodes.get<KXSkeletonAnimation>("machine");
    stickPos_ = nodes.get<Node>("stickPos");
    backdrop_ = nodes.get<Node>("bg");
    return nodes.allFound();
}

// Shared by the sugar and the colour, which differ in what a drop does; the member pointer carries
// that difference.
void Tools::readyToCarry(KXSkeletonAnimation& tool, void (Tools::*dropped)(Node*, KXTouchEvent*)) {
    tool.setToSetupPose();
    tool.stopAllAnimation();
    tool.noClickMoveEffect();
    tool.setRelativeMove(true);
    tool.setOnTouchAble(std::bind_front(&Tools::onGrab, this));
    tool.setOnWillMoveTo([](Node*, KXTouchEvent*) { return true; });
    tool.setOnTouchEnded(std::bind_front(dropped, this));
}

void Tools::initMaterial() { readyToCarry(*materialTool_, &Tools::onSugarDropped); }

void Tools::initColor() {
    // The skeleton depends on the chosen kind, so it is created here and takes its placement from
    // a node in the layout.
    colorTool_ = KXSkeletonAnimation::createWithFile("game/skeleton/p006/color/color" + P006_Select::kindDigits());
    if (!colorTool_) return;
    json_->addChild(colorTool_, kToolZ);
    utensil::copyPlacement(*colorTool_, *colorPlace_);
    readyToCarry(*colorTool_, &Tools::onColourDropped);
}

void Tools::initStick() {
    stickTool_ = KXSprite::create("game/03_minigame/p006/stick/" + P006_Select::kindDigits() + ".png");
    if (!stickTool_) return;
    json_->addChild(stickTool_, kToolZ);
    utensil::copyPlacement(*stickTool_, *stickPlace_);
    stickTool_->noClickMoveEffect();
    stickTool_->setRelativeMove(true);
    stickTool_->setOnTouchAble(std::bind_front(&Tools::onStickGrab, this));
    stickTool_->setOnWillMoveTo([](Node*, KXTouchEvent*) { return true; });
    stickTool_->setOnTouchEnded(std::bind_front(&Tools::onStickDropped, this));
}

// Any index other than sugar or colour gives the stick.
KXBase* Tools::tool(int index) const {
    switch (index) {
        case kSugar: return materialTool_;
        case kColour: return colorTool_;
        default: return stickTool_;
    }
}

void Tools::onEnterTransitionDidFinish() {
    KXSprite::onEnterTransitionDidFinish();
    // All three start untouchable; setToolVisible() turns each one on after it has arrived.
    for (const int index : {kSugar, kColour, kStick}) tool(index)->setEnabled(false, true);
    setToolVisible(kSugar, true, kSlideDistance, kShowDelay, kHideDelay);
}

// ---- Sliding in and out ----

void Tools::setToolVisible(int index, bool show, float distance, float showDelay, float hideDelay,
                           std::function<void()> done) {
    // Touch state and saved properties are reached through the KXBase, actions through its Node.
    KXBase* base = tool(index);
    Node* node = base->nodeInstance();
    if (show) {
        // Moves left by `distance`: with 600, a tool placed at x = 1500 comes to rest at 900.
        // `done` isn't called here; it belongs to leaving.
        node->runAction(utensil::slide(*base, -distance, kSlideInSeconds, showDelay, kSlideSound, [this, base, node] {
            playAniWithCall(node, [this, base, node] {
                base->setEnabled(true, true);
                hintFrom(node);
            });
        }));
        return;
    }
    node->stopAllActions();
    node->runAction(utensil::slide(*base, distance, kSlideOutSeconds, hideDelay, kSlideSound, std::move(done)));
}

void Tools::playAniWithCall(Node* node, std::function<void()> done) {
    node->stopAllActions();
    node->runAction(utensil::arrive(*node, std::move(done)));
}

void Tools::hintFrom(Node* tool) {
    // The start is read at the moment of the call, so the tool must already be at rest, or the
    // hint would begin at a place it has left.
    pBase_->delayStartMoveFingerTipsForever(PUtils::getPositionWorld(tool), particlePoint_->getWorldPosition(),
                                            kHintPause, kHintDelay);
}

// ---- Grabbing and dropping ----

bool Tools::onGrab(Node* node, KXTouchEvent* event) {
    node->runAction(moveTo(kGrabSeconds, inParentOf(*node, event->touch->getLocation())));
    Common::sound.play(kGrabSound);
    return true;
}

bool Tools::onStickGrab(Node* node, KXTouchEvent* event) {
    const Size size = stickTool_->getContentSize();
    const Vec2 grip{kStickGrip.x * size.width, kStickGrip.y * size.height};
    node->runAction(moveTo(kGrabSeconds, inParentOf(*node, event->touch->getLocation()) + grip));
    Common::sound.play(kGrabSound);
    return true;
}

bool Tools::isOnMachine(Node* node) const { return PUtils::isOneCollideWithOne(node, machineArea_); }

void Tools::sendHome(KXBase* base) {
    Node* node = base->nodeInstance();
    // Touch is off until the tool is back, so it can't be grabbed midway. The hint is restarted
    // only then, so that it begins at the home position.
    node->runAction(sequence(call([base] { base->setEnabled(false, true); }),
                             moveTo(kHomeSeconds, base->getSavedPosition()), call([this, base, node] {
                                 base->setEnabled(true, true);
                                 PUtils::playSuspenEffect(node);
                                 pBase_->stopMoveFingerTips();
                                 hintFrom(node);
                             })));
}

void Tools::pour(KXSkeletonAnimation* tool, Vec2 spot, const char* sound, const char* animation,
                 std::function<void()> done) {
    pBase_->stopMoveFingerTips();
    tool->stopAllActions();
    tool->setCompleteListener([tool, animation, done = std::move(done)](int track, int) {
        // Another animation ending on this tool must not count as the pour.
        if (tool->getAnimationName(track) != animation) return;
        tool->setCompleteListener({});
        done();
    });
    // Touch goes off first, so the child can't drag the tool away while it pours. Sound and
    // animation start together after the 0.3 second move.
    tool->runAction(sequence(call([tool] { tool->setEnabled(false, true); }), moveTo(kHomeSeconds, spot),
                             call([tool, sound, animation] {
                                 Common::sound.play(sound);
                                 tool->playAnimation(animation, false, kTrack);
                             })));
}

void Tools::sparkleAtParticlePoint() {
    Common::sound.play(kPouredSound);
    ParticleSystem* sparkles =
        KXUtils::playParticle(kSparkles, json_, kSparkleZ, true, false, particlePoint_->getPosition());
    if (sparkles) sparkles->setGlobalZOrder(kSparkleZ);
}

void Tools::onSugarDropped(Node*, KXTouchEvent*) {
    if (!isOnMachine(materialTool_)) {
        sendHome(materialTool_);
        return;
    }
    const Vec2 spot = pourPoint_->getPosition() + kSugarPourOffset;
    pour(materialTool_, spot, kSugarSound, "aniPull", [this] {
        sparkleAtParticlePoint();
        materialTool_->runAction(sequence(moveTo(kHomeSeconds, materialTool_->getSavedPosition()), call([this] {
                                              // Both run at once and take equally long: the sugar
                                              // waits 0.5 seconds and slides for 1, the colour
                                              // waits 1 and slides for 0.5, so the change is
                                              // complete after 1.5 seconds.
                                              setToolVisible(kSugar, false, kSlideDistance, kShowDelay, kHideDelay);
                                              setToolVisible(kColour, true, kSlideDistance, kShowDelay, kHideDelay);
                                          })));
    });
}

void Tools::onColourDropped(Node*, KXTouchEvent*) {
    if (!isOnMachine(colorTool_)) {
        sendHome(colorTool_);
        return;
    }
    pour(colorTool_, pourPoint_->getPosition(), kColourSound, "aniColor", [this] { onColourPoured(); });
}

void Tools::onColourPoured() {
    // The sound may be longer than the animation, so it is cut when the pour ends.
    Common::sound.stop(kColourSound);
    Common::sound.play(kPouredSound);
    ParticleSystem* sparkles =
        KXUtils::playParticle(kSparkles, json_, kSparkleZ, true, false, particlePoint_->getPosition());
    if (sparkles) sparkles->setGlobalZOrder(kSparkleZ);
    // Runs on this node and not on the tool, whose actions are stopped when it slides out. Without
    // sparkles the delay is 0.
    runAction(sequence(delay(sparkles ? sparkles->getDuration() : 0), call([this] { giveFirstStar(); })));
    // The switch step begins after the colour has left: 0.3 seconds home, 0.5 waiting and 1
    // sliding, so 1.8 seconds after the pour.
    colorTool_->runAction(sequence(moveTo(kHomeSeconds, colorTool_->getSavedPosition()), call([this] {
                                       setToolVisible(kColour, false, kSlideDistance, kShowDelay, kHideDelay,
                                                      [this] { waitForSwitch(); });
                                   })));
}

void Tools::giveFirstStar() {
    pBase_->setProgressStarNum(1, true, true);
    pBase_->setSaveStarCommand();
}

void Tools::waitForSwitch() {
    // The finger is turned for the switch only; onSwitchPressed() sets it back to 0 for the
    // stick's hint. There may be no finger.
    if (NoviceFinger* finger = pBase_->getNoviceFinger()) finger->getFingerSprite()->setRotation(kFingerPressing);
    pBase_->delayStartBlinkFingerTipsForever(switch_->getPositionWorld(), kSwitchBlinkPause);
    switch_->noClickMoveEffect();
    // Set only now, so onSwitchPressed() can't run before sugar and colour are in.
    switch_->setOnClick(std::bind_front(&Tools::onSwitchPressed, this));
}

void Tools::onSwitchPressed(Node*, KXTouchEvent*) {
    switch_->initWithFile(kSwitchOff);
    pBase_->stopMoveFingerTips();
    if (NoviceFinger* finger = pBase_->getNoviceFinger()) finger->getFingerSprite()->setRotation(0);
    machine_->playAnimation("aniMachine", true, kTrack);
    Common::sound.play(kMotorSound);
    Common::sound.play(kSpinningVoice);
    setToolVisible(kStick, true, kSlideDistance, kShowDelay, kHideDelay);
    // One press is enough: a second would slide the stick a further 600 to the left.
    switch_->setEnabled(false, true);
}

void Tools::onStickDropped(Node*, KXTouchEvent*) {
    if (!isOnMachine(stickTool_)) {
        sendHome(stickTool_);
        return;
    }
    putStickIntoMachine();
}

void Tools::putStickIntoMachine() {
    pBase_->stopMoveFingerTips();
    stickTool_->stopAllActions();
    stickTool_->setEnabled(false, true);
    Common::sound.play(kStickInSound);
    // As a child of the machine the stick grows with the zoom. Passing its world position keeps it
    // from jumping when the parent changes.
    PUtils::addKXChildToAnotherParent(stickTool_, machine_, PUtils::getPositionWorld(stickTool_), kToolZ, true);
    // scaleTo ends at 1.35 whatever the machine's scale was, while scaleBy multiplies the
    // backdrop's own: from 0.8 it ends at 1.08.
    machine_->runAction(sequence(delay(kZoomDelay), scaleTo(kZoomSeconds, kZoom)));
    backdrop_->runAction(sequence(delay(kZoomDelay), scaleBy(kZoomSeconds, kZoom)));
    // In the machine's own coordinates, so the target stays right when the zoom begins before the
    // stick has settled.
    const Vec2 settled = machine_->convertToNodeSpace(stickPos_->getWorldPosition());
    stickTool_->runAction(moveTo(kHomeSeconds, settled));
    // The zoom ends after 0.25 + 0.5 = 0.75 seconds, which leaves another 0.75 to look at the
    // result before the scene changes.
    scheduleOnce(
        kTurnKey,
        [this](float) {
            // Keeps touches from the scene while the next one loads.
            pBase_->setEnabled(false, true);
            Loading::gotoScene(GameNumber::CandyPoke);
        },
        kLeaveAfter);
}

}  // namespace tavvy
