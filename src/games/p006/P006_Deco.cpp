/*
 * Builds the decorating step around one stick sprite: the candy and the placed decorations become
 * its children. The picker's cells take their counts from the settings that P006_Pick wrote, and
 * those settings are zeroed once read. A tap on a cell, or a drop on the candy, ends in
 * changeDeco, which enters the decoration in the picker's stack, moves it onto the stick and makes
 * it movable. The next button walks the stick's children to build hidden copies for the sale. If
 * the candy can't be built, both sprites stay null, and placing and handing over test for that.
 */
#include "games/p006/P006_Deco.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/platform/KXUtils.h"
#include "games/p006/P006_Select.h"
#include "ui/AdornLayer.h"
#include "ui/PolygonShape.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/picker/SpecialCells.h"
#include "world/sale/SaleProductList.h"

namespace tavvy {
namespace {

const PLoader loader(P006_Deco::kNumber, &P006_Deco::createSceneNode, nullptr);

constexpr const char* kPickerKey = "P006_deco_";
constexpr const char* kNothingCaughtLayout = "game/json/diypop.json";
constexpr const char* kShapeFiles[] = {"game/03_minigame/p006/candyshape.plist", "game/03_minigame/p006/box2d.plist",
                                       "game/03_minigame/p006/box2d_2.plist"};
constexpr const char* kInvitingVoice = "P006:011";
constexpr const char* kPlacedSound = "P002:007";
constexpr const char* kHandOverSound = "Common:023";
constexpr const char* kPlacedParticles[] = {"deco003.plist", "deco004.plist"};
constexpr const char* kEndParticles = "yellowstar.plist";

constexpr int kStackLimit = 100;
constexpr int kPickerZ = 100;
constexpr int kStickZ = 100;
constexpr int kCandyZ = 150;
constexpr int kBurstZ = 10;
constexpr int kEndBurstZ = 100;
constexpr Vec2 kPickerParking{300, -300};
constexpr float kPickerInset = 65;
constexpr float kPulsePause = 1.5f;
constexpr int kThrottle = 1000;
constexpr int kDecorationsForStar = 5;
constexpr ProgressStar kThirdStar = 3;
constexpr int kSaleCopies = 6;
constexpr float kLeaveAfter = 1.5f;

}  // namespace

bool P006_Deco::init() {
    if (!PBase::init()) return false;
    // The count is static and outlives the scene, so a new visit has to start it again from zero.
    s_decoCount = 0;
    initSceneJson(kLayout);
    // Without a layout the scene still counts as made, only empty; later methods must cope with a
    // null picker and null candy.
    if (!sceneJson_) return true;
    initScrollLayer();
    executeCommand();
    initCandy();
    initOutline();
    // This has to follow initScrollLayer: the cells have taken their numbers by then, and
    // countKeys_ holds the keys to clear. A catch can thus be used in one visit only.
    clearCounts();
    return true;
}

// ---- The picker ----

void P006_Deco::initScrollLayer() {
    scrollLayer_ = ScrollLayer::create(kPickerKey, ScrollDragDir::Left, true, true);
    if (!scrollLayer_) return;
    scrollLayer_->setClickScrollItemEvent(std::bind_front(&P006_Deco::onClickItem, this));
    scrollLayer_->setScrollItemMovingCollisionEvent(std::bind_front(&P006_Deco::onMovingCollision, this));
    scrollLayer_->setScrollItemCollisonEndedEvent(std::bind_front(&P006_Deco::onCollisionEnded, this));
    scrollLayer_->setScrollItemDragOutCallBack(std::bind_front(&P006_Deco::onDragOut, this));
    scrollLayer_->initItemSelectFromIndex(0);
    scrollLayer_->setStackMaxNum(kStackLimit);
    scrollLayer_->setAutoDealCancel();
    replaceItemToNumItem();
    // The picker waits beyond the right edge until onGameIntoNormalState shows it. In a window of
    // 640 by 960 the parking place is (940, 180).
    const Vec2 parking = Vec2{winSize_.width, winSize_.height / 2} + kPickerParking;
    scrollLayer_->setPosition(sceneJson_->convertToNodeSpace(parking));
    sceneJson_->addChild(scrollLayer_, kPickerZ);
}

void P006_Deco::replaceItemToNumItem() {
    bool anyCaught = false;
    // Cell 0 keeps its plain form. From 1 on, the cell's index is also the kind's number, so cell
    // 7 reads the key "007", the same format that P006_Pick::writeCounts uses.
    for (int index = 1; index < scrollLayer_->getItemChildCount(); ++index) {
        ScrollNumItem* cell = scrollLayer_->replaceCell<ScrollNumItem>(index);
        if (!cell) continue;
        countKeys_.push_back(format("%03d", index));
        // A key that was never written reads as 0, so the picker also works when the catching game
        // has not been played.
        const int count = Settings::instance().getInt(countKeys_.back(), 0);
        cell->initItemNumberLabel(count);
        anyCaught = anyCaught || count > 0;
    }
    // The dialog comes up only if no replaced cell has a count above zero.
    if (anyCaught) return;
    if (TipDialog* dialog = TipDialog::create(kNothingCaughtLayout)) {
        Director::instance().getRunningScene()->addChild(dialog, TipDialog::kTopZ);
        dialog->show(TRModalDialogAnimationType::Ease);
    }
}

void P006_Deco::clearCounts() {
    Settings& settings = Settings::instance();
    for (const std::string& key : countKeys_) {
        settings.setInt(key, 0);
        settings.flush();
    }
}

// ---- The candy ----

void P006_Deco::initCandy() {
    // Both places leave the layout once the candy stands on them.
    RequiredNodes nodes(sceneJson_);
    Node* bottom = nodes.get<Node>("candyBottom");
    Node* place = nodes.get<Node>("candy");
    const std::string kind = P006_Select::kindDigits();
    stickSprite_ = KXSprite::create("game/03_minigame/p006/stick/" + kind + ".png");
    candySprite_ = KXSprite::create("game/03_minigame/p006/candy/" + kind + "_o.png");
    // Stick and candy are needed together. On failure both pointers go back to null, so that no
    // later test finds one of them without the other.
    if (!nodes.allFound() || !stickSprite_ || !candySprite_) {
        logError("the candy can't be set up from %s", kLayout);
        stickSprite_ = candySprite_ = nullptr;
        return;
    }
    stickSprite_->setPosition(bottom->getPosition());
    sceneJson_->addChild(stickSprite_, kStickZ);
    // The stick must already stand in the layout here, because the candy's world position is
    // converted into the stick's own space before the candy becomes its child.
    candySprite_->setPosition(stickSprite_->convertToNodeSpace(PUtils::getPositionWorld(place)));
    stickSprite_->addChild(candySprite_, kCandyZ);
    PUtils::playBubbleEffect(candySprite_);

    if (auto* tapArea = RequiredNodes(sceneJson_).get<KXBase>("touchLayer")) {
        tapArea->setOnClick([this](Node*, KXTouchEvent*) {
            if (KXUtils::canClick("play", kThrottle)) PUtils::playNodeScaleAni(stickSprite_, 1, kPulsePause);
        });
    }
    sceneJson_->removeSubNode("candyBottom");
    sceneJson_->removeSubNode("candy");
}

void P006_Deco::initOutline() {
    if (!candySprite_) return;
    PolygonShape* outlines = PolygonShape::getInstance();
    // The outlines have to be loaded before one can be bound by name to the candy; isOnCandy then
    // tests against that bound outline.
    for (const char* file : kShapeFiles) outlines->addShapesWithFile(file);
    outlines->bindShapeToSprite("candy" + P006_Select::kindDigits(), candySprite_);
    outlines->mountNode(this, true, false);
}

bool P006_Deco::isOnCandy(Vec2 worldPoint) const {
    return candySprite_ && PolygonShape::getInstance()->isPointInPolygon(worldPoint, candySprite_);
}

Vec2 P006_Deco::getRandomPos() const {
    // Needs a candy; onClickItem checks for one before it calls this. The bounding box is in the
    // parent's space, so its corner goes through the parent to reach world space.
    const Rect box = candySprite_->getBoundingBox();
    const Vec2 corner = candySprite_->getParent()->convertToWorldSpace(box.origin);
    constexpr int kTries = 1000;
    // Draws points in the box until one lies inside the outline. If the outline covers half the
    // box, two draws do on average; the limit keeps an outline that is never hit from hanging the
    // game.
    for (int i = 0; i < kTries; ++i) {
        const Vec2 point =
            corner + Vec2{engine::Random::real() * box.size.width, engine::Random::real() * box.size.height};
        if (isOnCandy(point)) return point;
    }
    // An outline that the candy's box can't meet: its middle is the best there is.
    return PUtils::getPositionWorld(candySprite_);
}

void P006_Deco::onGameIntoNormalState() {
    showNextButton(true, 0, true);
    if (scrollLayer_) scrollLayer_->show(0, kPickerInset);
    Common::sound.play(kInvitingVoice);
}

// ---- Placing ----

bool P006_Deco::onMovingCollision(Node* cell, KXTouchEvent*) {
    Node* dragged = static_cast<ScrollItem*>(cell)->getDragObject();
    // The centre of the dragged picture decides, not its edges: a decoration may hang over the rim
    // as long as its middle is on the candy.
    return dragged && isOnCandy(PUtils::getPositionWorld(dragged));
}

void P006_Deco::onClickItem(Node* node, KXTouchEvent*) {
    auto* cell = static_cast<ScrollItem*>(node);
    // Checked before getItem, so that no decoration is asked of the cell when there is no candy to
    // put it on.
    if (!candySprite_) return;
    Node* deco = cell->getItem(nullptr);
    if (deco) changeDeco(deco, getRandomPos(), cell->getItemIndex());
}

void P006_Deco::onCollisionEnded(Node* node, KXTouchEvent*) {
    auto* cell = static_cast<ScrollItem*>(node);
    Node* dragged = cell->getDragObject();
    if (auto* base = KXBase::convertToKXBase(dragged)) base->followNode(nullptr, {}, false, false);
    if (Node* icon = cell->getMovingSprite()) icon->removeFromParent();
    // No position is passed, so the decoration stays where the finger let it go. A tap passes a
    // random point instead.
    if (dragged) changeDeco(dragged, std::nullopt, cell->getItemIndex());
}

bool P006_Deco::changeDeco(Node* node, std::optional<Vec2> worldPosition, int) {
    auto* deco = dynamic_cast<AdornLayer*>(node);
    if (!deco || !stickSprite_) return false;
    // The stack comes first: a decoration it refuses is removed before it can reach the stick, get
    // a sound or count towards the star.
    if (!scrollLayer_->addNodeIntoStack(deco)) {
        deco->removeFromParent();
        return false;
    }
    // Being a child of the stick is what makes copyCandies find the decoration later. Its present
    // world position is read before the move, so a dropped one does not jump.
    PUtils::addKXChildToAnotherParent(deco, stickSprite_, worldPosition.value_or(deco->getPositionWorld()), kDecoZ);
    PUtils::playNodeWaveEffect(deco, 1, call([deco] { PUtils::playBubbleEffect(deco); }));
    makeMovable(deco);
    deco->setScale(1);
    // The two effects take turns: the first decoration has s_decoCount 0 and gets deco003, the
    // second has 1 and gets deco004.
    PUtils::playParticelFromNodeCenter(kPlacedParticles[s_decoCount % 2], deco, kBurstZ);
    // Testing for equality after the increment gives the star once, with the fifth decoration; the
    // sixth no longer matches.
    if (++s_decoCount == kDecorationsForStar) setProgressStarNum(kThirdStar, true, true);
    Common::sound.play(kPlacedSound);
    return true;
}

void P006_Deco::makeMovable(Node* node) {
    auto* deco = static_cast<AdornLayer*>(node);
    deco->setMoveAble(true);
    deco->noClickMoveEffect();
    deco->setOnTouchAble([this, deco](Node*, KXTouchEvent*) {
        // The touched decoration rises above the others while it is held: the first touch gives
        // 151, the next 152. topZOrder_ only grows, and on release the decoration drops back to
        // kDecoZ.
        deco->setLocalZOrder(++topZOrder_);
        return true;
    });
    deco->setOnTouchEnded([this, deco](Node*, KXTouchEvent*) {
        deco->setLocalZOrder(kDecoZ);
        // Dragging a decoration so far that its centre leaves the candy takes it off again,
        // through the picker's stack that it was entered in.
        if (!isOnCandy(PUtils::getPositionWorld(deco))) scrollLayer_->deleteNodeFromInStack(deco, true);
    });
}

// ---- Off to the sale ----

RefVector<KXSprite> P006_Deco::copyCandies() {
    RefVector<KXSprite> copies;
    for (int i = 0; i < kSaleCopies; ++i) {
        KXSprite* copy = KXSprite::create(stickSprite_->getSpriteFileName());
        if (!copy) continue;
        addChild(copy);
        copy->setVisible(false);
        // Only the first copy that could be made carries the scene's number as its tag.
        if (copies.empty()) copy->setUserTag(static_cast<float>(kNumber));
        for (Node* child : stickSprite_->getChildren()) {
            // A decoration is a layer whose picture sits in an inner sprite, while the candy is a
            // plain sprite. Children that are neither are left out of the copy.
            const auto* deco = dynamic_cast<const AdornLayer*>(child);
            const auto* sprite = deco ? deco->getAdornSprite() : dynamic_cast<const KXSprite*>(child);
            if (!sprite) continue;
            KXSprite* part = KXSprite::create(sprite->getSpriteFileName());
            if (!part) continue;
            // Place, rotation and order come from the child itself, not from a decoration's inner
            // sprite. They fit unchanged because the copy is made from the same stick picture.
            part->setPosition(child->getPosition());
            part->setRotation(child->getRotation());
            copy->addChild(part, child->getLocalZOrder());
        }
        copies.emplace_back(copy);
    }
    return copies;
}

void P006_Deco::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // No candy means nothing to sell: the sale opens at once and without products.
    if (!stickSprite_) {
        Loading::gotoScene(GameNumber::Sale);
        return;
    }
    const RefVector<KXSprite> copies = copyCandies();
    // The action holds its own copy of the list, since the local one is gone long before the delay
    // has passed.
    runAction(sequence(delay(kLeaveAfter), call([this, copies] {
                           setSaveStarCommand();
                           Loading::gotoScene(GameNumber::Sale, SaleProductList(copies));
                       })));
    setEnabled(false, true);
    Common::sound.play(kHandOverSound);
    PUtils::playParticelFromNodeCenter(kEndParticles, this, kEndBurstZ);
}

}  // namespace tavvy
