/*
 * Makes a character a mermaid through its idle animation and the texture of its fish slot, and
 * builds the undressed princess on top of that.
 */
#include "games/p002/Mermaid.h"

#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "world/characters/PrincessModel.h"

namespace tavvy {

// Cell 0 is a decoration like the others; only -1 means free.
bool holdsDecoration(const KXSprite& anchor) { return anchor.getUserTag() != kFreeAnchor; }

void turnIntoMermaid(ModelBase& model) {
    model.setPlayNameWithChannel1(PrincessModel::kMermaidIdleAnimation);
    // A model without a skeleton gets the idle animation name but no tail texture.
    if (KXSkeletonAnimation* skeleton = model.getSkeleton()) {
        skeleton->setSlotTexture("fish", "game/03_minigame/p001/clothes/fishtail/000_fish.png");
    }
}

PrincessModel* createMermaidPrincess() {
    PrincessModel* princess = PrincessModel::create();
    turnIntoMermaid(*princess);
    princess->setStandbyAnimation(PrincessModel::mermaidAnimations());
    princess->cleanupDress("P001_dress_001");
    princess->cleanupShoes("P001_shoes_001", false);
    princess->seekAnimation();
    return princess;
}

}  // namespace tavvy
