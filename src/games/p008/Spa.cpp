/*
 * Looks up the back-view model that belongs to a character, builds the lying guest from it and
 * puts her in a scene in place of a placeholder node. A mat passed as the scene argument decides
 * both the model and the cushion's picture. A mat whose character has no back view ends the
 * placement before anything in the scene is touched.
 */
#include "games/p008/Spa.h"

#include "app/Loading.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "world/characters/GuestModel.h"
#include "world/characters/ModelBase.h"

namespace tavvy::spa {
namespace {

struct BackView {
    int modelNo;
    int backModel;
};
constexpr BackView kBackViews[] = {
    {kFirstGirlModel, 12}, {kSecondGirlModel, 11}, {kThirdGirlModel, 10}, {kSisterModel, 13}};

}  // namespace

int backModelOf(int modelNo) {
    for (const BackView& view : kBackViews) {
        if (view.modelNo == modelNo) return view.backModel;
    }
    return 0;
}

GuestModel* createLyingGuest(int backModel) {
    GuestModel* guest = GuestModel::create(backModel, true);
    guest->initModelClickEvent(ModelBase::kBodyRect);
    guest->setStandbyAnimation({"aniClick", "aniShake", "aniShake002"});
    guest->startPlayStandByAnimationSchedule(kStandbySeconds);
    return guest;
}

GuestModel* layGuestOnCushion(PBase& scene, const SceneArgument& argument, KXSprite* cushion, Node* placeholder) {
    int backModel = kDefaultBackModel;
    // The pointer form of any_cast gives null for an argument of another type, so both that case
    // and an empty mat keep the default model and the cushion's own texture.
    if (const MatArgument* mat = std::any_cast<MatArgument>(&argument); mat && *mat) {
        const auto* character = dynamic_cast<const ModelBase*>((*mat)->getUserRef());
        backModel = character ? backModelOf(character->getModelNo()) : 0;
        if (!backModel) {
            logError("The mat carries no guest who can lie on the cushion");
            return nullptr;
        }
        if (cushion) cushion->loadSpriteTexture((*mat)->getSpriteFileName(), false, true);
    }
    GuestModel* guest = createLyingGuest(backModel);
    if (placeholder) {
        placeholder->setVisible(false);
        guest->setPosition(placeholder->getPosition());
        scene.getSceneJson()->addChild(guest, placeholder->getLocalZOrder());
    }
    return guest;
}

void backToTerrace() { Loading::gotoScene(GameNumber::SpaSelect, kReturnVisit); }

}  // namespace tavvy::spa
