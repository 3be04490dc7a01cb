/*
 * Shows saved photos, or default pictures for empty slots, in two panes whose pages turn by
 * themselves or at a tap. Each pane keeps its pages linked in a ring, with a timer and the index
 * of the page shown. A turn slides the new page to the centre and the old one out below, and
 * readies the following page above. The timer starts again with each turn, so a tap also puts off
 * the next automatic one.
 */
#include "world/hub/ShowCase.h"

#include "app/Common.h"
#include "app/GameManager.h"
#include "app/PUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/node/KXSprite.h"
#include "ui/PictureFiles.h"
#include "world/hub/Entity.h"

namespace tavvy {
namespace {

// Slots are dealt out in turn: 1, 3, 5 and so on to the left pane, 2, 4, 6 and so on to the right.
constexpr int kPaneCount = 2;
constexpr int kPageZ = 10;
/// A photo is four times as large as a default picture, and is kept that much smaller.
constexpr int kPhotoShrink = 4;

constexpr float kTurnInterval = 5;
constexpr float kRightPaneLag = 2;
constexpr int kSlideTag = 8633;
constexpr float kSlideSeconds = 1;
constexpr Vec2 kPageStep{0, 134.4f};
constexpr const char* kTurnSound = "Common:040";

/// The photo in the size that it shows: kept as large as it is saved, the album's photos would fill the memory of
/// some scenes.
KXSprite* createThumbnail(const std::string& file) {
    // A key of its own keeps the small texture apart from one cached under the plain file name.
    const std::string key = file + "#thumbnail";
    TextureCache& cache = Director::instance().getTextureCache();
    RefPtr<Texture> texture = cache.getTextureForKey(key);
    // The file is read only if the thumbnail isn't cached yet. If it can't be read, the texture
    // stays null and so does the result.
    if (const RefPtr<Image> photo = texture ? nullptr : Image::load(file)) {
        texture = cache.addImage(photo->shrunk(kPhotoShrink), key);
    }
    return texture ? KXSprite::createWithTexture(texture, file) : nullptr;
}

void slide(Entity* page, Vec2 to, const ActionPtr& then = {}) {
    // A page may still be on its way from the turn before; two slides at once would pull it to
    // different places.
    page->stopActionByTag(kSlideTag);
    // Showing the page after the move brings back one that was hidden for the trip, and does
    // nothing to one in view.
    page->runAction(tagged(kSlideTag, sequence(easeSineOut(moveTo(kSlideSeconds, to)), showNode(), then)));
}

}  // namespace

ShowCase* ShowCase::create(Node* node) { return engine::create<ShowCase>(node); }

// The right timer starts at -2, so left alone the left pane turns at 5, 10 and 15 seconds and the
// right one at 7, 12 and 17.
ShowCase::ShowCase() { right_.timer = -kRightPaneLag; }

ShowCase::~ShowCase() = default;

bool ShowCase::init(Node* node) {
    if (!node || !KXLayer::init()) return false;
    Entity::wrap(node, this);
    window_ = node;
    initEntity();
    scheduleUpdate();
    return true;
}

void ShowCase::initEntity() {
    initLayerChild(left_, "left", 1);
    initLayerChild(right_, "right", 2);
}

void ShowCase::initLayerChild(Pane& pane, const std::string& name, int firstSlot) {
    KXLayer* layer = window_->getChildByName<KXLayer>(name);
    Node* sample = layer ? layer->getChildByName("pic") : nullptr;
    // The pane is then left without pages, and showNextPage does nothing for it.
    if (!sample) return logError("The photo window has no pane \"%s\"", name.c_str());
    // The layout's own picture serves only as a sample of the scale, and would otherwise show
    // behind the pages.
    sample->setVisible(false);
    layer->noClickMoveEffect();
    layer->setTouchSwallowsTouches(false);
    layer->setOnClick([&pane](Node*, KXTouchEvent*) { showNextPage(pane, true); });

    const Size size = layer->getContentSize();
    // Otherwise the pages that wait out of sight would take touches too.
    layer->setCustomizeTouchRect({{}, size});
    pane.centre = size.center();
    for (int slot = firstSlot; slot <= GameManager::kPhotoSlotCount; slot += kPaneCount) {
        Entity* page = initPhotoSprite(slot, sample->getScale());
        if (!page) continue;
        // The first page lies in the pane and the others are stacked above it. Counting the pages,
        // not the slots, leaves no gap for a slot without a picture.
        page->setPosition(pane.centre + Vec2(0, size.height * static_cast<float>(pane.pages.size())));
        layer->addChild(page, kPageZ, format("page%d", slot));
        pane.pages.push_back(page);
    }
    PUtils::initEntityVectorStruct(pane.pages);
}

Entity* ShowCase::initPhotoSprite(int slot, float scale) {
    const std::string photo = GameManager::getSavePhotosFileFromIndex(slot);
    const std::string file = GameManager::savedFilePath(photo);
    KXSprite* picture = photo.empty() ? KXSprite::create(format("game/02_main/chutu/defaultwindows%03d.png", slot))
                                      : createThumbnail(file);
    // Told of once: the slot lets it go, and takes the next photo.
    if (!picture && !file.empty() && FileSystem::fileExists(file))
        refusePicture(fileNameOf(photo), GameManager::photoKey(slot));
    Entity* page = Entity::create(picture);
    if (page) page->setScale(scale);
    return page;
}

void ShowCase::onExit() {
    unscheduleUpdate();
    KXLayer::onExit();
}

void ShowCase::update(float seconds) {
    KXLayer::update(seconds);
    left_.timer += seconds;
    right_.timer += seconds;
    if (left_.timer >= kTurnInterval) showLeftNextPage(false);
    if (right_.timer >= kTurnInterval) showRightNextPage(false);
}

void ShowCase::showNextPage(Pane& pane, bool withSound) {
    // The count is tested first, because an empty pane has no page to ask. A tap during a slide is
    // ignored, so a turn always runs to its end.
    if (pane.pages.size() < 2 || pane.pages[pane.shown]->getActionByTag(kSlideTag)) return;
    pane.shown = (pane.shown + 1) % pane.pages.size();
    pane.timer = 0;
    showPage(pane);
    if (withSound) Common::sound.play(kTurnSound);
}

void ShowCase::showPage(const Pane& pane) {
    Entity* page = pane.pages[pane.shown];
    slide(page, pane.centre);
    resetBothSidesEntityPosition(page, pane.centre);
}

// The last page leaves downwards, and the next one takes its place above the pane, unseen.
void ShowCase::resetBothSidesEntityPosition(Entity* page, Vec2 centre) {
    Entity* last = page->getPreEntrty();
    Entity* next = page->getNextEntity();
    if (!last || !next) return;
    // With two pages the old one is also the next, and can't go both ways at once. It slides out
    // below first, and is then put above: from a centre at y = 60 down to -74.4, then straight to
    // 194.4.
    if (last == next) return slide(last, centre - kPageStep, place(centre + kPageStep));
    slide(last, centre - kPageStep);
    // On its way up from below this page would cross the pane over the others, so it travels
    // hidden and is shown again at the end of its slide.
    next->setVisible(false);
    slide(next, centre + kPageStep);
}

}  // namespace tavvy
