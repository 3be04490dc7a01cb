/*
 * Runs the stall where the products from another game are sold to one guest after another.
 * takeProducts() comes first, because the products tell which game they are from, and that decides
 * the decor, the places and the picture in the guest's hand. A visit is a single chain of actions
 * built in addGuest(): walk in, take the product, eat, walk off. handOver() marks one product as
 * sold, and after the last one seeGuestOff() closes the stall.
 */
#include "world/sale/P100_Sale.h"

#include <algorithm>

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "engine/actions/Actions.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"
#include "ui/stars/ProgressBar.h"
#include "world/characters/GuestModel.h"
#include "world/characters/PrincessModel.h"

namespace tavvy {
namespace {

const PLoader loader = PLoader::of<P100_Sale>();

constexpr P100_Sale::Wares kLollies{"icelolly", "00", 0.3f, "bg", {222, 280}};
constexpr P100_Sale::Wares kCottonCandy{"cotton", "c00", 0.1f, "mht", {453, 654}};
constexpr int kGuests[] = {kThirdGirlModel, kSecondGirlModel, kFirstGirlModel, kFirstBoyModel, kSecondBoyModel};

constexpr const char* kGreetingVoice = "P005:011";
constexpr const char* kSellingVoice = "P005:012";
constexpr const char* kGirlEatingVoice = "P005:013";
constexpr const char* kBoyEatingVoice = "P005:014";
constexpr const char* kProductsSound = "P005:035";
constexpr const char* kProductsParticles = "particles/sellout.plist";

// A product's user tags.
constexpr int kSold = 0;
// Set by showSp(). Until then the tag holds the number of the game that the product came from.
constexpr int kUnsold = 1;

constexpr int kHandPictureZ = -10;
constexpr int kParticlesZ = 100;

constexpr float kProductsDelay = 0.5f;
constexpr float kFirstGuestDelay = 1.5f;
// Counted from one guest's arrival to the next, not from the end of a visit.
constexpr float kGuestInterval = 14;
constexpr float kCallInterval = 3;
constexpr float kWalkInSeconds = 1;
constexpr float kWalkOffSeconds = 0.5f;
constexpr float kStarsDelay = 1;

bool isBoy(int modelNo) { return modelNo == kFirstBoyModel || modelNo == kSecondBoyModel; }

}  // namespace

// ---- Setting up the stall ----

bool P100_Sale::init() {
    if (!PBase::init()) return false;
    takeProducts();
    initSceneJson(kLayout);
    // A missing layout still leaves a working but empty scene; onGameIntoNormalState() checks for
    // it again.
    if (!sceneJson_) return true;
    dressStall();
    executeCommand();
    addTavroAndSister();
    initRenderTexture();
    // The cotton candy brings its stars along in the commands.
    if (&wares() == &kLollies) setProgressStarNum(ProgressBar::kMaxStars);
    return true;
}

// Returns one of the two constants themselves and not a copy, which is why callers can compare
// addresses. Every source other than CandyDeco sells lollies.
const P100_Sale::Wares& P100_Sale::wares() const {
    return sourceGame_ == GameNumber::CandyDeco ? kCottonCandy : kLollies;
}

void P100_Sale::takeProducts() {
    // Without an argument the list is empty, and the stall opens with nothing to sell.
    products_ = sceneArgumentOr<SaleProductList>({});
    sceneArgument_.reset();
    for (KXSprite* product : products_) {
        PUtils::setKXBaseGlobalZorder(product, 0);
        product->setEnabled(false, true);
    }
    // The first product speaks for all of them. This has to happen before showSp() puts the sold
    // mark into the same tag.
    if (!products_.empty()) sourceGame_ = static_cast<GameNumber>(products_.front()->getUserTag());
}

void P100_Sale::dressStall() {
    RequiredNodes nodes(sceneJson_);
    // The layout contains the decor of both kinds, so one is shown and the other hidden.
    for (const Wares* kind : {&kLollies, &kCottonCandy}) {
        if (Node* decor = nodes.get<Node>(kind->decor)) decor->setVisible(kind == &wares());
    }
}

ModelBase* P100_Sale::initModel(int modelNo) {
    ModelBase* model = nullptr;
    if (modelNo == kPrincessModel) {
        model = PrincessModel::create(true);
    } else {
        model = GuestModel::create(modelNo, true);
    }
    // These two stand behind the counter, so they alone get the selling animations and voice.
    if (modelNo == kPrincessModel || modelNo == kSisterModel) {
        model->setStandbyAnimation({"aniSell", "aniSmile"});
        model->setClickModelSound({kSellingVoice});
    }
    model->initModelClickEvent(ModelBase::kBodyRect);
    model->setplaySound(true);
    model->startPlayStandByAnimationSchedule(ModelBase::kStandbySeconds);
    model->setTag(modelNo);
    return model;
}

void P100_Sale::addTavroAndSister() {
    sceneJson_->replaceSubNode("tavvy", initModel(kPrincessModel), true);
    sceneJson_->replaceSubNode("dodo", initModel(kSisterModel), true);
}

// It lies behind the layout: only a guest's hand shows it.
void P100_Sale::initRenderTexture() {
    const Size size = wares().handPicture;
    handPicture_ = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    addChild(handPicture_, kHandPictureZ);
}

void P100_Sale::onGameIntoNormalState() {
    if (!sceneJson_) return;
    sceneJson_->playAnimation("animation", false, true);
    // The products appear after half a second and the first guest a second and a half later.
    // addGuest() stops all actions, this sequence included, so the timer has to be started in the
    // same call: a later step would never run.
    runAction(sequence(delay(kProductsDelay), call([this] { showSp(true); }), delay(kFirstGuestDelay), call([this] {
                           addGuest();
                           schedule(&P100_Sale::updateAddGuest, kGuestInterval);
                       })));
    schedule(&P100_Sale::updateTavroSound, kCallInterval);
}

// With `place` the products also move to the numbered places on the counter, in list order from 1.
// Without it they only become visible and unsold again.
void P100_Sale::showSp(bool place) {
    for (int number = 1; KXSprite * product : products_) {
        if (place) {
            // Set before the move, so that a product stands on its place with its foot and does
            // not hang around its middle.
            product->setAnchorPoint(kAnchorMiddleBottom);
            sceneJson_->replaceSubNode(wares().placePrefix + std::to_string(number++), product, true);
        }
        product->setScale(wares().counterScale);
        product->setVisible(true);
        product->setUserTag(kUnsold);
    }
    Common::sound.play(kProductsSound);
    PUtils::playParticelFromNodeCenter(kProductsParticles, sceneJson_, kParticlesZ);
}

void P100_Sale::updateTavroSound() { Common::sound.play(kSellingVoice); }

// ---- A guest's visit ----

void P100_Sale::addGuest() {
    // The sellers stop calling while a guest is there; seeGuestOff() starts them again.
    unschedule(&P100_Sale::updateTavroSound);
    // A visit that has overrun ends here.
    stopAllActions();
    if (guest_) guest_->removeFromParent();

    const int modelNo = drawGuest();
    // With nothing left to sell the previous product stays current, so there is still a picture
    // for the guest's hand.
    if (KXSprite* product = firstUnsoldProduct()) currentProduct_ = product;
    paintProductForHand();
    guest_ = initModel(modelNo);
    walkIn();

    const char* eatingVoice = isBoy(modelNo) ? kBoyEatingVoice : kGirlEatingVoice;
    // perform() reads each animation's length while this chain is being built, so guest_ must be
    // set by now. The first delay lasts as long as the walk, which runs on the guest itself and
    // not in this chain.
    runAction(sequence(delay(kWalkInSeconds), perform("aniSmile"), call([this] { handOver(); }), perform("aniEat1"),
                       call([eatingVoice] { Common::sound.play(eatingVoice); }), perform("aniEat2"), perform("aniEat3"),
                       perform("aniClick2"), call([this] { guest_->restoreSavedPosition(kWalkOffSeconds); }),
                       delay(kWalkOffSeconds), call([this] { seeGuestOff(); })));
}

// Each of the five comes once before the pool is filled again. Only across a refill can the same
// guest come twice in a row.
int P100_Sale::drawGuest() {
    if (guestPool_.empty()) guestPool_.assign(std::begin(kGuests), std::end(kGuests));
    const int modelNo = PUtils::randomOf(guestPool_);
    std::erase(guestPool_, modelNo);
    return modelNo;
}

KXSprite* P100_Sale::firstUnsoldProduct() const {
    const auto unsold = std::ranges::find(products_, kUnsold, [](const KXSprite* item) { return item->getUserTag(); });
    return unsold != products_.end() ? unsold->get() : nullptr;
}

// A render texture's rows run bottom up and a slot's top down, so the product is drawn on its head.
void P100_Sale::paintProductForHand() {
    // Without a product or a texture the hand keeps whatever picture it had.
    if (!currentProduct_ || !handPicture_) return;
    const PlacementGuard placement(*currentProduct_);
    const float rotation = currentProduct_->getRotation();
    // Turned by 180 degrees around its foot, the product extends downwards, so the foot goes to
    // the middle of the top edge: (111, 280) in a picture of 222 by 280.
    currentProduct_->setPosition(wares().handPicture.width / 2, wares().handPicture.height);
    currentProduct_->setScale(1);
    currentProduct_->setVisible(true);
    currentProduct_->setRotation(kHalfTurn);
    handPicture_->beginWithClear(0, 0, 0, 0);
    static_cast<Node*>(currentProduct_)->visit();
    handPicture_->end();
    // Carries out the queued drawing now, while the product is still set up for the picture.
    Director::instance().getRenderer().render();
    currentProduct_->setRotation(rotation);
}

void P100_Sale::walkIn() {
    const Node* entrance = RequiredNodes(sceneJson_).get<Node>(KXUtils::randomInt(2) == 1 ? "boby_left" : "boby_right");
    if (entrance) guest_->setPosition(entrance->getPosition());
    // Saved at the entrance, before the walk begins, because this is where the guest returns to
    // when leaving.
    guest_->saveCurrentPosition();
    sceneJson_->addChild(guest_, entrance ? entrance->getLocalZOrder() : 0);
    Common::sound.play(kGreetingVoice);
    // The middle of the visible area in the layout's coordinates, since the guest is the layout's
    // child. Only x is used, so the guest keeps the entrance's height.
    const float middle = sceneJson_->convertToNodeSpace(visibleOrigin_ + visibleSize_.center()).x;
    guest_->runAction(easeBackOut(moveTo(kWalkInSeconds, {middle, guest_->getPositionY()})));
}

// One step of the visit: starts the animation and waits for its length, so that the next step
// follows its end. The name is kept as a bare pointer and must outlive the chain, as a literal
// does. Without a skeleton there is no wait.
ActionPtr P100_Sale::perform(const char* animation) {
    const KXSkeletonAnimation* skeleton = guest_->getSkeleton();
    return sequence(call([this, animation] { guest_->playAnimation(animation, false); }),
                    delay(skeleton ? skeleton->getAnimationDuration(animation) : 0));
}

void P100_Sale::handOver() {
    if (KXSprite* product = firstUnsoldProduct()) {
        product->setUserTag(kSold);
        product->setVisible(false);
        // Products are sold from the front of the list, so when the last one goes, all the others
        // have gone before it.
        allSold_ = product == products_.back();
    }
    KXSkeletonAnimation* skeleton = guest_->getSkeleton();
    // Outside the test above: a guest for whom no product was left still gets the current picture.
    if (skeleton && handPicture_) skeleton->setSlotTexture(wares().handSlot, handPicture_->getTexture());
}

void P100_Sale::seeGuestOff() {
    guest_->removeFromParent();
    showNextButton();
    schedule(&P100_Sale::updateTavroSound, kCallInterval);
    // Reads the flag and clears it, so one sell-out closes the stall once. It must come after the
    // schedule() above, because closeStall() stops that timer again.
    if (std::exchange(allSold_, false)) closeStall();
}

// ---- The end ----

void P100_Sale::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // Breaks off the current visit; otherwise seeGuestOff() would still run and set the sellers
    // calling behind the star dialog.
    stopAllActions();
    closeStall();
}

// Reached by the next button or after the last sale. The stars are credited to the game that the
// products came from.
void P100_Sale::closeStall() {
    showStarDialog(kStarsDelay, sourceGame_);
    unschedule(&P100_Sale::updateAddGuest);
    unschedule(&P100_Sale::updateTavroSound);
}

}  // namespace tavvy
