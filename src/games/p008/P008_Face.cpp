/*
 * Runs a face treatment in which four tools come in turn and each is dragged onto the face. Once
 * the scene has been entered, beginGame wires the tools and puts them below the screen, and
 * showNextTool advances toolStep_ and brings in the next one. A move that first meets the face
 * starts the tool's work; the release then finishes the step or sends the tool home. Wiping and
 * creaming run as tagged repeating actions whose progress lives in a skeleton slot's opacity, so
 * it outlasts a release. After the last step endGame leads back to the terrace.
 */
#include "games/p008/P008_Face.h"

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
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

// Tags of the repeating actions, so that one can be stopped while others go on: the reactions run
// on the scene, the work on the tool itself.
constexpr int kReactionTag = 99;
constexpr int kWorkTag = 1638;
// Places in kToolNames, and so in tools_, which findNodes fills in the same order. Reordering the
// names means changing these and the order of ToolStep with them.
constexpr int kSprayIndex = 3;
constexpr int kBrushIndex = 2;
constexpr int kMetFace = 1;
constexpr int kNotMet = -1;
constexpr int kHeldZ = 200;
constexpr int kToolParticlesZ = -1;
constexpr int kToolDoneZ = 10;
constexpr int kCanvasZ = 100;
// Dirt at or below this counts as wiped off: at 51 the wiping goes on, and the step to 50 drops
// the slot straight to 0.
constexpr int kCleanOpacity = 50;
/// A brush let go above this finishes its cream by itself.
constexpr int kCreamNearlyFull = 224;
constexpr float kWorkStepSeconds = 0.01f;
constexpr float kReactionPause = 2;
constexpr float kBelowScreenY = -500;
constexpr float kArriveSeconds = 0.8f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kSprayMoveSeconds = 0.5f;
constexpr float kAfterSpray = 2.5f;
constexpr float kCreamFadeSeconds = 3;
constexpr float kBounceWait = 2;
constexpr float kLeaveAfter = 2;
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

// On a missing node or skeleton playable_ stays false and beginGame does nothing, which is what
// lets the tool handlers use the nodes and faceSkeleton_ without testing them.
void P008_Face::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (!sceneJson_ || !findNodes()) return;
    initTavroMode();
    playable_ = faceSkeleton_ != nullptr;
}

bool P008_Face::findNodes() {
    RequiredNodes nodes(sceneJson_);
    tavro_ = nodes.get<Node>("tavro");
    faceRect_ = nodes.get<KXLayer>("faceRect");
    for (const char* name : kToolNames) {
        // A missing tool is left out, which shifts the places of those after it. The fixed indices
        // still hold in play, since allFound is then false and beginGame never gets past its first
        // test.
        if (KXSprite* tool = nodes.get(name)) tools_.emplace_back(tool);
    }
    bowlLayer_ = nodes.get<KXLayer>("bowl_layer");
    bowl_ = nodes.get("bowl");
    bowlCover_ = nodes.get("bowl_cover");
    waterRect_ = nodes.get<Node>("water_rect");
    waterPos_ = nodes.get<Node>("water_pos");
    waterSkeleton_ = nodes.get<KXSkeletonAnimation>("water_skeleton");
    brushParticle_ = nodes.get<Node>("brush_particle");
    cleanParticle_ = nodes.get<Node>("clean_particle");
    waterParticle_ = nodes.get<Node>("water_particle");
    return nodes.allFound();
}

void P008_Face::initTavroMode() {
    // The layout's node is hidden and lends only its position and z-order to the model created
    // here.
    tavro_->setVisible(false);
    princess_ = GuestModel::create(kLargePrincessModel, true);
    princess_->setStandbyAnimation({"aniIdle001", "aniIdle002", "aniIdle003", "aniIdle004"});
    princess_->startPlayStandByAnimationSchedule(spa::kStandbySeconds);
    faceSkeleton_ = princess_->getSkeleton();
    princess_->setPosition(tavro_->getPosition());
    sceneJson_->addChild(princess_, tavro_->getLocalZOrder());
    // The model is already in the scene at this point, so she is shown even without a skeleton,
    // but no tool comes.
    if (!faceSkeleton_) return logError("Tavvy has no skeleton for her face treatment");
    faceSkeleton_->setSlotTexture(kDirtSlot, kDirtPicture, "RGBA8888", false);
    // Fully opaque at the start, because startWiping counts down from whatever opacity the slot
    // has.
    faceSkeleton_->setSlotOpacity(kDirtSlot, kOpaque);

    const Size face = faceRect_->getContentSize();
    faceSkeleton_->setClickAble(true);
    faceSkeleton_->noClickMoveEffect();
    // Centred on the skeleton's origin and starting kFaceAreaBottom above it: a face rectangle 300
    // wide and 200 high gives x from -150 to 150 and y from 100 to 300.
    faceSkeleton_->setCustomizeTouchRect({-face.width / 2, kFaceAreaBottom, face.width, face.height});
    faceSkeleton_->setOnClick([this](Node*, KXTouchEvent*) {
        if (!KXUtils::canClick(spa::kReactionKey, spa::kReactionMilliseconds)) return;
        faceSkeleton_->playAnimation(princess_->getRandomAnimalName(kReactions), false, 0);
    });
}

void P008_Face::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    beginGame();
}

void P008_Face::onGameIntoNormalState() {
    runActionDelay(spa::kVoiceWait, [] { Common::sound.play(kWelcomeVoice); });
}

void P008_Face::beginGame() {
    // A second entry must not get past here: it would save the tools' present places as their
    // homes and advance the step again.
    if (!playable_ || begun_) return;
    begun_ = true;
    for (KXSprite* tool : tools_) {
        // Each tool stays disabled until its own arrival, so that none can be taken out of turn.
        tool->setEnabled(false, true);
        tool->noClickMoveEffect();
        // The home is the layout position, so it is saved before the loop below lowers the tool;
        // showNextTool, arrive and flyBack all rely on it.
        tool->saveCurrentPosition();
        tool->setOnTouchAble(std::bind_front(&P008_Face::onToolTouchBegin, this));
        tool->setOnMoving(std::bind_front(&P008_Face::onToolTouchMove, this));
        tool->setOnTouchEnded(std::bind_front(&P008_Face::onToolTouchEnd, this));
    }
    const Size sprayArea = waterRect_->getContentSize();
    // The rectangle lends only its size. With a width of 200 the area runs from 30 - 100 = -70 to
    // 130 across, and upwards from -100.
    tools_[kSprayIndex]->setCustomizeTouchRect(
        {kSprayAreaCorner.x - sprayArea.width / 2, kSprayAreaCorner.y, sprayArea.width, sprayArea.height});
    for (size_t index = 0; index < tools_.size(); ++index) {
        // For the brush the bowl's layer is lowered in place of the sprite, and showNextTool
        // raises that same layer.
        Node* lowered = index == kBrushIndex ? static_cast<Node*>(bowlLayer_) : tools_[index].get();
        lowered->setPositionY(kBelowScreenY);
    }
    for (Node* particles : {brushParticle_, cleanParticle_, waterParticle_}) {
        particles->setVisible(false);
        particles->setLocalZOrder(kToolParticlesZ);
    }
    showNextTool();
}

void P008_Face::showNextTool() {
    Common::sound.play(kSlideInSound);
    // The step advances at once, but currentTool_ and nextToolIndex_ follow only in arrive, when
    // the slide is over. Until then currentTool_ is null and nextToolIndex_ is the place of the
    // tool that is coming.
    toolStep_ = spa::nextStep(toolStep_);
    if (toolStep_ == ToolStep::Done) return endGame();
    if (nextToolIndex_ >= static_cast<int>(tools_.size())) return;
    KXSprite* tool = tools_[nextToolIndex_];
    hintTool_ = tool;
    const auto arrival = call([this, tool] { arrive(tool); });
    if (toolStep_ == ToolStep::Brush) {
        faceSkeleton_->setSlotTexture(kCreamSlot, kCreamPicture, "RGBA8888", false);
        // startCreaming counts this up, so the slot has to be clear before the brush can be used.
        faceSkeleton_->setSlotOpacity(kCreamSlot, 0);
        bowlLayer_->restoreSavedPosition(kArriveSeconds);
        // The brush gets no move of its own: it waits the same kArriveSeconds that the layer is
        // given, and is enabled after that.
        tool->runAction(sequence(delay(kArriveSeconds), KXActionSetEnabled::create(true, false), arrival));
    } else {
        tool->runAction(sequence(moveTo(kArriveSeconds, tool->getSavedPosition()),
                                 KXActionSetEnabled::create(true, false), arrival));
    }
}

void P008_Face::arrive(KXSprite* tool) {
    PUtils::playSuspenEffect(tool);
    const Vec2 lead = toolStep_ == ToolStep::Spray ? kSprayHintStart : kHintStart;
    // The finger needs world points, while the home is in the parent's space. A home at (400, 300)
    // with kHintStart makes the finger set off from (350, 200) there, converted to world space.
    const Vec2 from = tool->getParent()->convertToWorldSpace(tool->getSavedPosition() + lead);
    startPlayFingerAndDelayForever(from, convertToWorldSpace(getContentSize().center()), spa::kHintPause);
    currentTool_ = tool;
    ++nextToolIndex_;
}

// The tool bounces kBounceWait after the finger sets off, unless it is picked up first, as
// onToolTouchBegin unschedules the bounce.
void P008_Face::onFingerMoveBegin(NoviceFinger*) { scheduleOnce(&P008_Face::playItemBounceEffectUpdate, kBounceWait); }

void P008_Face::playItemBounceEffectUpdate(float) {
    if (hintTool_) PUtils::playItemBounceEffect(hintTool_, 1, spa::kBounceStep);
}

// ---- A tool in the hand ----

bool P008_Face::onToolTouchBegin(Node* node, KXTouchEvent*) {
    auto* tool = static_cast<KXSprite*>(node);
    Common::sound.play(kPickUpSound);
    // After this, flyBack is what enables the tool again. A branch of onToolTouchEnd that doesn't
    // fly it back leaves it out of reach while its step finishes.
    tool->setEnabled(false, true);
    tool->setUserTag(kNotMet);
    stopMoveFingerTips();
    // A hint effect may still be running when the tool is taken, so its actions are stopped first
    // and the saved scale is put back after them.
    tool->stopAllActions();
    tool->restoreSavedScale();
    tool->setLocalZOrder(kHeldZ);
    unschedule(&P008_Face::playItemBounceEffectUpdate);
    tool->setPosition(tool->getPosition() + PUtils::kPickUpHop);
    if (toolStep_ == ToolStep::Sponge) cleanParticle_->setVisible(true);
    return true;
}

void P008_Face::onToolTouchMove(Node* node, KXTouchEvent* event) {
    auto* tool = static_cast<KXSprite*>(node);
    // The tag lets the work start once per touch. Without this test every further move over the
    // face would add another repeating action.
    if (toolStep_ == ToolStep::None || toolStep_ == ToolStep::Done || tool->getUserTag() == kMetFace) return;
    if (!tool->getContentRectInWorld().intersectsRect(faceRect_->getContentRectInWorld())) return;
    // Set before the work starts, so that a release during it is taken as one that met the face.
    tool->setUserTag(kMetFace);
    switch (toolStep_) {
        case ToolStep::Sponge: return startWiping(*tool, *event);
        case ToolStep::Mask:
            // The jar has done its part: its touch ends here, so that a later release can't drive another step.
            tool->endThisTouch(event->touch);
            return startMask(*tool);
        case ToolStep::Brush: return startCreaming(*tool);
        // The spray has no work while it is held: it is onToolTouchEnd that starts the spraying,
        // on finding the tag set.
        default: return tool->endThisTouch(event->touch);
    }
}

void P008_Face::react() {
    // A run already under way is kept, so repeated calls don't stack up.
    if (getActionByTag(kReactionTag)) return;
    runAction(tagged(kReactionTag,
                     repeatForever(sequence(
                         call([this] { princess_->playAnimation(princess_->getRandomAnimalName(kReactions), false); }),
                         delay(kReactionPause)))));
}

void P008_Face::startWiping(KXSprite& sponge, KXTouchEvent& event) {
    react();
    // The action goes on after this event has been handled, so it holds its own counted reference
    // to the touch it will end.
    const RefPtr<Touch> touch(event.touch);
    sponge.runAction(tagged(kWorkTag, repeatForever(sequence(call([this, &sponge, touch] {
                                                                 // Takes one level off per round. The slot holds the
                                                                 // count, so a sponge let go at 120 and taken again
                                                                 // goes on with 119.
                                                                 const int opacity =
                                                                     faceSkeleton_->getSlotOpacity(kDirtSlot) - 1;
                                                                 faceSkeleton_->setSlotOpacity(
                                                                     kDirtSlot, static_cast<std::uint8_t>(opacity));
                                                                 Common::sound.play(kWipeSound);
                                                                 if (opacity > kCleanOpacity) return;
                                                                 // Set to 0 before the touch ends, so that
                                                                 // onToolTouchEnd finds the dirt within kCleanOpacity
                                                                 // and finishes the step.
                                                                 faceSkeleton_->setSlotOpacity(kDirtSlot, 0);
                                                                 sponge.endThisTouch(touch.get());
                                                                 // The finishing branch of onToolTouchEnd doesn't
                                                                 // stop the work, so it is done here, and by tag,
                                                                 // which spares the move off the screen that
                                                                 // endCurTool starts on the same sprite.
                                                                 sponge.stopActionByTag(kWorkTag);
                                                             }),
                                                             delay(kWorkStepSeconds)))));
}

void P008_Face::startMask(KXSprite& jar) {
    // The inner lambda keeps the pointer and not the text, so pass only literals, which live as
    // long as the program.
    const auto play = [this](const char* animation) {
        return call([this, animation] { faceSkeleton_->playAnimation(animation, false, 1); });
    };
    // Each animation is followed by a delay of its own length, so that the next starts when it is
    // over. The lengths are read now, while the sequence is built.
    jar.runAction(sequence(fadeOut(0.1f), delay(0.2f), call([] { Common::sound.play(kMaskSound); }), play("aniMask2"),
                           delay(durationOf("aniMask2")), play("aniMask3"), delay(durationOf("aniMask3")), call([this] {
                               // Does the work of endCurTool without the move off the screen, as
                               // the jar has already faded out.
                               PUtils::playParticelFromNodeCenter(kToolDoneParticles, this, kToolDoneZ);
                               Common::sound.play(kToolDoneSound);
                               if (currentTool_) currentTool_->setEnabled(false, true);
                               currentTool_ = nullptr;
                           }),
                           play("aniAdd"), delay(durationOf("aniAdd")), play("aniBlink"), delay(durationOf("aniBlink")),
                           call([this] { showNextTool(); })));
}

void P008_Face::startCreaming(KXSprite& brush) {
    brushParticle_->setVisible(true);
    brush.runAction(
        tagged(kWorkTag, repeatForever(sequence(call([this, &brush] {
                                                    // Adds one level per round, starting from where the
                                                    // last touch left the slot.
                                                    const int opacity = faceSkeleton_->getSlotOpacity(kCreamSlot) + 1;
                                                    faceSkeleton_->setSlotOpacity(kCreamSlot,
                                                                                  static_cast<std::uint8_t>(opacity));
                                                    Common::sound.play(kCreamSound);
                                                    if (opacity < kOpaque) return;
                                                    brush.setEnabled(false, true);
                                                    brush.cancelThisTouch();
                                                    // Stopped before the step is ended, so that this
                                                    // callback can't come round again and finish it
                                                    // twice.
                                                    brush.stopActionByTag(kWorkTag);
                                                    faceSkeleton_->slotFadeOut(kCreamSlot, kCreamFadeSeconds);
                                                    endCurTool();
                                                    showNextTool();
                                                }),
                                                delay(kWorkStepSeconds)))));
}

void P008_Face::onToolTouchEnd(Node* node, KXTouchEvent*) {
    auto* tool = static_cast<KXSprite*>(node);
    tool->restoreSavedZOrder();
    const bool met = tool->getUserTag() == kMetFace;
    // The branch is chosen once, from the step at the release. The calls inside may advance
    // toolStep_ and clear currentTool_, so the tag reset at the end goes through the local pointer
    // to the tool that was let go.
    switch (toolStep_) {
        case ToolStep::Sponge:
            cleanParticle_->setVisible(false);
            if (met && faceSkeleton_->getSlotOpacity(kDirtSlot) <= kCleanOpacity) {
                faceSkeleton_->clearSlotTexture(kDirtSlot);
                endCurTool();
                showNextTool();
                stopActionByTag(kReactionTag);
            } else {
                tool->stopActionByTag(kWorkTag);
                stopActionByTag(kReactionTag);
                flyBack(*tool);
            }
            break;
        case ToolStep::Mask:
            // A jar that met the face belongs to the sequence of startMask, so only a miss is sent
            // home.
            if (!met) flyBack(*tool);
            break;
        case ToolStep::Brush:
            brushParticle_->setVisible(false);
            // At 224 the work stops and the brush flies home; at 225 its action is left running,
            // goes on to kOpaque and finishes the step from there.
            if (!met || faceSkeleton_->getSlotOpacity(kCreamSlot) <= kCreamNearlyFull) {
                tool->stopActionByTag(kWorkTag);
                flyBack(*tool);
            }
            break;
        case ToolStep::Spray:
            // Hidden before the choice, because spray shows it again.
            waterParticle_->setVisible(false);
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
    waterParticle_->setVisible(true);
    const float sprayTime = waterSkeleton_->getAnimationDuration("animation");
    // The target is used unconverted, so waterPos_ and the bottle have to share one parent space.
    // The bottle leaves when the water's animation is over, and the step moves on kAfterSpray
    // later.
    bottle.runAction(sequence(moveTo(kSprayMoveSeconds, waterPos_->getPosition()), call([this] {
                                  waterSkeleton_->playAnimation("animation", false, 0);
                                  Common::sound.play(kSpraySound);
                                  faceSkeleton_->playAnimation("aniSpray", false, 1);
                              }),
                              delay(sprayTime), call([this] { endCurTool(); }), delay(kAfterSpray),
                              call([this] { showNextTool(); })));
}

void P008_Face::flyBack(KXSprite& tool) {
    PUtils::playSuspenEffect(&tool);
    // Enabled only after the move, so that the tool can't be caught in flight.
    tool.runAction(sequence(moveTo(spa::kFlyBackSeconds, tool.getSavedPosition()),
                            KXActionSetEnabled::create(true, false), call([] {})));
}

void P008_Face::endCurTool() {
    // Call this before showNextTool, while toolStep_ is still the finished tool's, since the step
    // decides whether the bowl and its cover leave too. A second call finds no current tool and
    // does nothing, so the effects play once.
    if (!currentTool_) return;
    PUtils::playParticelFromNodeCenter(kToolDoneParticles, this, kToolDoneZ);
    Common::sound.play(kToolDoneSound);
    currentTool_->setEnabled(false, true);
    if (toolStep_ == ToolStep::Brush) {
        for (Node* part : {bowl_, bowlCover_}) {
            part->runAction(moveTo(kLeaveSeconds, {currentTool_->getPositionX(), kBelowScreenY}));
        }
    }
    currentTool_->runAction(moveTo(kLeaveSeconds, {currentTool_->getPositionX(), kBelowScreenY}));
    currentTool_ = nullptr;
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
    // Without a skeleton the length is 0, which turns a delay built on it into no wait.
    return faceSkeleton_ ? faceSkeleton_->getAnimationDuration(animation) : 0;
}

// ---- Cream coverage ----

void P008_Face::initCanvas() {
    creamMask_ = KXSprite::create(kCreamPicture, true);
    if (!creamMask_ || !faceSkeleton_) return;
    const Size size = creamMask_->getContentSize();
    creamMask_->setFlippedY(true);
    creamTexture_ = paintOffScreen(size, [this, size] {
        creamMask_->setPosition(size.center());
        creamMask_->visit();
    });
    if (!creamTexture_) return;
    // How much of the plain picture is empty from the start, kept in the mask's user tag for
    // isCreamSucess to measure against.
    creamMask_->setUserTag(PUtils::getImgBlankspace(creamTexture_->newImage().get()));
    creamCanvas_ = KXCanvas::create(size.width, size.height);
    creamCanvas_->setAnchorPoint(kAnchorMiddle);
    creamCanvas_->setIgnoreAnchorPointForPosition(false);
    creamCanvas_->setTouchDrawFlipY(true);
    creamCanvas_->saveCurrentPosition();
    sceneJson_->addChild(creamCanvas_, kCanvasZ);
    creamCanvas_->setPen(KXPen::create("pen/solid_brush.png"));
    creamCanvas_->setVisible(false);
    faceSkeleton_->bindNodeToBone(creamCanvas_, "face");
}

bool P008_Face::isCreamSucess() const {
    if (!creamTexture_ || !creamMask_) return false;
    const float start = creamMask_->getUserTag();
    const float blank = PUtils::getImgBlankspace(creamTexture_->newImage().get());
    // Only the part that can hold cream counts. With 0.4 empty at the start and 0.43 now, 0.03 /
    // 0.6 = 0.05 is left, which is within 0.1; with 0.7 now it is 0.5, which is not. The first
    // test also keeps the division from dividing by 0.
    return start >= 1 || (blank - start) / (1 - start) <= kCreamShareLeft;
}

void P008_Face::update(float seconds) {
    KXLayer::update(seconds);
    // Goes on only between the brush's arrival and its end, and only when initCanvas has made both
    // the texture and the canvas.
    if (toolStep_ != ToolStep::Brush || !currentTool_ || !creamTexture_ || !creamCanvas_) return;
    Common::sound.play(kCreamSound);
    const Vec2 middle = creamMask_->getContentSize().center();
    creamTexture_->beginWithClear(0, 0, 0, 0);
    if (Sprite* painted = creamCanvas_->getCanvasSprite()) {
        const PlacementGuard guard(*painted);
        painted->setPosition(middle);
        painted->visit();
    }
    const BlendFunc normal = creamMask_->getBlendFunc();
    creamMask_->setPosition(middle);
    creamMask_->setBlendFunc({BlendFunc::kZero, BlendFunc::kDstAlpha});
    creamMask_->visit();
    creamMask_->setBlendFunc(normal);
    creamTexture_->end();
    Director::instance().getRenderer().render();
    faceSkeleton_->setSlotTexture(kCreamSlot, creamTexture_->getTexture(), false);
    faceSkeleton_->setSlotOpacity(kCreamSlot, kOpaque);
    if (!isCreamSucess()) return;
    currentTool_->endThisTouch(nullptr);
    currentTool_->setUserTag(kMetFace);
    faceSkeleton_->setSlotTexture(kCreamSlot, kCreamPicture, "RGBA8888", false);
}

}  // namespace tavvy
