/*
 * One scratch save folder serves two Child players in turn: the first plays every game, keeps
 * photos and reads its Belongings, and is destroyed before the second opens the same folder. Both
 * readings must be equal, so anything that was held only in memory shows up as a difference. Most
 * of a reading comes from what is on screen, which is why belongings() has to walk from room to
 * hub in a set order.
 */
#include <gmock/gmock.h>

#include <set>

#include "app/GameManager.h"
#include "engine/text/Label.h"
#include "framework/node/KXSprite.h"
#include "support/Player.h"
#include "support/games/PlayThroughs.h"
#include "ui/picker/SpecialCells.h"
#include "ui/stars/Star.h"
#include "world/room/P001.h"

namespace tavvy::test {
namespace {

using enum MakeItemType;
constexpr MakeItemType kParts[] = {Hair, Dress, Tail, Headdress, Glasses, Shoes, Bracelet, Accessory};
constexpr int kPhotos = 2;

/// What the child has to show for her day, as the game shows it, bar the outfit that Tavvy wears from the save.
struct Belongings {
    std::string stars;
    std::vector<std::string> outfit;
    std::set<int> pets;
    std::multiset<std::string> photos;

    // Compares every field, so a new one joins the restart check by itself, but PrintTo needs it
    // added by hand.
    bool operator==(const Belongings&) const = default;

    friend void PrintTo(const Belongings& held, std::ostream* out) {
        *out << "stars " << held.stars << ", outfit " << testing::PrintToString(held.outfit) << ", pets "
             << testing::PrintToString(held.pets) << ", photos " << testing::PrintToString(held.photos);
    }
};

class Child : public Player {
public:
    using Player::Player;

    /// Looks in the dress-up room at the pets on offer, and on the hub at the stars and the window, once the stars on
    /// their way have landed.
    Belongings belongings() {
        Belongings held;
        enterRoom();
        openMenu(P001::kPetsMenu);
        for (const ScrollPetItem* cell : findAll<ScrollPetItem>()) {
            if (cell->getPetUsedAble()) held.pets.insert(cell->getPetNo());
        }
        goHome();
        // Searches the scene that is current after goHome(). The last label on screen wins; with
        // none the string stays empty, and std::stoi in the test would throw.
        for (Label* number : findAll<Label>(scene()->getSceneStar())) {
            if (isOnScreen(*number)) held.stars = number->getString();
        }
        // The fixed order of kParts lets two outfits be compared slot by slot.
        for (const MakeItemType part : kParts) held.outfit.push_back(savedOutfitKey(part));
        for (const KXSprite* sprite : findAll<KXSprite>()) {
            // The save folder's path at the front of the file name tells a kept photo from other
            // sprites.
            if (sprite->getSpriteFileName().starts_with(GameManager::getAtlasSavePath())) {
                held.photos.insert(sprite->getSpriteFileName());
            }
        }
        return held;
    }
};

TEST(WholeDayTest, EveryGameOneAfterAnotherFromAFreshSaveAndARestartKeepsAllThatTheChildMadeAndEarned) {
    const ScratchFolder save;
    Belongings earned;
    {
        Child child(save);
        child.launch();
        // Read before the first game, so that what a new save already holds isn't counted as
        // earned: 3 stars in the morning and 5 from the games must show as 8.
        const Belongings morning = child.belongings();
        int starsOfTheDay = 0;
        for (const PlayThrough& game : playThroughs()) {
            playGame(child, game.entrance);
            starsOfTheDay += game.stars;
        }
        child.enterRoom();
        for (int photo = 0; photo < kPhotos; ++photo) child.keepPhoto();
        child.goHome();
        earned = child.belongings();

        EXPECT_EQ(std::stoi(earned.stars), std::stoi(morning.stars) + starsOfTheDay);
        EXPECT_NE(earned.outfit, morning.outfit);
        EXPECT_GT(earned.pets.size(), morning.pets.size()) << "the hunt's finds";
        EXPECT_EQ(earned.photos.size(), kPhotos);
        EXPECT_THAT(child.missingAssets(), testing::IsEmpty());
    }
    Child again(save);
    again.launch();
    EXPECT_EQ(again.belongings(), earned);
}

}  // namespace
}  // namespace tavvy::test
