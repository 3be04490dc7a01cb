#include "games/p008/P008_Face.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXActions.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/node/paint/KXPen.h"
#include "framework/platform/KXUtils.h"
#include "games/p008/Spa.h"
#include "ui/Placing.h"
#include "world/characters/GuestModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P008_Face>();

constexpr const char* kWelcomeVoice = "P008:010";
constexpr const char* kWipeSound = "P008:019";
constexpr const char* kMaskSound = "P008:020";
constexpr const char* kCreamSound = "P008:021";
constexpr const char* kSpraySound = "P008:022";
constexpr const char* kToolDoneSound = "P008:027";
constexpr const char* kToolDoneParticles = "particles/face.plist";
constexpr const char* kDirtSlot = "zangdongxi";
constexpr const char* kCreamSlot = "cream";
constexpr const char* kDirtPicture = "game/03_minigame/p008/zangdongxi.png";
constexpr const char* kCreamPicture = "game/03_minigame/p008/cream.png";
constexpr const char* kToolNames[] = {"clean", "cream", "brush", "water"};
const ModelBase::Names kReactions = {"aniHappy", "aniClean", "aniKiss", "aniBlink"};

constexpr int kReactionTag = 99;
constexpr int kWorkTag = 1638;
constexpr int kSprayIndex = 3;
constexpr int kBrushIndex = 2;
constexpr int kMetFace = 1;
constexpr int kNotMet = -1;
constexpr int kHeldZ = 200;
constexpr int kToolParticlesZ = -1;
constexpr int kToolDoneZ = 10;
constexpr int kCanvasZ = 100;
constexpr int kCleanOpacity = 50;
/// A brush let go above this finishes its cream by itself.
constexpr int kCreamNearlyFull = 224;
constexpr float kWorkStepSeconds = 0.01f;
constexpr float kReactionPause = 2;
constexpr float kBelowScreenY = -500;
constexpr float kArriveSeconds = 0.8f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kFlyBackSeconds = 0.5f;
constexpr float kSprayMoveSeconds = 0.5f;
constexpr float kAfterSpray = 2.5f;
constexpr float kCreamFadeSeconds = 3;
constexpr float kHintPause = 6;
constexpr float kBounceWait = 2;
constexpr float kBounceStep = 0.15f;
constexpr float kVoiceWait = 2;
constexpr float kLeaveAfter = 2;
constexpr int kReactionMilliseconds = 2000;
/// Where the hint starts from a tool's home.
constexpr Vec2 kHintStart{-50, -100};
constexpr Vec2 kSprayHintStart{-30, 60};
/// The touch areas, in the nodes' own space, from the sizes of two layout rectangles.
constexpr float kFaceAreaBottom = 100;
constexpr Vec2 kSprayAreaCorner{30, -100};
/// How little cream may be left unpainted.
constexpr float kCreamShareLeft = 0.1f;

}  // namespace

P008_Face::~P008_Face() = default;

void P008_Face::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (sceneJson_) initTavroMode();
}

void P008_Face::initTavroMode() {
    Node* placeholder = sceneJson_->getSubNode("tavro");
    Node* faceRect = sceneJson_->getSubNode("faceRect");
    if (!placeholder || !faceRect) return logError("The face treatment lacks Tavvy's place");
    placeholder->setVisible(false);
    _princess = GuestModel::create(kLargePrincessModel, true);
    _princess->setStandbyAnimation({"aniIdle001", "aniIdle002", "aniIdle003", "aniIdle004"});
    _princess->startPlayStandByAnimationSchedule(spa::kStandbySeconds);
    _faceSkeleton = _princess->getSkeleton();
    _princess->setPosition(placeholder->getPosition());
    sceneJson_->addChild(_princess, placeholder->getLocalZOrder());
    if (!_faceSkeleton) return;
    _faceSkeleton->setSlotTexture(kDirtSlot, kDirtPicture, "RGBA8888", false);
    _faceSkeleton->setSlotOpacity(kDirtSlot, kOpaque);

    const Size face = faceRect->getContentSize();
    _faceSkeleton->setClickAble(true);
    _faceSkeleton->noClickMoveEffect();
    _faceSkeleton->setCustomizeTouchRect({-face.width / 2, kFaceAreaBottom, face.width, face.height});
    _faceSkeleton->setOnClick([this](Node*, KXTouchEvent*) {
        if (!KXUtils::canClick(spa::kReactionKey, kReactionMilliseconds)) return;
        _faceSkeleton->playAnimation(_princess->getRandomAnimalName(kReactions), false, 0);
    });
}

void P008_Face::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    beginGame();
}

void P008_Face::onGameIntoNormalState() {
    runActionDelay(kVoiceWait, [] { Common::sound.play(kWelcomeVoice); });
}

void P008_Face::beginGame() {
    if (!_faceSkeleton || !_tools.empty()) return;
    for (const char* name : kToolNames) {
        KXSprite* tool = sceneJson_->getSubSprite(name);
        if (!tool) return logError("The face treatment lacks the tool \"%s\"", name);
        tool->setEnabled(false, true);
        tool->noClickMoveEffect();
        tool->saveCurrentPosition();
        tool->setOnTouchAble(std::bind_front(&P008_Face::onToolTouchBegin, this));
        tool->setOnMoving(std::bind_front(&P008_Face::onToolTouchMove, this));
        tool->setOnTouchEnded(std::bind_front(&P008_Face::onToolTouchEnd, this));
        _tools.emplace_back(tool);
    }
    if (Node* sprayArea = sceneJson_->getSubNode("water_rect")) {
        const Size size = sprayArea->getContentSize();
        _tools[kSprayIndex]->setCustomizeTouchRect(
            {kSprayAreaCorner.x - size.width / 2, kSprayAreaCorner.y, size.width, size.height});
    }
    for (size_t index = 0; index < _tools.size(); ++index) {
        Node* lowered = index == kBrushIndex ? _tools[index]->getParent() : _tools[index].get();
        lowered->setPositionY(kBelowScreenY);
    }
    for (const char* name : {"brush_particle", "clean_particle", "water_particle"}) {
        if (Node* particles = sceneJson_->getSubNode(name)) {
            particles->setVisible(false);
            particles->setLocalZOrder(kToolParticlesZ);
        }
    }
    _waterSkeleton = sceneJson_->getSubSkeleton("water_skeleton");
    showNextTool();
}

void P008_Face::showNextTool() {
    Common::sound.play(kSlideInSound);
    if (++_toolStep == kDone) return endGame();
    if (_nextToolIndex >= static_cast<int>(_tools.size())) return;
    KXSprite* tool = _tools[_nextToolIndex];
    _hintTool = tool;
    const auto arrival = call([this, tool] { arrive(tool); });
    if (_toolStep == kBrush) {
        _faceSkeleton->setSlotTexture(kCreamSlot, kCreamPicture, "RGBA8888", false);
        _faceSkeleton->setSlotOpacity(kCreamSlot, 0);
        if (KXBase* bowl = KXBase::convertToKXBase(tool->getParent())) bowl->restoreSavedPosition(kArriveSeconds);
        tool->runAction(sequence(delay(kArriveSeconds), KXActionSetEnabled::create(true, false), arrival));
    } else {
        tool->runAction(sequence(moveTo(kArriveSeconds, tool->getSavedPosition()),
                                 KXActionSetEnabled::create(true, false), arrival));
    }
}

void P008_Face::arrive(KXSprite* tool) {
    PUtils::playSuspenEffect(tool);
    const Vec2 lead = _toolStep == kSpray ? kSprayHintStart : kHintStart;
    const Vec2 from = tool->getParent()->convertToWorldSpace(tool->getSavedPosition() + lead);
    startPlayFingerAndDelayForever(from, convertToWorldSpace(getContentSize().center()), kHintPause);
    _currentTool = tool;
    ++_nextToolIndex;
}

void P008_Face::onFingerMoveBegin(NoviceFinger*) { scheduleOnce(&P008_Face::playItemBounceEffectUpdate, kBounceWait); }

void P008_Face::playItemBounceEffectUpdate(float) {
    if (_hintTool) PUtils::playItemBounceEffect(_hintTool, 1, kBounceStep);
}

// ---- A tool in the hand ----

bool P008_Face::onToolTouchBegin(Node* node, KXTouchEvent*) {
    auto* tool = static_cast<KXSprite*>(node);
    Common::sound.play(kPickUpSound);
    tool->setEnabled(false, true);
    tool->setUserTag(kNotMet);
    stopMoveFingerTips();
    tool->stopAllActions();
    tool->restoreSavedScale();
    tool->setLocalZOrder(kHeldZ);
    unschedule(&P008_Face::playItemBounceEffectUpdate);
    tool->setPosition(tool->getPosition() + PUtils::kPickUpHop);
    if (_toolStep == kSponge) {
        if (Node* particles = sceneJson_->getSubNode("clean_particle")) particles->setVisible(true);
    }
    return true;
}

void P008_Face::onToolTouchMove(Node* node, KXTouchEvent* event) {
    auto* tool = static_cast<KXSprite*>(node);
    Node* face = sceneJson_->getSubNode("faceRect");
    if (_toolStep < kSponge || _toolStep > kSpray || tool->getUserTag() == kMetFace || !face) return;
    const Rect faceArea = KXBase::convertToKXBase(face)->getContentRectInWorld();
    if (!tool->getContentRectInWorld().intersectsRect(faceArea)) return;
    tool->setUserTag(kMetFace);
    switch (_toolStep) {
        case kSponge: return startWiping(*tool, *event);
        case kMask:
            // The jar has done its part: its touch ends here, so that a later release can't drive another step.
            tool->endThisTouch(event->touch);
            return startMask(*tool);
        case kBrush: return startCreaming(*tool);
        default: return tool->endThisTouch(event->touch);
    }
}

void P008_Face::react() {
    if (getActionByTag(kReactionTag)) return;
    runAction(tagged(kReactionTag,
                     repeatForever(sequence(
                         call([this] { _princess->playAnimation(_princess->getRandomAnimalName(kReactions), false); }),
                         delay(kReactionPause)))));
}

void P008_Face::startWiping(KXSprite& sponge, KXTouchEvent& event) {
    react();
    const RefPtr<Touch> touch(event.touch);
    sponge.runAction(tagged(kWorkTag, repeatForever(sequence(call([this, &sponge, touch] {
                                                                 const int opacity =
                                                                     _faceSkeleton->getSlotOpacity(kDirtSlot) - 1;
                                                                 _faceSkeleton->setSlotOpacity(
                                                                     kDirtSlot, static_cast<std::uint8_t>(opacity));
                                                                 Common::sound.play(kWipeSound);
                                                                 if (opacity > kCleanOpacity) return;
                                                                 _faceSkeleton->setSlotOpacity(kDirtSlot, 0);
                                                                 sponge.endThisTouch(touch.get());
                                                                 sponge.stopActionByTag(kWorkTag);
                                                             }),
                                                             delay(kWorkStepSeconds)))));
}

void P008_Face::startMask(KXSprite& jar) {
    const auto play = [this](const char* animation) {
        return call([this, animation] { _faceSkeleton->playAnimation(animation, false, 1); });
    };
    jar.runAction(sequence(fadeOut(0.1f), delay(0.2f), call([] { Common::sound.play(kMaskSound); }), play("aniMask2"),
                           delay(durationOf("aniMask2")), play("aniMask3"), delay(durationOf("aniMask3")), call([this] {
                               PUtils::playParticelFromNodeCenter(kToolDoneParticles, this, kToolDoneZ);
                               Common::sound.play(kToolDoneSound);
                               if (_currentTool) _currentTool->setEnabled(false, true);
                               _currentTool = nullptr;
                           }),
                           play("aniAdd"), delay(durationOf("aniAdd")), play("aniBlink"), delay(durationOf("aniBlink")),
                           call([this] { showNextTool(); })));
}

void P008_Face::startCreaming(KXSprite& brush) {
    if (Node* particles = sceneJson_->getSubNode("brush_particle")) particles->setVisible(true);
    brush.runAction(
        tagged(kWorkTag, repeatForever(sequence(call([this, &brush] {
                                                    const int opacity = _faceSkeleton->getSlotOpacity(kCreamSlot) + 1;
                                                    _faceSkeleton->setSlotOpacity(kCreamSlot,
                                                                                  static_cast<std::uint8_t>(opacity));
                                                    Common::sound.play(kCreamSound);
                                                    if (opacity < kOpaque) return;
                                                    brush.setEnabled(false, true);
                                                    brush.cancelThisTouch();
                                                    brush.stopActionByTag(kWorkTag);
                                                    _faceSkeleton->slotFadeOut(kCreamSlot, kCreamFadeSeconds);
                                                    endCurTool();
                                                    showNextTool();
                                                }),
                                                delay(kWorkStepSeconds)))));
}

void P008_Face::onToolTouchEnd(Node* node, KXTouchEvent*) {
    auto* tool = static_cast<KXSprite*>(node);
    tool->restoreSavedZOrder();
    const bool met = tool->getUserTag() == kMetFace;
    const auto hide = [this](const char* name) {
        if (Node* particles = sceneJson_->getSubNode(name)) particles->setVisible(false);
    };
    switch (_toolStep) {
        case kSponge:
            hide("clean_particle");
            if (met && _faceSkeleton->getSlotOpacity(kDirtSlot) <= kCleanOpacity) {
                _faceSkeleton->clearSlotTexture(kDirtSlot);
                endCurTool();
                showNextTool();
                stopActionByTag(kReactionTag);
            } else {
                tool->stopActionByTag(kWorkTag);
                stopActionByTag(kReactionTag);
                flyBack(*tool);
            }
            break;
        case kMask:
            if (!met) flyBack(*tool);
            break;
        case kBrush:
            hide("brush_particle");
            if (!met || _faceSkeleton->getSlotOpacity(kCreamSlot) <= kCreamNearlyFull) {
                tool->stopActionByTag(kWorkTag);
                flyBack(*tool);
            }
            break;
        case kSpray:
            hide("water_particle");
            if (met) {
                spray(*tool);
            } else {
                flyBack(*tool);
            }
            break;
        default: break;
    }
    tool->setUserTag(kNotMet);
}

void P008_Face::spray(KXSprite& bottle) {
    if (Node* particles = sceneJson_->getSubNode("water_particle")) particles->setVisible(true);
    Node* from = sceneJson_->getSubNode("water_pos");
    const Vec2 target = from ? from->getPosition() : bottle.getPosition();
    const float sprayTime = _waterSkeleton ? _waterSkeleton->getAnimationDuration("animation") : 0;
    bottle.runAction(sequence(moveTo(kSprayMoveSeconds, target), call([this] {
                                  if (_waterSkeleton) _waterSkeleton->playAnimation("animation", false, 0);
                                  Common::sound.play(kSpraySound);
                                  _faceSkeleton->playAnimation("aniSpray", false, 1);
                              }),
                              delay(sprayTime), call([this] { endCurTool(); }), delay(kAfterSpray),
                              call([this] { showNextTool(); })));
}

void P008_Face::flyBack(KXSprite& tool) {
    PUtils::playSuspenEffect(&tool);
    tool.runAction(sequence(moveTo(kFlyBackSeconds, tool.getSavedPosition()), KXActionSetEnabled::create(true, false),
                            call([] {})));
}

void P008_Face::endCurTool() {
    if (!_currentTool) return;
    PUtils::playParticelFromNodeCenter(kToolDoneParticles, this, kToolDoneZ);
    Common::sound.play(kToolDoneSound);
    _currentTool->setEnabled(false, true);
    if (_toolStep == kBrush) {
        for (const char* name : {"bowl", "bowl_cover"}) {
            if (Node* part = sceneJson_->getSubNode(name)) {
                part->runAction(moveTo(kLeaveSeconds, {_currentTool->getPositionX(), kBelowScreenY}));
            }
        }
    }
    _currentTool->runAction(moveTo(kLeaveSeconds, {_currentTool->getPositionX(), kBelowScreenY}));
    _currentTool = nullptr;
}

void P008_Face::endGame() {
    Common::sound.play(kSparkleSound);
    PUtils::playParticelFromNodeCenter(spa::kStarParticles, sceneJson_, spa::kBurstZ);
    setEnabled(false, true);
    runActionDelay(kLeaveAfter, spa::backToTerrace);
}

void P008_Face::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    spa::backToTerrace();
}

float P008_Face::durationOf(const std::string& animation) const {
    return _faceSkeleton ? _faceSkeleton->getAnimationDuration(animation) : 0;
}

// ---- Cream coverage ----

void P008_Face::initCanvas() {
    _creamMask = KXSprite::create(kCreamPicture, true);
    if (!_creamMask || !_faceSkeleton) return;
    const Size size = _creamMask->getContentSize();
    _creamMask->setFlippedY(true);
    _creamTexture = paintOffScreen(size, [this, size] {
        _creamMask->setPosition(size.center());
        _creamMask->visit();
    });
    if (!_creamTexture) return;
    _creamMask->setUserTag(PUtils::getImgBlankspace(_creamTexture->newImage().get()));
    _creamCanvas = KXCanvas::create(size.width, size.height);
    _creamCanvas->setAnchorPoint(kAnchorMiddle);
    _creamCanvas->setIgnoreAnchorPointForPosition(false);
    _creamCanvas->setTouchDrawFlipY(true);
    _creamCanvas->saveCurrentPosition();
    sceneJson_->addChild(_creamCanvas, kCanvasZ);
    _creamCanvas->setPen(KXPen::create("pen/solid_brush.png"));
    _creamCanvas->setVisible(false);
    _faceSkeleton->bindNodeToBone(_creamCanvas, "face");
}

bool P008_Face::isCreamSucess() const {
    if (!_creamTexture || !_creamMask) return false;
    const float start = _creamMask->getUserTag();
    const float blank = PUtils::getImgBlankspace(_creamTexture->newImage().get());
    return start >= 1 || (blank - start) / (1 - start) <= kCreamShareLeft;
}

void P008_Face::update(float seconds) {
    KXLayer::update(seconds);
    if (_toolStep != kBrush || !_currentTool || !_creamTexture || !_creamCanvas) return;
    Common::sound.play(kCreamSound);
    const Vec2 middle = _creamMask->getContentSize().center();
    _creamTexture->beginWithClear(0, 0, 0, 0);
    if (Sprite* painted = _creamCanvas->getCanvasSprite()) {
        const PlacementGuard guard(*painted);
        painted->setPosition(middle);
        painted->visit();
    }
    const BlendFunc normal = _creamMask->getBlendFunc();
    _creamMask->setPosition(middle);
    _creamMask->setBlendFunc({BlendFunc::kZero, BlendFunc::kDstAlpha});
    _creamMask->visit();
    _creamMask->setBlendFunc(normal);
    _creamTexture->end();
    Director::instance().getRenderer().render();
    _faceSkeleton->setSlotTexture(kCreamSlot, _creamTexture->getTexture(), false);
    _faceSkeleton->setSlotOpacity(kCreamSlot, kOpaque);
    if (!isCreamSucess()) return;
    _currentTool->endThisTouch(nullptr);
    _currentTool->setUserTag(kMetFace);
    _faceSkeleton->setSlotTexture(kCreamSlot, kCreamPicture, "RGBA8888", false);
}

}  // namespace tavvy
