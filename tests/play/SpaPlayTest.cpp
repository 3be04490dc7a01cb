#include "app/GameManager.h"
#include "app/commands/CarryingCommands.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "games/p008/P008_Face.h"
#include "games/p008/P008_Select.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/NodeQueries.h"
#include "support/games/SpaSteps.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"
#include "world/characters/ModelBase.h"

namespace tavvy::test {
namespace {

class SpaPlayTest : public GameTest, public SpaSteps {
protected:
    explicit SpaPlayTest(const HarnessOptions& options = {}) : GameTest(options), SpaSteps(driver()) {}

    void SetUp() override { launchWithoutGift(); }

    void enterSpa() {
        ASSERT_TRUE(enterFromHub(*this, "spa"));
        awaitPlay();
    }

    static P008_Select& terrace() { return dynamic_cast<P008_Select&>(*scene()); }

    /// The files of the mats and the decorations, which must come back unchanged after a treatment.
    static std::vector<std::string> terracePictures() {
        std::vector<std::string> files;
        for (const char* name : {"layer", "deco_layer"}) {
            for (const KXSprite* sprite : findAll<KXSprite>(scene()->getSceneJson()->getSubNode(name))) {
                if (sprite->isVisible() && sprite->getOpacity() > 0) files.push_back(sprite->getSpriteFileName());
            }
        }
        return files;
    }

    void openAndClosePhoto() {
        tap("photoButton");
        await("the photo", [] { return findFirst<SavePhotoDialog>() != nullptr; });
        wait(2);
        tap("cancle");
        await("the photo to close", [] { return !findFirst<SavePhotoDialog>(); });
    }
};

class SpaRoadTest : public SpaPlayTest, public testing::WithParamInterface<int> {
protected:
    SpaRoadTest() : SpaPlayTest({.size = {GetParam(), 768}}) {}
};

TEST_P(SpaRoadTest, BuildsTheTerraceAndPlaysEveryTreatmentForThreeStars) {
    const int starsBefore = Star::getTotalStar();
    enterSpa();
    buildTerrace();
    EXPECT_EQ(scene()->getProgressStarNum(), 1);
    const std::vector<std::string> built = terracePictures();

    for (const int treatment : {kStones, kFace, kCream}) {
        startTreatment(treatment);
        playTreatment(treatment);
        awaitTerrace();
        EXPECT_EQ(terracePictures(), built);
        EXPECT_GE(scene()->getProgressStarNum(), 2);
    }
    EXPECT_EQ(scene()->getProgressStarNum(), 3);
    tapNext();
    await("the star show", [] { return findFirst<ShowStar>() != nullptr; });
    awaitScene(GameNumber::Hub);
    wait(10);
    EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
    EXPECT_THAT(missingAssets(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Widths, SpaRoadTest, testing::Values(1024, 1363, 1792));

}  // namespace
}  // namespace tavvy::test
