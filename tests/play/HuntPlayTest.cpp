#include <set>

#include "app/GameManager.h"
#include "games/p012/AnimalAtlasDialog.h"
#include "games/p012/AnimalLayer.h"
#include "games/p012/AnimalStates.h"
#include "games/p012/P012Control.h"
#include "games/p012/P012_Find.h"
#include "games/p012/TimeLayer.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/ScratchFolder.h"
#include "support/games/HuntSteps.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/picker/SpecialCells.h"
#include "ui/stars/ProgressBar.h"
#include "ui/stars/ShowStar.h"
#include "ui/stars/Star.h"
#include "world/room/P001.h"

namespace tavvy::test {
namespace {

using testing::IsEmpty;

/// The clock's minute, the bonuses of a few finds, and the way to the hub.
constexpr float kLongestHunt = 60 + 3 * P012Control::kBonusSeconds + 30;
/// The album, the star show and the parade.
constexpr float kEnding = 30;
/// Rounds of taps on every animal, each followed by a pause, for longer than a find takes to bring the next animal to
/// find: the found one's show of 3.8 s, the 1.5 s dialog of the next one and its flight to the banner.
constexpr int kTapRounds = 50;
constexpr float kTapRoundPause = 0.2f;

/// A child on a save of her own, which outlives her game for a restart.
class Hunter : public GameDriver, public HuntSteps {
public:
    explicit Hunter(const std::string& save, int width = static_cast<int>(kDesignSize.width))
        : GameDriver({.size = {width, kDesignSize.height}, .dataDir = save}),
          HuntSteps(static_cast<GameDriver&>(*this)) {}

    void startHunt() {
        if (!isLaunched()) launchWithoutGift();
        ASSERT_TRUE(enterFromHub(*this, "pets"));
        awaitPlay();
        awaitTarget();
    }

    void awaitHub(float seconds) {
        awaitScene(GameNumber::Hub, seconds);
        awaitPlay();
    }

    static std::set<int> foundThisHunt() {
        std::set<int> finds;
        for (const AnimalLayer* animal : hunt().getFindedAnimalLayers()) finds.insert(animal->getAnimalNo());
        return finds;
    }

    void tapEveryAnimal() {
        const RefVector<AnimalLayer> crowd = hunt().getAnimalLayers();
        for (AnimalLayer* animal : crowd) {
            if (isOnScreen(*animal)) tapAnimal(*animal);
        }
    }

    /// The hunt's animals that the dress-up room lets the child choose as pets.
    std::set<int> petsInTheRoom() {
        EXPECT_TRUE(enterFromHub(*this, "cloth"));
        awaitPlay();
        ScrollDoubleLayer& picker = *findFirst<ScrollDoubleLayer>();
        await("the picker", [&] { return picker.getScrollIsShowed(); });
        wait(1.5f);
        tap(scrollTo(*picker.getMenuItem(P001::kPetsMenu)));
        wait(1);
        std::set<int> pets;
        for (const ScrollPetItem* cell : findAll<ScrollPetItem>()) {
            if (cell->getPetUsedAble() && cell->getPetNo() <= P012_Find::kCrowd) pets.insert(cell->getPetNo());
        }
        return pets;
    }
};

std::set<int> savedFinds() {
    std::set<int> finds;
    for (int animal = 1; animal <= P012_Find::kCrowd; ++animal) {
        if (GameManager::getInstance()->isAnimalHavedFinded(animal)) finds.insert(animal);
    }
    return finds;
}

class HuntRoadTest : public testing::TestWithParam<int> {};

TEST_P(HuntRoadTest, SixFindsEndInTheAlbumThreeStarsAndTheParadeAndStayFound) {
    const ScratchFolder save;
    std::set<int> finds;
    {
        Hunter child(save.path(), GetParam());
        child.startHunt();
        const int starsBefore = Star::getTotalStar();
        for (int find = 1; find < P012Control::kFindAnimals; ++find) {
            child.findOne();
            EXPECT_EQ(child.hunt().getProgressStarNum(), find < 4 ? 1 : 2);
        }
        child.findOne();
        child.await("the album", [] { return findFirst<AnimalAtlasDialog>(); });
        EXPECT_EQ(child.hunt().getProgressStarNum(), 3);
        finds = child.foundThisHunt();
        EXPECT_EQ(finds.size(), P012Control::kFindAnimals);
        EXPECT_EQ(findFirst<AnimalAtlasDialog>()->getCoverSprites().size(), finds.size());
        child.await(
            "the star show", [] { return findFirst<ShowStar>(); }, kEnding);
        child.awaitHub(kEnding);
        child.await("the parade", [] { return findAll<AnimalLayer>().size() == P012Control::kFindAnimals; });
        child.wait(kEnding);
        EXPECT_EQ(Star::getTotalStar(), starsBefore + 3);
        EXPECT_EQ(savedFinds(), finds);
        EXPECT_EQ(child.petsInTheRoom(), finds);
        EXPECT_THAT(child.missingAssets(), IsEmpty());
    }
    Hunter again(save.path());
    again.launchWithoutGift();
    EXPECT_EQ(again.petsInTheRoom(), finds);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, HuntRoadTest, testing::Values(1363, 1024, 1792));

TEST(HuntPlayTest, TimeUpWithFindsShowsThemAndWithNoneGoesStraightHome) {
    const ScratchFolder save;
    Hunter child(save.path());
    child.startHunt();
    child.findOne();
    child.findOne();
    const std::set<int> finds = child.foundThisHunt();
    child.await(
        "the album", [] { return findFirst<AnimalAtlasDialog>(); }, kLongestHunt);
    EXPECT_TRUE(child.clock().isTimeUp());
    child.await(
        "the star show", [] { return findFirst<ShowStar>(); }, kEnding);
    child.awaitHub(kEnding);
    EXPECT_EQ(savedFinds(), finds);

    child.startHunt();
    bool albumShown = false;
    child.await(
        "the hub",
        [&] {
            albumShown = albumShown || findFirst<AnimalAtlasDialog>();
            return GameDriver::sceneNumber() == GameNumber::Hub;
        },
        kLongestHunt);
    EXPECT_FALSE(albumShown);
    EXPECT_EQ(savedFinds(), finds);
    EXPECT_THAT(child.missingAssets(), IsEmpty());
}

// The walks take animals under the star column, where a narrow window leaves many of them; the column lets a tap
// through to them.
TEST(HuntPlayTest, AnAnimalUnderTheStarColumnTakesATap) {
    const ScratchFolder save;
    Hunter child(save.path(), 1024);
    child.startHunt();
    const Rect column = worldBox(*child.hunt().getProgressBar());
    AnimalLayer* animal = nullptr;
    child.await(
        "an animal under the star column", [&] { return (animal = HuntSteps::inView(false, column)) != nullptr; }, 40);
    const RefPtr<AnimalLayer> held = animal;
    child.tapAnimal(*animal);
    child.step();
    EXPECT_EQ(animal->getAnimalState()->getStateType(), AnimalState::FindError);
}

TEST(HuntPlayTest, WrongTapsAndTapsOutOfTurnChangeNothing) {
    const ScratchFolder save;
    Hunter child(save.path());
    child.startHunt();
    AnimalLayer& wrong = child.tapInView(false);
    child.step();
    EXPECT_EQ(wrong.getAnimalState()->getStateType(), AnimalState::FindError);
    EXPECT_FALSE(child.clock().isPauseTime());
    child.wait(1.1f);
    EXPECT_EQ(wrong.getAnimalState()->getStateType(), AnimalState::Normal);

    // While the found animal celebrates and the next one lands, taps on any animal count for nothing.
    const int target = HuntSteps::sought();
    child.tapInView(true);
    child.step();
    for (int round = 0; HuntSteps::sought() == AnimalLayer::kNoAnimal; ++round) {
        ASSERT_LT(round, kTapRounds) << "no animal was sought again in " << kTapRounds
                                     << " rounds of taps after a find";
        child.tapEveryAnimal();
        child.wait(kTapRoundPause);
    }
    child.awaitTarget();
    EXPECT_EQ(child.control().getFindCount(), 1);
    EXPECT_NE(HuntSteps::sought(), target);

    // The first event comes within half a minute of play; while it lasts, the animal sought can't be found.
    child.await(
        "an event", [&] { return child.clock().isPauseTime(); }, 40);
    child.wait(1);
    child.tapEveryAnimal();
    EXPECT_EQ(child.control().getFindCount(), 1);
    EXPECT_THAT(child.missingAssets(), IsEmpty());
}

TEST(HuntPlayTest, GoingHomeMidHuntKeepsTheFindsMadeAlsoAfterARestart) {
    const ScratchFolder save;
    std::set<int> finds;
    {
        Hunter child(save.path());
        child.startHunt();
        child.findOne();
        finds = child.foundThisHunt();
        // The second find is still on show when the child leaves.
        finds.insert(HuntSteps::sought());
        child.tapInView(true);
        child.wait(1);
        ASSERT_TRUE(child.control().isFindPending());
        child.goHome();
        child.wait(3);
        EXPECT_THAT(findAll<AnimalLayer>(), IsEmpty());
        EXPECT_EQ(savedFinds(), finds);
    }
    Hunter again(save.path());
    again.launchWithoutGift();
    EXPECT_EQ(savedFinds(), finds);
}

}  // namespace
}  // namespace tavvy::test
