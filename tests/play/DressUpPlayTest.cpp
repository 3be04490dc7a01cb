/*
 * Plays the dress-up room with a child's taps and drags, then checks the saved outfit keys, the
 * highlighted cells and the pictures on the skeleton against what was done. Visitor turns gestures
 * into steps that wait for the room to settle, and its static readers look the picker and the
 * princess up in the current scene at each call. The fixture adds a quick way into the room and a
 * check for missing assets. The restart test drives Visitor itself, because it needs two launches
 * on one save folder.
 */
#include <cmath>
#include <map>

#include "app/GameManager.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p012/AnimalLayer.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/ScratchFolder.h"
#include "ui/dialogs/DailyBonus.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/picker/SpecialCells.h"
#include "ui/stars/Star.h"
#include "world/characters/PrincessModel.h"
#include "world/room/P001.h"

namespace tavvy::test {
namespace {

using enum MakeItemType;

/// Points on Tavvy and on the rug, with the room at rest.
constexpr Vec2 kHead{490, 600};
constexpr Vec2 kWaist{490, 380};
constexpr Vec2 kFeet{490, 110};
constexpr Vec2 kRug{750, 130};
// A pet dropped here isn't taken, and a drag that starts here pans the room.
constexpr Vec2 kWall{950, 650};

/// A child in the dress-up room.
class Visitor : public GameDriver {
public:
    using GameDriver::GameDriver;

    // Throws instead of asserting, because a fatal assertion in a helper would end just the helper
    // and let the test run on without a room.
    void enterRoom() {
        if (!enterFromHub(*this, "cloth")) throw DriveError("the dress-up room didn't open");
        await("the picker", [] { return picker().getScrollIsShowed(); });
        wait(1.5f);
    }

    void tapMenu(int menu) {
        tap(scrollTo(*picker().getMenuItem(menu)));
        wait(1);
    }
    void tapMenu(MakeItemType part) { tapMenu(static_cast<int>(part)); }

    void choose(int index) {
        tapCell(index);
        wait(1);
    }

    void carry(int index, Vec2 to) {
        dragCell(index, to);
        wait(1);
    }

    // A missing dialog ends this helper but not the test. Waiting for the dialog to go keeps it
    // from catching the next gesture.
    void answer(const char* button) {
        ASSERT_TRUE(findFirst<TipDialog>());
        tap(button);
        await("the dialog to close", [] { return !findFirst<TipDialog>(); });
    }

    // Needs a picker in the scene, as the result is dereferenced unchecked; don't keep the
    // reference across a scene change.
    static ScrollDoubleLayer& picker() { return *findFirst<ScrollDoubleLayer>(); }
    static ScrollItem& cell(int index) { return *picker().getItemFromIndex(index); }

    static std::vector<int> highlighted() {
        std::vector<int> cells;
        for (int index = 0; index < picker().getItemChildCount(); ++index) {
            if (cell(index).getItemIsSelected()) cells.push_back(index);
        }
        return cells;
    }

    // The numbers come in the order of the search, so tests with several pets compare them
    // unordered.
    static std::vector<int> pets() {
        std::vector<int> numbers;
        for (const AnimalLayer* pet : findAll<AnimalLayer>()) numbers.push_back(pet->getAnimalNo());
        return numbers;
    }

    static KXSkeletonAnimation& tavvy() { return *findFirst<PrincessModel>()->getSkeleton(); }

    // Compares the slot's texture with the cached one for the file. An empty slot shows nothing,
    // but an unknown slot name must not be passed, as it isn't checked.
    static bool shows(const std::string& slot, const std::string& file) {
        const Attachment* picture = tavvy().getPose().findSlot(slot)->attachment;
        return picture && picture->region.page == Director::instance().getTextureCache().getTextureForKey(file);
    }
};

class DressUpPlayTest : public testing::Test, public Visitor {
protected:
    void TearDown() override { EXPECT_THAT(missingAssets(), testing::IsEmpty()); }

    void launchIntoRoom() {
        launchWithoutGift();
        enterRoom();
    }
};

using testing::ElementsAre;
using testing::IsEmpty;

// Matches the cells dragged in the restart test. Hair and dress cell 4 give number 005 and shoes
// cell 3 gives 004, but cell 2 of the headdresses, glasses, accessories and bracelets gives
// picture 002, one below its key's 003.
void expectTheChosenOutfit() {
    EXPECT_EQ(Visitor::tavvy().getPose().getSkin()->name, "skin005");
    const std::map<std::string, std::string> pictures = {
        {"yi", "yi/cloth005_yi"},
        {"headdressq", "headdress/headdressq/002"},
        {"glass", "glass/glass002_glass"},
        {"shoesl", "shoes/shoesl/004"},
        {"acc", "acc/acc002"},
        {"braceletr", "bracelet/braceletr/002"},
    };
    for (const auto& [slot, file] : pictures) {
        EXPECT_TRUE(Visitor::shows(slot, "game/03_minigame/p001/clothes/" + file + ".png")) << file;
    }
    EXPECT_FALSE(PrincessModel::isPrincessDressedFishTail());
}

TEST(DressUpRestartTest, EveryPartChangesByTapAndByDragAndSheWearsItOnTheHubAndAfterARestart) {
    // Cells count from 0 and keys from 1: hair is tapped at cell 1, saved as P001_hair_002, then
    // dragged from cell 4, saved as P001_hair_005. The two cells must differ, or the drag would
    // prove nothing.
    struct Change {
        MakeItemType part;
        std::string list;
        int tapped;
        int dragged;
        Vec2 onto;
    };
    // The order matters: the dress must follow the tail to undo it, and come before the shoes,
    // whose menu a mermaid can't open.
    const Change changes[] = {
        {Hair, "P001_hair_", 1, 4, kHead},         {Tail, "P001_dresstail_", 0, 2, kFeet},
        {Dress, "P001_dress_", 1, 4, kWaist},      {Headdress, "P001_headdress_", 1, 2, kHead},
        {Glasses, "P001_glass_", 1, 2, kHead},     {Shoes, "P001_shoes_", 2, 3, kFeet},
        {Bracelet, "P001_bracelet_", 1, 2, kHead}, {Accessory, "P001_acc_", 1, 2, kHead},
    };
    // Declared before both visitors, so it outlives them and the second launch reads what the
    // first one saved.
    const ScratchFolder save;
    {
        Visitor child({.dataDir = save.path()});
        child.launch();
        ASSERT_TRUE(dragHubTo(child, "spa"));
        EXPECT_TRUE(GameManager::getInstance()->getDailBonusGiftHaved(1));
        child.enterRoom();
        for (const Change& change : changes) {
            child.tapMenu(change.part);
            child.choose(change.tapped);
            EXPECT_EQ(savedOutfitKey(change.part), ScrollItemTemplate::keyOf(change.list, change.tapped + 1));
            child.carry(change.dragged, change.onto);
            EXPECT_EQ(savedOutfitKey(change.part), ScrollItemTemplate::keyOf(change.list, change.dragged + 1));
            EXPECT_THAT(child.highlighted(), ElementsAre(change.dragged));
        }
        child.tapMenu(P001::kPetsMenu);
        child.choose(1);
        EXPECT_THAT(child.pets(), ElementsAre(31));
        expectTheChosenOutfit();

        child.goHome();
        expectTheChosenOutfit();
        // This test has no fixture to check the assets at its end, so it asks while the first
        // visitor still exists.
        EXPECT_THAT(child.missingAssets(), IsEmpty());
    }
    Visitor child({.dataDir = save.path()});
    child.launchWithoutGift();
    expectTheChosenOutfit();
}

// Of 12 stars, the item for 5 leaves 7, which is too few for the one for 8.
TEST_F(DressUpPlayTest, StarsBuyAPricedItemOnceAndTooFewAreRefused) {
    constexpr int kCostsFive = 3;
    constexpr int kCostsEight = 6;
    Settings::instance().setInt("star", 12);
    launchIntoRoom();
    tapMenu(Hair);

    choose(kCostsFive);
    answer("no");
    EXPECT_EQ(Star::getTotalStar(), 12);
    EXPECT_EQ(savedOutfitKey(Hair), "");

    choose(kCostsFive);
    answer("yes");
    EXPECT_EQ(Star::getTotalStar(), 7);
    EXPECT_EQ(savedOutfitKey(Hair), "P001_hair_004");

    choose(kCostsEight);
    EXPECT_NO_THROW(node("words"));
    answer("no");
    EXPECT_EQ(savedOutfitKey(Hair), "P001_hair_004");

    // Another hair goes on first, so that the return to cell 3 is a real change; it must neither
    // ask nor charge again.
    choose(0);
    choose(kCostsFive);
    EXPECT_FALSE(findFirst<TipDialog>());
    EXPECT_EQ(savedOutfitKey(Hair), "P001_hair_004");
    EXPECT_EQ(Star::getTotalStar(), 7);
}

TEST_F(DressUpPlayTest, AReceivedGiftUnwrapsOnceAndOneStillToComeExplainsItself) {
    constexpr int kGiftCell = 8;
    // Unlike launchWithoutGift, this brings up the calendar, whose gift is the headdress in cell
    // 8; the glasses in the same cell are still to come.
    launch();
    await("the calendar", [] { return findFirst<DailyBonus>(); });
    enterRoom();
    tapMenu(Glasses);
    choose(kGiftCell);
    answer("no");
    EXPECT_EQ(savedOutfitKey(Glasses), "");

    tapMenu(Headdress);
    EXPECT_EQ(cell(kGiftCell).getItemIconFile(), ScrollDressUpItem::kGiftIconFile);
    awaitPicker();
    // Bringing the cell into view is enough to start the unwrapping; no tap is needed.
    scrollTo(cell(kGiftCell));
    await("the unwrapping", [] { return cell(kGiftCell).getItemIconFile() != ScrollDressUpItem::kGiftIconFile; });
    choose(kGiftCell);
    EXPECT_EQ(savedOutfitKey(Headdress), "P001_headdress_009");

    // Leaving the menu and coming back must not wrap the gift again.
    tapMenu(Glasses);
    tapMenu(Headdress);
    EXPECT_NE(cell(kGiftCell).getItemIconFile(), ScrollDressUpItem::kGiftIconFile);
    EXPECT_THAT(highlighted(), ElementsAre(kGiftCell));
}

TEST_F(DressUpPlayTest, WhatIsTakenOffStaysOffAndAMissedDropChangesNothing) {
    // A bare slot still holds an attachment, which shows the placeholder picture.
    const auto isBare = [](const char* slot) { return shows(slot, KXSprite::kPlaceholderFile); };
    launchIntoRoom();
    tapMenu(Headdress);
    choose(1);
    // A headdress let go at the feet misses, so cell 1 stays both worn and highlighted.
    carry(2, kFeet);
    EXPECT_EQ(savedOutfitKey(Headdress), "P001_headdress_002");
    EXPECT_THAT(highlighted(), ElementsAre(1));
    // Cell 0 of the headdresses takes off what she wears.
    choose(0);
    EXPECT_TRUE(isBare("headdressq"));
    EXPECT_THAT(highlighted(), IsEmpty());

    tapMenu(Shoes);
    choose(0);
    // Shoes come off by a second tap on the pair she has on, whereas the same on hair, below,
    // changes nothing.
    choose(0);
    EXPECT_TRUE(isBare("shoesl"));
    EXPECT_THAT(highlighted(), IsEmpty());

    tapMenu(Hair);
    choose(1);
    choose(1);
    EXPECT_EQ(savedOutfitKey(Hair), "P001_hair_002");
    // Read after the hair has changed, to show that a later choice doesn't bring back what was
    // taken off.
    EXPECT_EQ(savedOutfitKey(Headdress), "");
    EXPECT_EQ(savedOutfitKey(Shoes), "");
}

TEST_F(DressUpPlayTest, AMermaidFloatsAndHasNoShoesUntilSheWearsADressAgain) {
    // Polls for up to five seconds, since another animation may play before the idle one.
    const auto settlesInto = [this](const char* idle) {
        return waitUntil([idle] { return tavvy().getPlayingAnimationName(ModelBase::kBodyTrack) == idle; }, 5);
    };
    launchIntoRoom();
    tapMenu(Tail);
    choose(0);
    EXPECT_TRUE(settlesInto(PrincessModel::kMermaidIdleAnimation));
    tapMenu(Shoes);
    // The dialog takes the place of the shoes menu, and the picker stays on the tails.
    answer("no");
    EXPECT_EQ(picker().getPreSelectMenuIndex(), static_cast<int>(Tail));

    tapMenu(Dress);
    choose(1);
    EXPECT_TRUE(settlesInto(PrincessModel::kIdleAnimation));
    tapMenu(Shoes);
    EXPECT_EQ(picker().getPreSelectMenuIndex(), static_cast<int>(Shoes));
}

TEST_F(DressUpPlayTest, EightFoundPetsFillTheRoomAndLeaveItOneByOne) {
    // Animals 1 to 7 sit in cells 3 to 9, after pets 31 and 32 in cells 1 and 2.
    for (int animal = 1; animal <= 7; ++animal) GameManager::getInstance()->setAnimalHavedFind(animal);
    launchIntoRoom();
    tapMenu(P001::kPetsMenu);
    carry(1, kWall);
    EXPECT_THAT(pets(), IsEmpty());
    carry(1, kRug);
    ASSERT_THAT(pets(), ElementsAre(31));

    // This reference stays valid until cell 0 sends pet 31 away near the end, so use it before
    // then.
    const AnimalLayer& cat = *findFirst<AnimalLayer>();
    const Vec2 moved = cat.getWorldPosition() - Vec2{100, 0};
    drag(cat.getWorldPosition(), moved);
    // Let go over the wall, the cat returns to where it last stood, not to where it first came in.
    drag(moved, kWall);
    wait(1);
    EXPECT_LT(cat.getWorldPosition().distance(moved), 15);

    // Cells 2 to 8 bring the room to eight pets, so cell 9 opens a dialog instead of adding a
    // ninth.
    for (int index = 2; index <= 9; ++index) choose(index);
    answer("no");
    choose(10);
    EXPECT_NO_THROW(node("yes")) << "a pet not yet found offers the hunt";
    answer("no");
    EXPECT_THAT(pets(), testing::UnorderedElementsAre(31, 32, 1, 2, 3, 4, 5, 6));
    // A tapped pet comes in at a random whole point of the floor; the cat was carried there.
    for (const AnimalLayer* pet : findAll<AnimalLayer>()) {
        // The position is relative to the parent, so the floor's rectangle starts at the origin.
        const Vec2 at = pet->getPosition();
        EXPECT_TRUE(Rect({}, pet->getParent()->getContentSize()).containsPoint(at)) << at.x << "," << at.y;
        if (pet != &cat) {
            EXPECT_EQ(at, Vec2(std::round(at.x), std::round(at.y)));
        }
    }

    tapMenu(Hair);
    choose(1);
    EXPECT_EQ(savedOutfitKey(Hair), "P001_hair_002");
    tapMenu(P001::kPetsMenu);
    // Cell 0 sends off pet 31, the first to come, and cell 3 animal 1. That leaves six and makes
    // room for animal 7 from cell 9.
    choose(0);
    choose(3);
    choose(9);
    EXPECT_THAT(highlighted(), ElementsAre(2, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(pets(), testing::UnorderedElementsAre(32, 2, 3, 4, 5, 6, 7));
}

TEST_F(DressUpPlayTest, TheRoomPansAndFlingsButNeverPastItsWalls) {
    launchIntoRoom();
    const KXLayerJson& room = *scene()->getSceneJson();
    // Negative, as the room is wider than the screen: its x runs from 0 down towards this value.
    const float farthest = kDesignSize.width - room.getContentSize().width;

    drag({100, 600}, {1000, 300}, 1);
    EXPECT_EQ(room.getPosition(), Vec2(0, 0));
    // A quick drag of 100 ends near -300, so the fling adds about 200 after the finger lifts.
    drag(kWall, kWall - Vec2{100, 0}, 0.08f);
    wait(1.1f);
    EXPECT_NEAR(room.getPositionX(), -300, 25);
    drag(kWall, kWall - Vec2{150, 0}, 0.08f);
    wait(1.1f);
    // The second fling is stopped 80 short of the room's full width.
    EXPECT_FLOAT_EQ(room.getPositionX(), farthest + 80);
}

TEST_F(DressUpPlayTest, TheToysHopWhenTapped) {
    launchIntoRoom();
    for (const char* name : {"bg_001b", "bg_001c"}) {
        Node& toy = node(name);
        // Read before the tap, as the hop is measured from here; polling catches the toy while it
        // is up.
        const float rest = toy.getPositionY();
        tap(toy);
        EXPECT_TRUE(waitUntil([&] { return toy.getPositionY() > rest + 5; }, 1)) << name;
    }
}

}  // namespace
}  // namespace tavvy::test
