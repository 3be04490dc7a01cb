/*
 * Lets the child eat the donuts by clicking bites out of a picture of them. The layout's donut
 * layer is hidden and drawn into donutTexture_, while biteCanvas_ gathers the brush stamps;
 * visitCanvas puts the two together again after each click. The share of blank picture then
 * decides whether to go on, offer the next button or end. A null donutTexture_ means that there is
 * no picture, and clicks then do nothing.
 */
#include "games/p007/P007_Show.h"

#include <array>

#include "app/Common.h"
#include "app/PLoader.h"
#include "app/RequiredNodes.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/paint/KXCanvas.h"
#include "framework/platform/KXUtils.h"
#include "ui/Placing.h"

namespace tavvy {
namespace {

using namespace donuts;

const PLoader loader = PLoader::of<P007_Show>();

constexpr const char* kReadyVoice = "P007:011";
constexpr const char* kBiteSound = "P007:022";
constexpr const char* kEndParticles = "appear.plist";
constexpr const char* kBrush = "game/03_minigame/p007/001.png";
constexpr const char* kThrottleKey = "clickdonuts";
constexpr int kThrottleMilliseconds = 500;
/// The bite is stamped at this many times the brush's picture.
constexpr float kBiteScale = 2.5f;
constexpr int kPictureZ = 100;
constexpr float kStarWait = 1.5f;

KXLayer* donutLayer(const KXLayerJson* layout) {
    RequiredNodes nodes(layout);
    return nodes.get<KXLayer>("layer");
}

// Textures have whole sizes, so fractions are cut off: 640.7 by 480.2 becomes 640 by 480. The
// picture and its middle both use this, which keeps them aligned.
Size wholeSize(const Node& node) {
    return {std::floor(node.getContentSize().width), std::floor(node.getContentSize().height)};
}

void renderNow() { Director::instance().getRenderer().render(); }

}  // namespace

bool P007_Show::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayout);
    setProgressStarNum(3, false, true);
    // The canvas is made by a command and not directly in init. If it hasn't been made by the
    // normal state, that state makes it; initCanvas returns early when the picture exists.
    executeCommand(0, true, [this](GameCommand*) { initCanvas(); });
    return true;
}

void P007_Show::initSceneJson(const std::string& file) {
    PBase::initSceneJson(file);
    if (!sceneJson_) return;
    sceneJson_->noClickMoveEffect();
    sceneJson_->setOnClick(std::bind_front(&P007_Show::onClickSceneJson, this));
    // Clicks are refused until onGameIntoNormalState has made sure of the picture.
    sceneJson_->setClickAble(false);
}

void P007_Show::onGameIntoNormalState() {
    // Without donuts from the glazing, the plain ones of the layout are eaten.
    if (!donutTexture_) initCanvas();
    if (!donutTexture_) return;
    Common::sound.play(kReadyVoice);
    sceneJson_->setClickAble(true);
}

// ---- The picture ----

Vec2 P007_Show::layerMiddle() const {
    // Needs the layer to exist; initCanvas checks that before calling.
    const KXLayer* layer = donutLayer(sceneJson_);
    return layer->getParent()->convertToNodeSpace(layer->convertToWorldSpace(layer->getContentSize().center()));
}

void P007_Show::initCanvas() {
    KXLayer* layer = donutLayer(sceneJson_);
    if (!layer || donutTexture_) return;
    const Size size = wholeSize(*layer);
    const Vec2 middle = layerMiddle();
    layer->setVisible(false);

    biteCanvas_ = KXCanvas::create(size.width, size.height);
    donutTexture_ = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    KXPen* pen = KXPen::create(kBrush);
    if (!biteCanvas_ || !donutTexture_ || !pen) {
        logError("The donuts can't be eaten: no picture of %gx%g or no brush", size.width, size.height);
        // Both are dropped together, so that the single check of donutTexture_ elsewhere also
        // covers the canvas.
        biteCanvas_ = nullptr;
        donutTexture_ = nullptr;
        return;
    }
    centerAt(*biteCanvas_, middle);
    // The canvas is hidden except while it is drawn, yet it has to take the stamps that
    // onClickSceneJson hands to it.
    biteCanvas_->setInvisibleTouchAble(true);
    biteCanvas_->getCanvasSprite()->setBlendFunc(kBlendErase);
    biteCanvas_->getRender()->getTexture()->setAntiAliasTexParameters();
    biteCanvas_->setVisible(false);
    layer->getParent()->addChild(biteCanvas_, kPictureZ);
    pen->setPenSize(kBiteScale);
    biteCanvas_->setPen(pen);

    centerAt(*donutTexture_, middle);
    donutTexture_->getSprite()->getTexture()->setAntiAliasTexParameters();
    layer->getParent()->addChild(donutTexture_, kPictureZ);
    // The first drawing has no bites yet and shows the donuts whole.
    visitCanvas();
}

// The bites are drawn over the donuts with a blend that takes away what lies under them.
void P007_Show::visitCanvas() {
    KXLayer* layer = donutLayer(sceneJson_);
    const Vec2 inPicture = wholeSize(*layer).center();
    // The canvas is moved into the picture's space for drawing only; its place on the screen is
    // needed again for turning touches into canvas points.
    const Vec2 canvasPlace = biteCanvas_->getPosition();
    {
        const PlacementGuard placement(*layer);
        centerAt(*layer, inPicture);
        layer->setVisible(true);
        biteCanvas_->setPosition(inPicture);
        biteCanvas_->setVisible(true);
        // Each drawing starts from an empty picture with the untouched donuts. Earlier bites
        // aren't lost, because the canvas keeps them and takes them away anew.
        donutTexture_->beginWithClear(0, 0, 0, 0);
        // The donuts must come first: the erasing bites only affect what is already there.
        layer->visit();
        biteCanvas_->visit();
        donutTexture_->end();
        // Rendered inside the block, while the layer still has its place in the picture; the guard
        // puts it back when the block ends.
        renderNow();
    }
    layer->setVisible(false);
    biteCanvas_->setPosition(canvasPlace);
    biteCanvas_->setVisible(false);
}

// ---- Eating ----

bool P007_Show::isBiteOnDonut(Touch* touch) const {
    // Looks at the middle of the brush and its four corners, and one point that isn't transparent
    // is enough. With a pen size of 100 the corners lie 50 to each side.
    const RefPtr<Image> picture = donutTexture_->newImage();
    const Vec2 p = biteCanvas_->convertToNodeSpace(touch->getLocation());
    const float h = static_cast<float>(biteCanvas_->getPen()->getPenTextureSize()) / 2;
    const std::array<Vec2, 5> points{p, p + Vec2(-h, -h), p + Vec2(-h, h), p + Vec2(h, h), p + Vec2(h, -h)};
    for (const Vec2 point : points) {
        if (!PUtils::getPointImageIsTransparent(picture, point)) return true;
    }
    return false;
}

void P007_Show::onClickSceneJson(Node*, KXTouchEvent* event) {
    if (ended_ || !donutTexture_ || !event || !event->touch) return;
    if (!KXUtils::canClick(kThrottleKey, kThrottleMilliseconds)) return;
    Touch* touch = event->touch;
    // Checked before the stamp, which would take away the very donut being looked for. A miss is
    // silent but is stamped all the same.
    if (isBiteOnDonut(touch)) {
        Common::sound.play(kBiteSound);
        PUtils::playParticle(kMagicParticles, this, convertToNodeSpace(touch->getLocation()));
    }
    // Began and ended with the same touch make a single stamp of the brush.
    biteCanvas_->doTouchBegan(touch);
    biteCanvas_->doTouchEnded(touch);
    visitCanvas();
    // Measured after visitCanvas, so that this bite counts too.
    const float share = PUtils::getImgBlankspace(donutTexture_->newImage());
    if (share >= kEatenShare) {
        onCompletedGame(true);
    } else if (share >= kNextShare) {
        showNextButton(true, 0, true);
    }
}

void P007_Show::onClickNextButton(Node* button, KXTouchEvent* event) {
    PBase::onClickNextButton(button, event);
    // Leaving by the button keeps the uneaten rest in the picture.
    onCompletedGame(false);
}

void P007_Show::onCompletedGame(bool clearAll) {
    // The first call wins: the last bite and the next button can both lead here, and the stars
    // must come only once.
    if (std::exchange(ended_, true)) return;
    sceneJson_->setClickAble(false);
    if (clearAll && donutTexture_) {
        // Beginning with a clear and ending without drawing empties the picture, so leftover
        // crumbs vanish.
        donutTexture_->beginWithClear(0, 0, 0, 0);
        donutTexture_->end();
        renderNow();
    }
    Common::sound.play(kSparkleSound);
    PUtils::playParticelFromNodeCenter(kEndParticles, sceneJson_);
    showStarDialog(kStarWait);
}

}  // namespace tavvy
