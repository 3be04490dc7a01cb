/*
 * Dresses the princess by changing the pictures in her skeleton's slots, and keeps the saved keys
 * in step. Each change checks its key, shows the pictures and ends in finishChange, which stores
 * the key and plays a reaction if `save` is on. Restoring a look runs the same methods with `save`
 * off, so it neither writes nor reacts. Dress and tail exclude each other: putting one on clears
 * the other's pictures and, when saving, its key. A change of hair resets the skeleton, so it puts
 * everything else on again from the settings.
 */
#include "app/GameManager.h"
#include "config/OutfitTemplates.h"
#include "config/ScrollItemTemplate.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "framework/platform/KXUtils.h"
#include "world/characters/PrincessModel.h"
#include "world/characters/TailParts.h"

namespace tavvy {
namespace {

using enum MakeItemType;

// Slots are emptied by showing this picture in them, not by removing anything from the skeleton.
constexpr const char* kNothing = KXSprite::kPlaceholderFile;
constexpr const char* kFirstHair = "P001_hair_001";
constexpr const char* kFirstDress = "P001_dress_001";
/// The one headdress that goes on behind her head as well.
constexpr const char* kTwoSidedHeaddress = "P001_headdress_005";

constexpr const char* kHeaddressFrontSlot = "headdressq";
constexpr const char* kHeaddressBackSlot = "headdressh";
constexpr const char* kGlassesSlot = "glass";
constexpr const char* kAccessorySlot = "acc";

// While a tail is saved, a name drawn from the lists for other parts is set aside by
// playMakeUpEndAniAndParticle in favour of a mermaid one.
ModelBase::Names reactionsTo(MakeItemType part) {
    switch (part) {
        case Hair: return {"aniSmile", "aniWave", "aniHair", "aniLookup"};
        case Dress:
            return {"aniClick1", "aniClick2", "aniHair",  "aniLookdown", "aniLookup",
                    "aniNod",    "aniSalute", "aniSmile", "aniWave",     "aniWow"};
        case Tail: return PrincessModel::mermaidAnimations();
        case Headdress: return {"aniSmile", "aniNod", "aniSalute"};
        case Glasses: return {"aniClick1", "aniClick2", "aniHair", "aniLookdown", "aniSmile"};
        case Shoes: return {"aniLookdown", "aniNod", "aniSalute", "aniSmile", "aniWave", "aniWow"};
        case Bracelet: return {"aniClick1", "aniClick2", "aniHair", "aniLookdown"};
        case Accessory: return {"aniLookdown", "aniNod", "aniSalute", "aniSmile"};
    }
    return {};
}

// The row is used without a check, so callers must first have passed the key through isOutfitItem.
const std::string& pictureOf(const std::string& key) { return ScrollItemTemplate::find(key)->ItemFilePath; }

}  // namespace

bool PrincessModel::isPrincessDressedFishTail() { return !savedOutfitKey(Tail).empty(); }

void PrincessModel::restoreSavedStatus() { onHairChanged(savedOutfitKey(Hair), false); }

void PrincessModel::restoreSavedMakeItem() {
    onAccessoryChanged(savedOutfitKey(Accessory), false);
    onGlassChaned(savedOutfitKey(Glasses), false);
    onBraceleChanged(savedOutfitKey(Bracelet), false);
    onHeaddressChanged(savedOutfitKey(Headdress), false);
    // Shoes have no line of their own here: the dress branch puts the saved ones on, and the tail
    // branch empties their slots. With neither dress nor tail saved, the empty key leads to the
    // first dress.
    if (isPrincessDressedFishTail()) {
        onFishTailChanged(savedOutfitKey(Tail), false);
    } else {
        onDressChanged(savedOutfitKey(Dress), false);
    }
    paintTailPattern(getSkeleton(), kBlankTailPattern);
    if (getSkeleton()) getSkeleton()->update(0);
}

void PrincessModel::onHairChanged(const std::string& key, bool save) {
    // The first hair must itself be in the catalogue, because the call repeats until the key is
    // valid.
    if (!isOutfitItem(Hair, key)) return onHairChanged(kFirstHair, save);
    if (KXSkeletonAnimation* skeleton = getSkeleton()) {
        // The reset comes before the saved parts go back on, so that it cannot undo them. The hair
        // is a whole skin, not a slot picture: index 7 selects "skin007".
        skeleton->clearSkin();
        skeleton->setToSetupPose();
        restoreSavedMakeItem();
        skeleton->setSkin(format("skin%03d", GameManager::getDressUpIndexFromKey(key)));
    }
    finishChange(Hair, key, save);
}

void PrincessModel::onDressChanged(const std::string& key, bool save) {
    const ClothTemplate* dress = ClothTemplate::find(key);
    if (!dress) dress = ClothTemplate::find(kFirstDress);
    cleanupFishTail();
    showInSlots(dress->Slots, dress->ImageFolder);
    onShoesChanged(savedOutfitKey(Shoes), false);
    // Lives until the method returns, so it spans both the clearing of the tail and the saving of
    // the dress.
    const Settings::Transaction together;
    // The tail's key must be gone before finishChange, whose reaction reads it; otherwise she
    // would answer a new dress with a mermaid animation.
    if (save) saveOutfitKey(Tail, "");
    finishChange(Dress, dress->OutfitKey, save);
}

void PrincessModel::onFishTailChanged(const std::string& key, bool save) {
    if (!isOutfitItem(Tail, key)) return;
    const std::string& picture = pictureOf(key);
    // The first dress serves only as the list of slots to empty, whichever dress she had on.
    cleanupDress(kFirstDress);
    // The second picture is found by name: "a/tail.png" leads to "a/tail_fish.png".
    showTail(picture, picture.substr(0, picture.rfind('.')) + "_fish.png");
    // The saved shoes are kept, which is how the next dress can bring them back.
    cleanupShoes(savedOutfitKey(Shoes), false);
    const Settings::Transaction together;
    if (save) saveOutfitKey(Dress, "");
    finishChange(Tail, key, save);
}

void PrincessModel::onHeaddressChanged(const std::string& key, bool save) {
    if (!isOutfitItem(Headdress, key)) return;
    // The back picture's path is the front one's with the slot name swapped. Other headdresses
    // empty the back slot, or the back half of the two-sided one would stay on.
    showInSlot(kHeaddressBackSlot, key == kTwoSidedHeaddress
                                       ? KXUtils::replace(pictureOf(key), kHeaddressFrontSlot, kHeaddressBackSlot)
                                       : kNothing);
    putOnPicture(Headdress, kHeaddressFrontSlot, key, save);
}

void PrincessModel::onGlassChaned(const std::string& key, bool save) { putOnPicture(Glasses, kGlassesSlot, key, save); }

void PrincessModel::onAccessoryChanged(const std::string& key, bool save) {
    putOnPicture(Accessory, kAccessorySlot, key, save);
}

void PrincessModel::onShoesChanged(const std::string& key, bool save) {
    const ShoesTemplate* shoes = ShoesTemplate::find(key);
    // An empty or unknown key leaves the shoes she has on as they are.
    if (!shoes) return;
    showInSlots(shoes->Slots, shoes->ImageFolder);
    finishChange(Shoes, key, save);
}

void PrincessModel::onBraceleChanged(const std::string& key, bool save) {
    const BraceleTemplate* bracelet = BraceleTemplate::find(key);
    if (!bracelet) return;
    // The folder is empty because a bracelet's SlotImage is used as the whole path.
    showInSlots(bracelet->Slots, "");
    finishChange(Bracelet, key, save);
}

void PrincessModel::cleanupAccessory() { takeOff(Accessory, {kAccessorySlot}); }

void PrincessModel::cleanupGlass() { takeOff(Glasses, {kGlassesSlot}); }

void PrincessModel::cleanupHeaddress() { takeOff(Headdress, {kHeaddressFrontSlot, kHeaddressBackSlot}); }

// The key decides which slots are emptied, so it should be that of the bracelet she wears. With an
// unknown key the saved one is not cleared either.
void PrincessModel::cleanupBracele(const std::string& key) {
    const BraceleTemplate* bracelet = BraceleTemplate::find(key);
    if (!bracelet) return;
    emptySlots(bracelet->Slots);
    saveOutfitKey(Bracelet, "");
}

void PrincessModel::cleanupShoes(const std::string& key, bool clearSaved) {
    const ShoesTemplate* shoes = ShoesTemplate::find(key);
    if (!shoes) return;
    emptySlots(shoes->Slots);
    if (clearSaved) saveOutfitKey(Shoes, "");
}

// Touches the pictures only; clearing the saved key is left to the caller.
void PrincessModel::cleanupDress(const std::string& key) {
    if (const ClothTemplate* dress = ClothTemplate::find(key)) emptySlots(dress->Slots);
}

// The tail's places get these two pictures instead of being emptied. The saved key stays, so a
// restore can call this without changing the settings.
void PrincessModel::cleanupFishTail() {
    showTail("game/03_minigame/p001/clothes/fishtail/fishtail000.png",
             "game/03_minigame/p001/clothes/fishtail/cloth.png");
}

void PrincessModel::showTail(const std::string& tailFile, const std::string& topFile) {
    paintTailBody(getSkeleton(), tailFile);
    paintPlainTailFins(getSkeleton());
    showInSlot("fish", topFile);
}

void PrincessModel::showInSlot(const std::string& slot, const std::string& file) {
    // Without a skeleton the picture is skipped, yet the callers go on, so a choice is still
    // saved.
    if (getSkeleton()) getSkeleton()->setSlotTexture(slot, file);
}

void PrincessModel::showInSlots(std::span<const OutfitSlot> slots, const std::string& folder) {
    // Nothing is put between the two, so a folder has to end in its own slash.
    for (const OutfitSlot& slot : slots) showInSlot(slot.SlotName, folder + slot.SlotImage);
}

void PrincessModel::emptySlots(std::span<const OutfitSlot> slots) {
    for (const OutfitSlot& slot : slots) showInSlot(slot.SlotName, kNothing);
}

void PrincessModel::takeOff(MakeItemType part, std::initializer_list<const char*> slots) {
    for (const char* slot : slots) showInSlot(slot, kNothing);
    saveOutfitKey(part, "");
}

void PrincessModel::putOnPicture(MakeItemType part, const std::string& slot, const std::string& key, bool save) {
    if (!isOutfitItem(part, key)) return;
    showInSlot(slot, pictureOf(key));
    finishChange(part, key, save);
}

// The key is stored before the reaction because the reaction looks at the saved tail. `save`
// doubles as the switch for playing it.
void PrincessModel::finishChange(MakeItemType part, const std::string& key, bool save) {
    if (save) saveOutfitKey(part, key);
    playMakeUpEndAniAndParticle(part, save, getRandomAnimalName(reactionsTo(part)));
}

}  // namespace tavvy
