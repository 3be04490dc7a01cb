// The first visit's three steps: mats on the loungers, decorations on free spots, guests beside Tavvy.

#include <algorithm>

#include "app/Common.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"
#include "games/p008/P008_Select.h"
#include "games/p008/Spa.h"
#include "ui/AdornLayer.h"
#include "ui/Placing.h"
#include "ui/picker/PickerSteps.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/picker/SpecialCells.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/Star.h"
#include "world/characters/GuestModel.h"
#include "world/characters/ModelBase.h"

namespace tavvy {
namespace {

constexpr const char* kLaidSound = "P005:033";
constexpr const char* kFirstDecorationVoice = "P008:008";
constexpr const char* kGuestsReadyVoice = "P008:016";
constexpr const char* kGuestLaidSound = "Common:013";
constexpr const char* kLaidParticles = "particles/character.plist";
constexpr const char* kCharacterParticles = "character.plist";

constexpr float kPickerWait = 1.5f;
constexpr float kPickerSlideWait = 0.5f;
constexpr float kPickerInset = 65;
/// The finger starts left of the picker by its width and this much.
constexpr float kFingerLead = 160;
constexpr float kFingerPause = 1;
constexpr float kDropSeconds = 0.3f;
constexpr float kMatReach = 100;
constexpr float kGuestReach = 300;
// One below the characters' 80, so guests and Tavvy are drawn over the decorations when they
// overlap.
constexpr int kDecorationZ = 79;
constexpr int kMaskZ = 1000;
constexpr int kHeldDecorationGlobalZ = 200;
constexpr int kThrownGlobalZ = 100;
constexpr int kDecorationParticlesZ = 10;
/// The layout lays one mat itself, "mat002", with the picture of the mat picker's third item.
constexpr int kLaidMat = 2;
constexpr int kLaidMatItem = 2;
/// From the finger to where a dropped decoration lies, in the decorations' space.
constexpr Vec2 kDecorationDrop{-30, 5};
/// Random spots for a clicked decoration keep this far inside the window.
constexpr float kSpotMarginX = 120;
constexpr float kSpotMarginY = 100;
/// A crowded terrace gives up after this many spots.
constexpr int kSpotDraws = 200;
constexpr float kStarsWait = 0.2f;
constexpr float kGuestsReadyWait = 2.5f;
constexpr float kFirstBubbleWait = 1.5f;
constexpr float kBubbleStagger = 0.3f;

// The cast is unchecked, so the node handed in must be a picker cell; the picker's callbacks are
// where these nodes come from.
ScrollItem& asCell(Node* node) { return *static_cast<ScrollItem*>(node); }
// User tags are stored as floats. The values used here, -1 to 10 and small row indices, convert to
// int exactly, so callers can compare the result with ==.
int userTagOf(const KXBase* node) { return static_cast<int>(node->getUserTag()); }

}  // namespace

// ---- Set-up ----

void P008_Select::initBoby() {
    // The order matters: entry 0 is the character laid from the start, and the guest picker's row
    // n stands for entry n + 1. Row 0 is therefore kFirstGirlModel, and the callbacks below all
    // add that 1.
    constexpr int kModelNos[] = {kPrincessModel, kFirstGirlModel, kSecondGirlModel, kThirdGirlModel};
    for (size_t i = 0; i < models_.size(); ++i) {
        models_[i] = initCharas(kModelNos[i]);
        models_[i]->setClickModelEndCallBack(std::bind_front(&P008_Select::registTouchEventModel, this));
    }
    for (int lounger = 0; lounger < kLoungerCount; ++lounger) {
        Node* body = bodies_[lounger];
        KXSprite* marker = seats_[lounger];
        body->setTag(lounger);
        body->setVisible(false);
        marker->setUserTag(kNoGame);
        // The middle lounger is taken from the beginning. Its marker carries kFaceGame instead of
        // kNoGame, so the searches for a free lounger pass over it and leave 0 and 2 for the
        // guests.
        if (lounger == 1) {
            ModelBase* princess = models_[0];
            princess->setVisible(false);
            princess->setPosition(body->getPosition());
            marker->setUserTag(kFaceGame);
            princess->setUserTag(kFaceGame);
            princess->setUserRef(marker);
            sceneJson_->addChild(princess, kCharacterZ);
            seatedModels_.emplace_back(princess);
            marker->setVisible(false);
        }
        marker->setUserRef(body);
        marker->setTag(lounger + kSeatTagBase);
    }
    guestPicker_ = addPicker(*sceneJson_, "P008_character_");
}

// A mat's user tag tells whether it is laid: kNoGame means empty, anything else is a picker row.
// The mat already in the layout gets row 2, so it counts as laid and two more complete the set.
void P008_Select::initMat() {
    for (int n = 1; n <= kLoungerCount; ++n) {
        KXSprite* mat = matPlaces_[n - 1];
        mat->setTag(n - 1);
        if (n == kLaidMat) {
            mat->setUserTag(kLaidMatItem);
        } else {
            mat->setUserTag(kNoGame);
            mat->setVisible(false);
        }
    }
    matPicker_ = addPicker(*sceneJson_, "P008_mat_");
}

// Hides whatever the layout put in the decoration layer, so the child starts with a bare terrace;
// only decorations added later are visible.
void P008_Select::initDecor() {
    for (Node* child : decoLayer_->getChildren()) child->setVisible(false);
    decoLayer_->setLocalZOrder(kDecorationZ);
    decoLayer_->setIgnoreAnchorPointForPosition(false);
    decoPicker_ = addPicker(*sceneJson_, "P008_deco_");
}

void P008_Select::initImage() {
    // A second call keeps the existing texture. If none can be created the method leaves
    // maskTexture_ null, updateImage then does nothing, and isFreeSpace accepts every point.
    if (maskTexture_) return;
    const Size size = sceneJson_->getContentSize();
    maskTexture_ = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!maskTexture_) return;
    maskTexture_->setAnchorPoint(kAnchorMiddle);
    maskTexture_->setIgnoreAnchorPointForPosition(false);
    maskTexture_->setVisible(false);
    addChild(maskTexture_.get(), kMaskZ);
}

// The picture holds everything on the terrace but its backdrop, in the layout's own space.
void P008_Select::updateImage() {
    if (!maskTexture_) return;
    maskImage_ = nullptr;
    // The backdrop fills the view behind everything; drawn into the picture, it would leave no
    // transparent pixels and no spot would count as free. It is shown again once the drawing is
    // done.
    backdrop_->setVisible(false);
    {
        const PlacementGuard guard(*sceneJson_);
        // Centres the layout on its own content size so that pixels of the texture match points of
        // the layout's space. The guard is scoped to these braces, which keeps the shifted
        // placement to the drawing.
        centerAt(*sceneJson_, sceneJson_->getContentSize().center());
        maskTexture_->beginWithClear(0, 0, 0, 0);
        sceneJson_->visit();
        maskTexture_->end();
        // The drawing has to be carried out now, because newImage below reads the pixels back
        // straight away instead of waiting for the next frame.
        Director::instance().getRenderer().render();
    }
    backdrop_->setVisible(true);
    maskImage_ = maskTexture_->newImage();
}

// Beyond the picture lies the sky of a wide window, or nothing at all: no place for a pot.
bool P008_Select::isFreeSpace(Vec2 point) const {
    // Without a picture there is nothing to test against, so every point passes rather than every
    // decoration being refused.
    if (!maskImage_) return true;
    const Rect picture(0, 0, static_cast<float>(maskImage_->getWidth()), static_cast<float>(maskImage_->getHeight()));
    // The bounds test comes first and short-circuits, so the pixel lookup is made only for points
    // inside the picture. In an 800 by 600 picture, x = 900 is refused without reading a pixel.
    return picture.containsPoint(point) && PUtils::getPointImageIsTransparent(maskImage_.get(), point);
}

// The same six handlers serve any of the pickers. They tell mats, decorations and guests apart by
// step_, so step_ must match the picker on show.
void P008_Select::registTouchEvent(ScrollLayer* picker) {
    if (!picker) return;
    const auto handler = [this](auto method) { return std::bind_front(method, this); };
    picker->setScrollItemTouchAbleEvent(handler(&P008_Select::onScrollItemTouchBegin));
    picker->setScrollItemMovingCollisionEvent(handler(&P008_Select::onScrollItemTouchMove));
    picker->setScrollItemCollisonEndedEvent(handler(&P008_Select::onScrollItemCollisonEndedEvent));
    picker->setClickScrollItemEvent(handler(&P008_Select::onScrollItemClick));
    picker->setClickCancelItemEvent(handler(&P008_Select::onClickCancelItem));
    picker->setScrollDragOutInitNodeCallBack(handler(&P008_Select::onScrollDragOutInitNodeCallBack));
}

// The guest step looks for ScrollDiyItem cells with dynamic_cast and marks them once their
// character is laid. A cell of another type gives null there, and the marking is skipped.
void P008_Select::replaceItemToDiyItem() {
    for (int index = 0; guestPicker_ && index < guestPicker_->getItemChildCount(); ++index) {
        guestPicker_->replaceCell<ScrollDiyItem>(index);
    }
}

// Picks the place for a clicked mat: an empty one if there is one, else one with a different mat,
// else any. With user tags -1, 2, -1 and row 2 clicked, the choice is between places 0 and 2; with
// 2, 2, 0 only place 2 differs.
int P008_Select::getVectorRandIndex(int itemIndex) const {
    std::vector<int> free;
    std::vector<int> other;
    for (int place = 0; place < static_cast<int>(matPlaces_.size()); ++place) {
        const int laid = userTagOf(matPlaces_[place]);
        if (laid == kNoGame) free.push_back(place);
        if (laid != itemIndex) other.push_back(place);
    }
    if (!free.empty()) return free[KXUtils::randomInt(static_cast<int>(free.size()))];
    if (!other.empty()) return other[KXUtils::randomInt(static_cast<int>(other.size()))];
    return KXUtils::randomInt(static_cast<int>(matPlaces_.size()));
}

void P008_Select::showPicker(ScrollLayer* picker, Node* fingerTarget) {
    if (!picker) return;
    // The target is held weakly because it may be removed during the 1.5 second wait. In that case
    // the picker still slides in and touch is enabled, but no finger hint starts.
    const WeakPtr<Node> target(fingerTarget);
    picker->runAction(
        sequence(delay(kPickerWait), call([this, picker, target] {
                     picker->show(kPickerSlideWait, kPickerInset);
                     setEnabled(true, true);
                     if (!target) return;
                     // With the picker at x = 1000, 200 wide and at scale 1, the finger starts at
                     // 1000 - (200 + 160) = 640.
                     const Vec2 from = picker->getWorldPosition() -
                                       Vec2{picker->getContentSize().width * picker->getScaleX() + kFingerLead, 0};
                     delayStartMoveFingerTipsForever(from, target->getWorldPosition(), kFingerPause, kFingerPause);
                 })));
}

// ---- The picker's callbacks ----

bool P008_Select::onScrollItemTouchBegin(Node*, KXTouchEvent*) {
    stopMoveFingerTips();
    return true;
}

// Returns whether the dragged item may be dropped where it is. For mats and guests it also leaves
// the place found in the cell's user ref, where onScrollItemCollisonEndedEvent picks it up.
bool P008_Select::onScrollItemTouchMove(Node* node, KXTouchEvent*) {
    ScrollItem& cell = asCell(node);
    Node* dragged = cell.getDragObject();
    if (!dragged) return false;
    const Vec2 at = dragged->getWorldPosition();
    if (step_ == EgameStep::Mats) {
        for (KXSprite* mat : matPlaces_) {
            // The first mat in range wins, not the nearest. A laid mat qualifies too, so dropping
            // on it replaces its picture.
            if (mat->getWorldPosition().distance(at) < kMatReach) {
                cell.setUserRef(mat);
                return true;
            }
        }
        return false;
    }
    if (step_ == EgameStep::Decorations) {
        return isFreeSpace(layer_->convertToNodeSpace(at)) && static_cast<int>(decorations_.size()) <= kDecorationLimit;
    }
    if (step_ == EgameStep::Guests) {
        for (KXSprite* marker : seats_) {
            // A taken lounger is passed over here, unlike a laid mat, so a guest cannot be dropped
            // onto someone already lying there.
            if (userTagOf(marker) == kNoGame && marker->getWorldPosition().distance(at) < kGuestReach) {
                cell.setUserRef(marker);
                return true;
            }
        }
    }
    return false;
}

void P008_Select::onScrollItemCollisonEndedEvent(Node* node, KXTouchEvent* event) {
    ScrollItem& cell = asCell(node);
    Node* dragged = cell.getDragObject();
    const RefPtr<Node> movingSprite = cell.getMovingSprite();
    // Decorations have no fixed place to snap to, so they take the direct route to
    // onScrollItemTouchEnd with the event that holds the drop point.
    auto* target = step_ == EgameStep::Decorations ? nullptr : dynamic_cast<KXSprite*>(cell.getUserRef());
    // The target is read first and then cleared, so that a place found in this drag cannot carry
    // over to the next one.
    cell.setUserRef(nullptr);
    if (KXBase* base = KXBase::convertToKXBase(dragged)) base->followNode(nullptr);
    if (!target || !dragged) return onScrollItemTouchEnd(cell, event, movingSprite.get());

    // Touch stays off while the item glides to its place for 0.3 seconds, and the callback turns
    // it on again. The references below keep the cell, the item and the place alive until then.
    setEnabled(false, true);
    const RefPtr<ScrollItem> held(&cell);
    const RefPtr<Node> object(dragged);
    const RefPtr<KXSprite> place(target);
    dragged->runAction(sequence(moveTo(kDropSeconds, place->getPositionInNode(dragged->getParent())),
                                call([this, held, object, place, movingSprite] {
                                    setEnabled(true, true);
                                    // onScrollItemTouchEnd reads its target from the user ref, so
                                    // the place is put back just for that call. The null event is
                                    // harmless there: only the decoration branch needs one, and
                                    // this route serves mats and guests.
                                    held->setUserRef(place.get());
                                    onScrollItemTouchEnd(*held, nullptr, movingSprite.get());
                                    held->setUserRef(nullptr);
                                    // In the guest step the dragged object is the character
                                    // itself, handed out by onScrollDragOutInitNodeCallBack, and
                                    // it has to stay. In the mat step it is just the picture that
                                    // was dragged, so it goes.
                                    if (step_ != EgameStep::Guests) object->removeFromParent();
                                })));
}

void P008_Select::onScrollItemTouchEnd(ScrollItem& cell, KXTouchEvent* event, Node* movingSprite) {
    auto* target = dynamic_cast<KXSprite*>(cell.getUserRef());
    if (step_ == EgameStep::Decorations && event && movingSprite) {
        KXSprite* decoration = newDecoration(cell.getItemFilePath());
        if (decoration) {
            // The position is set before addDecor, which photographs the terrace; the picture must
            // show the decoration where it will lie.
            decoration->setPosition(decoLayer_->convertToNodeSpace(event->touch->getLocation()) + kDecorationDrop);
        }
        if (Node* dragged = cell.getDragObject()) dragged->removeFromParent();
        if (decoration) addDecor(decoration);
    } else if (step_ == EgameStep::Guests && target) {
        auto* diyCell = dynamic_cast<ScrollDiyItem*>(&cell);
        if (diyCell) diyCell->setModelIntoMoveScene(true);
        if (ModelBase* character = models_[cell.getItemIndex() + 1]) character->setScale(kCharacterScale);
        changeBoby(cell.getItemIndex(), target, diyCell);
    } else if (step_ == EgameStep::Mats && target) {
        changeMat(target, cell.getItemFilePath(), cell.getItemIndex());
    }
    if (movingSprite) movingSprite->removeFromParent();
}

void P008_Select::onScrollItemClick(Node* node, KXTouchEvent*) {
    ScrollItem& cell = asCell(node);
    if (step_ == EgameStep::Mats && !matPlaces_.empty()) {
        changeMat(matPlaces_[getVectorRandIndex(cell.getItemIndex())], cell.getItemFilePath(), cell.getItemIndex());
    } else if (step_ == EgameStep::Decorations && static_cast<int>(decorations_.size()) <= kDecorationLimit) {
        KXSprite* decoration = newDecoration(cell.getItemFilePath());
        if (!decoration) return;
        Node* decorations = decoration->getParent();
        const Size area = decorations->getContentSize();
        const Size window = VisibleRect::getWinsize();
        const auto draw = [](float range) { return static_cast<float>(KXUtils::randomInt(static_cast<int>(range))); };
        const Node* const furniture[] = {getProgressBar(), getHomeButton(), getSceneStar(), getPhotoButton(),
                                         decoPicker_};
        for (int tries = 0; tries < kSpotDraws; ++tries) {
            const float s = KXUtils::randomInt(10) < 5 ? 1.f : -1.f;
            const float t = KXUtils::randomInt(20) < 11 ? 1.f : -1.f;
            // Each axis is drawn as a distance from the centre with a random sign. With an area
            // and window 1024 wide the distance is 0 to 391, so x runs from 121 to 903, clear of
            // the window's edges.
            decoration->setPosition(area.width / 2 + s * draw(window.width / 2 - kSpotMarginX),
                                    area.height / 2 + t * draw(window.height / 2 - kSpotMarginY));
            // The new decoration is already in the tree but not in the stored picture, so it does
            // not block its own spot. The second test keeps its bounds off the buttons, the
            // progress bar, the star and the picker.
            if (isFreeSpace(sceneJson_->convertToNodeSpace(decoration->getWorldPosition())) &&
                isClearOf(KXUtils::calculateAABBInWorld(decoration), furniture)) {
                return addDecor(decoration);
            }
        }
        logDebug("spa", "No free spot is left for a decoration");
        // It was never passed to addDecor, so decorations_ does not hold it and removing it from
        // its parent is enough.
        decoration->removeFromParent();
    } else if (step_ == EgameStep::Guests) {
        std::vector<KXSprite*> free;
        for (KXSprite* marker : seats_) {
            if (userTagOf(marker) == kNoGame) free.push_back(marker);
        }
        if (free.empty()) return;
        if (ModelBase* character = models_[cell.getItemIndex() + 1]) character->setScale(kCharacterScale);
        changeBoby(cell.getItemIndex(), free[KXUtils::randomInt(static_cast<int>(free.size()))],
                   dynamic_cast<ScrollDiyItem*>(&cell));
    }
}

void P008_Select::onClickCancelItem(Node*, KXTouchEvent*) {
    // Passing null lets eraseDecor choose: each cancel tap takes away one decoration at random.
    if (step_ == EgameStep::Decorations) eraseDecor(nullptr);
}

Node* P008_Select::onScrollDragOutInitNodeCallBack(Node* node, KXTouchEvent*) {
    const size_t entry = asCell(node).getItemIndex() + 1;
    // Null means no special object for the drag, as in the mat and decoration steps.
    if (step_ != EgameStep::Guests || entry >= models_.size() || !models_[entry]) return nullptr;
    ModelBase* character = models_[entry];
    character->setVisible(true);
    // The character is detached without cleanup so that it can join the drag; models_ still holds
    // a reference, so it survives having no parent.
    character->removeFromParent(false);
    return character;
}

// ---- Mats ----

void P008_Select::changeMat(KXSprite* mat, const std::string& imageFile, int itemIndex) {
    Common::sound.play(kLaidSound);
    mat->setScale(1);
    mat->setVisible(true);
    mat->setUserTag(static_cast<float>(itemIndex));
    mat->initWithFile(imageFile, true);
    KXUtils::playParticle(kLaidParticles, mat, 0, true, true);
    // A mat's tag is its lounger's index, so it also selects the marker: mat 0 hides the marker of
    // lounger 0. The marker's actions are stopped first so that none still running can change it
    // afterwards.
    if (mat->getTag() >= 0 && mat->getTag() < static_cast<int>(seats_.size())) {
        KXSprite* marker = seats_[mat->getTag()];
        marker->stopAllActions();
        marker->setVisible(false);
    }
    const bool allLaid =
        std::ranges::none_of(matPlaces_, [](const KXSprite* place) { return userTagOf(place) == kNoGame; });
    // Replacing a mat never empties its place, so once all are laid each further change simply
    // asks for the button again.
    if (allLaid) showNextButton(true, 0, true);
}

// ---- Decorations ----

KXSprite* P008_Select::newDecoration(const std::string& file) {
    KXSprite* decoration = KXSprite::create(file, true);
    if (decoration) decoLayer_->addChild(decoration, kDecorationZ);
    return decoration;
}

void P008_Select::addDecor(KXSprite* decoration) {
    Common::sound.play(kLaidSound);
    if (firstDecoration_) {
        Common::sound.play(kFirstDecorationVoice);
        firstDecoration_ = false;
    }
    // Taken after the decoration has joined the layer, so its spot counts as occupied for the next
    // one, and before the sparkles start, so that they are not in the picture.
    updateImage();
    decorations_.emplace_back(decoration);
    PUtils::playParticleForThreeFile(spa::kMagicParticles[0], spa::kMagicParticles[1], spa::kMagicParticles[2],
                                     decoration, decoration->getContentSize().center(), kDecorationParticlesZ);
    showNextButton(true, 0, true);
    initDecorTouch(decoration);
}

void P008_Select::initDecorTouch(KXSprite* decoration) {
    decoration->noClickMoveEffect();
    decoration->setOnTouchAble([this](Node* node, KXTouchEvent*) {
        // A decoration stays put once a command to leave exists or the decorations are frozen.
        // Refusing here also skips the new picture.
        if (command_ || !decorationsMovable_) return false;
        // It must not stand in its own way when it is let go.
        node->setVisible(false);
        updateImage();
        node->setVisible(true);
        PUtils::setKXBaseGlobalZorder(KXBase::convertToKXBase(node), kHeldDecorationGlobalZ);
        return true;
    });
    decoration->setOnWillMoveTo([](Node*, KXTouchEvent*) { return true; });
    decoration->setOnTouchEnded([this](Node* node, KXTouchEvent*) {
        PUtils::setKXBaseGlobalZorder(KXBase::convertToKXBase(node), 0);
        // The picture tested was taken at touch begin with this decoration hidden. If the spot is
        // free, a new picture records it there; otherwise it is thrown away.
        if (isFreeSpace(layer_->convertToNodeSpace(node->getWorldPosition()))) {
            updateImage();
        } else {
            eraseDecor(node);
        }
    });
}

// The terrace outlives this scene, so its decorations keep no callback into it.
void P008_Select::freezeDecorations() {
    // The flag makes the touch handler refuse even before a decoration's own callbacks are
    // cleared. Those callbacks capture this, and must not be run once the scene is gone.
    decorationsMovable_ = false;
    for (Node* node : decorations_) {
        KXBase* decoration = KXBase::convertToKXBase(node);
        decoration->setOnTouchAble({});
        decoration->setOnWillMoveTo({});
        decoration->setOnTouchEnded({});
        decoration->setMoveAble(false);
    }
}

// Removes the given decoration, or a random one for null; with none placed, null does nothing. A
// short-lived copy with the same picture plays the throw, so the real node can leave at once.
void P008_Select::eraseDecor(Node* node) {
    if (!node) {
        if (decorations_.empty()) return;
        node = decorations_[KXUtils::randomInt(static_cast<int>(decorations_.size()))].get();
    }
    // Leaving decorations_ and its parent drops the references that keep the node alive; this one
    // holds it until the method returns.
    const RefPtr<Node> decoration(node);
    if (auto* sprite = dynamic_cast<KXSprite*>(node); sprite && node->getParent()) {
        if (AdornLayer* thrown = AdornLayer::create(sprite->getSpriteFileName(), DragoutType::SpriteAdornment, 1)) {
            node->getParent()->addChild(thrown);
            thrown->setPositionWorld(node->getWorldPosition());
            PUtils::setKXBaseGlobalZorder(thrown, kThrownGlobalZ);
            thrown->playBezierAction();
        }
    }
    std::erase(decorations_, decoration);
    node->removeFromParent();
    updateImage();
}

// ---- Guests ----

void P008_Select::changeBoby(int itemIndex, KXSprite* marker, ScrollDiyItem* cell) {
    Common::sound.play(kLaidSound);
    const size_t entry = itemIndex + 1;
    if (entry >= models_.size() || !models_[entry]) return;
    ModelBase* character = models_[entry];
    // A guest already lying on the terrace is refused, so tapping the same row twice cannot take a
    // second lounger. This must come before the marker is claimed.
    if (character->getModelIsMoveScene()) return;
    marker->setUserTag(static_cast<float>(nextSeatTag_));
    // Alternates between the two games: if the first guest gets kStoneGame (0), the second gets
    // kCreamGame (1). With kFaceGame in the middle, each lounger ends with a tag of its own.
    nextSeatTag_ = nextSeatTag_ == kStoneGame ? kCreamGame : kStoneGame;
    for (const KXSprite* seat : seats_) logDebug("spa", "p->getuserTag2:%f", seat->getUserTag());

    seatedModels_.emplace_back(character);
    character->setVisible(true);
    character->setUserTag(marker->getUserTag());
    character->setUserRef(marker);
    if (const auto* body = dynamic_cast<const Node*>(marker->getUserRef())) character->setPosition(body->getPosition());
    // A clicked guest has no parent yet and is added here, while a dragged one may already have
    // one and keeps it.
    if (!character->getParent()) sceneJson_->addChild(character, kCharacterZ);
    putModelIntoScene(character, cell);
    KXUtils::playParticle(kLaidParticles, character, 0, true, true);

    const auto onTerrace = std::ranges::count_if(
        seatedModels_, [](const RefPtr<ModelBase>& seated) { return seated->getModelIsMoveScene(); });
    const bool loungerFree =
        std::ranges::any_of(seats_, [](const KXSprite* seat) { return userTagOf(seat) == kNoGame; });
    // Three characters marked as in the scene, or no free lounger, ends the step. The marker was
    // claimed above, so the second guest fills the last of the three loungers.
    if (onTerrace > 2 || !loungerFree) completeTerrace();
}

void P008_Select::completeTerrace() {
    if (guestPicker_) guestPicker_->setEnabled(false, true);
    setProgressStarNum(1, false, true);
    runActionDelay(kStarsWait, [this] {
        Common::sound.play(kSparkleSound);
        PUtils::playParticelFromNodeCenter(spa::kStarParticles, sceneJson_, spa::kBurstZ);
    });
    for (int lounger = 0; lounger < static_cast<int>(seats_.size()); ++lounger) {
        for (ModelBase* seated : seatedModels_) {
            // The game tags match each character to its lounger whatever the order of seating. The
            // bubbles follow the loungers from 0 to 2 after 1.5, 1.8 and 2.1 seconds.
            if (seated->getUserTag() == seats_[lounger]->getUserTag()) {
                showBubbleTip(seated, kFirstBubbleWait + kBubbleStagger * lounger);
            }
        }
    }
    runActionDelay(kGuestsReadyWait, [this] {
        Common::sound.play(kGuestsReadyVoice);
        // Set only after 2.5 seconds, later than the wait of the last bubble at 2.1, together with
        // the voice.
        guestsReady_ = true;
    });
    if (guestPicker_) guestPicker_->moveOutSideScene(kPickerSlideWait, false);
}

void P008_Select::putModelIntoScene(ModelBase* character, ScrollDiyItem* cell) {
    Common::sound.play(kGuestLaidSound);
    character->stopAllActions();
    character->followNode(nullptr);
    // This mark is what changeBoby checks to refuse a guest twice and counts to see whether the
    // terrace is full, so it has to be set before that count.
    character->setModelIsMoveScene(true);
    character->startPlayStandByAnimationSchedule(spa::kStandbySeconds);
    character->setLocalZOrder(kCharacterZ);
    character->setVisible(true);
    if (cell) cell->setModelIntoMoveScene(true);
    PUtils::playParticelFromNodeCenter(kCharacterParticles, character, spa::kBurstZ);
}

}  // namespace tavvy
