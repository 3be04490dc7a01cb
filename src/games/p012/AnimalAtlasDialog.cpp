/*
 * Fills the album's slots with icons, lays covers over this hunt's finds and later flips those
 * covers away. All of the filling happens in init, which also queues the finds as a command for
 * the hub's parade and sets the place where the hub's map reopens. Once the dialog has finished
 * entering, two timers run: one flips the covers gathered in coverSprites_, the other closes the
 * dialog.
 */
#include "games/p012/AnimalAtlasDialog.h"

#include "app/GameManager.h"
#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "app/commands/FindAnimalCommand.h"
#include "config/GameRows.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p012/AnimalDialog.h"
#include "games/p012/AnimalLayer.h"
#include "world/hub/GameConsole.h"

namespace tavvy {
namespace {

constexpr int kAlbumAnimals = 30;
constexpr Vec2 kIconOffset{4, 10};
constexpr int kIconAboveSlot = 1;
constexpr int kCoverAboveSlot = 2;
constexpr const char* kCover = "game/03_minigame/p012/tujianfront.png";

constexpr float kFlipSeconds = 2;
constexpr float kFlipDegrees = 180;
constexpr const char* kFlipParticles = "findme.plist";
constexpr Vec2 kFlipParticlesOffset{0, 80};

constexpr int kParadeOrder = 1;

/// The slot of animal n in the album's layout ends in n - 1.
std::string slotName(int animalNo) { return "icona_" + std::to_string(animalNo - 1); }

// The new sprite becomes a sibling of the slot, so the slot's position can be used directly and
// the slot's own z-order is the base. With 1 for icons and 2 for covers, a cover hides its icon.
KXSprite* addAboveSlot(KXSprite& slot, const std::string& file, Vec2 offset, int above) {
    KXSprite* sprite = KXSprite::createOrEmpty(file);
    sprite->setAnchorPoint(kAnchorMiddleBottom);
    sprite->setPosition(slot.getPosition() + offset);
    slot.getParent()->addChild(sprite, slot.getLocalZOrder() + above);
    return sprite;
}

}  // namespace

AnimalAtlasDialog* AnimalAtlasDialog::create(const std::string& file, const std::vector<AnimalLayer*>& found) {
    return engine::create<AnimalAtlasDialog>(file, found);
}

bool AnimalAtlasDialog::init(const std::string& file, const std::vector<AnimalLayer*>& found) {
    // Keeps references to the finds while the dialog is being built.
    const RefVector<AnimalLayer> held(found.begin(), found.end());
    // A layout that fails to load ends here, before the parade is queued or the map's entry point
    // is changed.
    if (!TipDialog::init(file)) return false;
    initFindedAnimal();

    FindAnimalCommand* parade = FindAnimalCommand::create();
    parade->animalNumbers.clear();
    for (AnimalLayer* animal : held) {
        replceCardSprite(animal->getAnimalNo());
        // The number is sent even when it has no slot in the album, as replceCardSprite just skips
        // those outside 1 to 30.
        parade->animalNumbers.push_back(animal->getAnimalNo());
    }
    GameManager::getInstance()->pushGameCommandIntoGame(parade, true, kParadeOrder);

    // The hub reopens beside where the parade arrives, with the hunt's entrance in the open.
    const HubPlace& place = gameOf(GameNumber::AnimalHunt)->hubPlace;
    GameConsole* map = GameConsole::getInstance();
    map->activeEntityName = place.piece;
    map->activeEntityPosition = VisibleRect::center() + Vec2(place.offset, 0);
    return true;
}

KXSprite* AnimalAtlasDialog::slotOf(int animalNo) const { return getLayerJson()->getSubSprite(slotName(animalNo)); }

void AnimalAtlasDialog::addIcon(KXSprite& slot, int animalNo) {
    // The number is padded to three digits: animal 7 uses 007.png.
    addAboveSlot(slot, format("game/03_minigame/p012/tujianicon/%03d.png", animalNo), kIconOffset, kIconAboveSlot);
}

void AnimalAtlasDialog::initFindedAnimal() {
    RequiredNodes slots(getLayerJson());
    for (int animalNo = 1; animalNo <= kAlbumAnimals; ++animalNo) {
        KXSprite* slot = slots.get(slotName(animalNo));
        if (slot && GameManager::getInstance()->isAnimalHavedFinded(animalNo)) addIcon(*slot, animalNo);
    }
}

void AnimalAtlasDialog::replceCardSprite(int animalNo) {
    // The range is checked before the lookup because the layout has no slot for other numbers: 0
    // would give "icona_-1" and 31 "icona_30".
    KXSprite* slot = animalNo >= 1 && animalNo <= kAlbumAnimals ? slotOf(animalNo) : nullptr;
    if (!slot) return;
    addIcon(*slot, animalNo);
    coverSprites_.push_back(addAboveSlot(*slot, kCover, {}, kCoverAboveSlot));
}

void AnimalAtlasDialog::onEnterTransitionDidFinish() {
    TipDialog::onEnterTransitionDidFinish();
    // Both times count from the end of the transition. The flip starts at 0.5 seconds and takes 2,
    // so the icons lie open from 2.5 until the dialog closes at 5.
    scheduleOnce(&AnimalAtlasDialog::onOpenCardSprite, kOpenAfter);
    scheduleOnce(&AnimalAtlasDialog::onCloseAnimalDialog, kShowSeconds);
}

void AnimalAtlasDialog::onOpenCardSprite(float) {
    for (KXSprite* cover : coverSprites_) {
        // The cover turns about its x axis and fades over the same two seconds, so it is invisible
        // when the turn ends. It isn't removed.
        cover->runAction(
            parallel(easeBackOut(rotateBy(kFlipSeconds, Vec3(kFlipDegrees, 0, 0))), fadeOut(kFlipSeconds)));
        PUtils::playParticle(kFlipParticles, cover->getParent(), cover->getPosition() + kFlipParticlesOffset);
    }
}

void AnimalAtlasDialog::onCloseAnimalDialog(float) { closeTimedDialog(*this); }

}  // namespace tavvy
