/*
 * Puts the sought animal's walking skeleton into the dialog's layout and starts the closing timer
 * once the transition has finished. closeTimedDialog is the shared way for a dialog to close
 * without a tap; the album uses it too.
 */
#include "games/p012/AnimalDialog.h"

#include "app/Common.h"
#include "config/AnimalTemplate.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p012/AnimalLayer.h"

namespace tavvy {
namespace {

constexpr const char* kAnimalNode = "animal";

}  // namespace

void closeTimedDialog(TipDialog& dialog) {
    // The callback or the closing may drop the last other reference to the dialog, so this one
    // keeps it alive until both calls are done.
    const RefPtr<TipDialog> held = &dialog;
    Common::sound.play(kCloseSound);
    dialog.doEventClickClose();
    dialog.closeMySelf();
}

AnimalDialog* AnimalDialog::create(const std::string& file, int animalNo) {
    return engine::create<AnimalDialog>(file, animalNo);
}

bool AnimalDialog::init(const std::string& file, int animalNo) {
    if (!TipDialog::init(file)) return false;
    const AnimalTemplate* row = AnimalTemplate::find(animalNo);
    KXSkeletonAnimation* skeleton =
        row ? KXSkeletonAnimation::createWithFile("game/skeleton/p012/animal/" + row->AnimalKind) : nullptr;
    if (!skeleton) {
        logError("The animal %d has no skeleton to show", animalNo);
        // A missing row or skeleton isn't a failure: the dialog still opens with the layout's own
        // node and closes on time.
        return true;
    }
    skeleton->setSkin(row->SkinName);
    skeleton->setUserTag(static_cast<float>(animalNo));
    // The skeleton takes over the node's name, by which getAnimalSkeleton finds it later.
    getLayerJson()->replaceSubNode(kAnimalNode, skeleton, true);
    skeleton->playAnimation(AnimalLayer::kWalk, true, AnimalLayer::kGaitTrack);
    return true;
}

KXSkeletonAnimation* AnimalDialog::getAnimalSkeleton() const { return getLayerJson()->getSubSkeleton(kAnimalNode); }

void AnimalDialog::onEnterTransitionDidFinish() {
    TipDialog::onEnterTransitionDidFinish();
    scheduleOnce(&AnimalDialog::onCloseAnimalDialog, kShowSeconds);
}

void AnimalDialog::onCloseAnimalDialog(float) { closeTimedDialog(*this); }

}  // namespace tavvy
