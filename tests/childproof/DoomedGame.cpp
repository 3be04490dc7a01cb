// doomed-game DATA_FOLDER SEED SCENE: launches the game and prints "found STATE". It then goes to the scene, prints
// "in SCENE", and there saves one thing after another, each between the lines "saving STATE" and "saved STATE", while
// the scene plays on, until SIGKILL strikes. Seed 0 ends after the first line.

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "app/GameManager.h"
#include "app/LockHelper.h"
#include "app/PBase.h"
#include "config/ScrollItemTemplate.h"
#include "engine/io/Settings.h"
#include "framework/node/KXSprite.h"
#include "support/GameDriver.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/stars/Star.h"
#include "world/characters/PrincessModel.h"

namespace tavvy::test {
namespace {

constexpr char kDress[] = "P001_dress_002";
constexpr char kTail[] = "P001_dresstail_002";
constexpr char kPricedItem[] = "P001_glass_004";
constexpr int kStarsOfAGame = 3;
constexpr int kHuntedAnimals = 30;
/// A few rounds of the five kinds of saving.
constexpr unsigned kMostFileChanges = 80;
/// The scene's own doings between two savings.
constexpr float kLongestPause = 0.2f;

// A new State reads the running game, so it can be made only after the launch. KillTest compares
// the printed states as text, so each value must read the same whether it comes from a launch or
// was worked out by Saver.
struct State {
    // Dress and tail replace each other, so the joined text must equal the one key that Saver
    // expects.
    std::string worn = savedOutfitKey(MakeItemType::Dress) + savedOutfitKey(MakeItemType::Tail);
    int stars = Star::getTotalStar();
    bool bought = LockHelper::isItemPurchased(kPricedItem);
    int photosTaken = Settings::instance().getInt("photosSum");
    int animalsFound = countFoundAnimals();
    // Counts the photos on show by their files' folder, apart from the number ever taken.
    int photosInTheWindow = static_cast<int>(std::ranges::count_if(findAll<KXSprite>(), [](const KXSprite* sprite) {
        return sprite->getSpriteFileName().starts_with(GameManager::getAtlasSavePath());
    }));

    static int countFoundAnimals() {
        int found = 0;
        for (int animal = 1; animal <= kHuntedAnimals; ++animal)
            found += GameManager::getInstance()->isAnimalHavedFinded(animal);
        return found;
    }

    void print(const char* news) const {
        // KillTest reads at most 15 characters of the first word and 199 of the rest of the line,
        // so a longer state would be cut.
        std::printf("%s worn=%s stars=%d bought=%d photos=%d/%d animals=%d\n", news, worn.c_str(), stars, bought,
                    photosInTheWindow, photosTaken, animalsFound);
        // Output to a pipe is held in a buffer, and SIGKILL leaves no chance to empty it. Without
        // the flush the last lines would be lost.
        std::fflush(stdout);
    }
};

/// Counting changes to the folder, not time, puts the kill among the writes rather than into a photo's long encoding.
void killAfter(unsigned changes, const std::string& folder) {
    // The watch is set before the thread starts, so changes made right after the call are counted
    // too.
    const int watcher = inotify_init();
    inotify_add_watch(watcher, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVE | IN_DELETE);
    std::thread([watcher, changes] {
        alignas(inotify_event) char news[4096];
        for (unsigned seen = 0; seen < changes;) {
            const ssize_t size = read(watcher, news, sizeof news);
            // One read can bring several events, each a header followed by a name of len bytes.
            // The step covers both, and seen counts events rather than reads, so it may pass the
            // limit within a batch.
            for (ssize_t at = 0; at < size; ++seen) {
                at += sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(news + at)->len;
            }
        }
        // SIGKILL can't be caught, so no destructor runs and nothing is tidied up.
        kill(getpid(), SIGKILL);
    }).detach();
}

// Keeps the state that the game is expected to show. Each method first moves it ahead and then
// saves, so that a launch after a kill may show the state before the step or after it, but no
// mixture.
class Saver {
public:
    /// Dresses the hub's Tavvy, whom it keeps for scenes without her.
    Saver() : tavvy_(findFirst<PrincessModel>()) {}

    const State& state() const { return state_; }

    void changeOutfit() {
        // Always changes to the other outfit, so that the old and the new state differ. Anything
        // but the tail, even no outfit, leads to the tail.
        const bool toTail = state_.worn != kTail;
        state_.worn = toTail ? kTail : kDress;
        save([=, this] { toTail ? tavvy_->onFishTailChanged(kTail, true) : tavvy_->onDressChanged(kDress, true); });
    }

    void earnStars() {
        state_.stars += kStarsOfAGame;
        save([] {
            Star::setOwedStars(kStarsOfAGame);
            // The stars land one by one but count as one saving: a kill between two landings must
            // show all three or none.
            for (int star = 0; star < kStarsOfAGame; ++star) Star::landStar();
        });
    }

    void buy() {
        const int price = ScrollItemTemplate::find(kPricedItem)->StarPrice;
        // An item already bought is given back first, as a saving of its own, so that it can be
        // bought again.
        if (std::exchange(state_.bought, false)) save(forgetThePurchase);
        while (state_.stars < price) earnStars();
        // The loop above earns three stars at a time until they suffice: from 4 stars, a price of
        // 10 would take two rounds. Price and item then change in one saving, so neither may be
        // found without the other.
        state_.stars -= price;
        state_.bought = true;
        save([] { LockHelper::purchaseItemByStar(kPricedItem); });
    }

    void findAnimal() {
        // Nothing is left to find, so no lines are printed and the caller goes on to its next
        // choice.
        if (state_.animalsFound == kHuntedAnimals) return;
        const int animal = ++state_.animalsFound;
        save([animal] { GameManager::getInstance()->setAnimalHavedFind(animal); });
    }

    void keepPhoto() {
        // The number taken keeps growing, while the window shows no more photos than it has slots.
        state_.photosInTheWindow = std::min(++state_.photosTaken, GameManager::kPhotoSlotCount);
        save([] { SavePhotoDialog::create("game/json/savealbum.json", GameDriver::scene())->savePhotos(); });
    }

private:
    static void forgetThePurchase() {
        Settings::instance().remove(std::string("star_") + kPricedItem);
        // The removal has to reach the file before "saved" is printed.
        Settings::instance().flush();
    }

    // The new state is announced before the first write, so that a kill at any point in between
    // leaves KillTest with both states that it accepts.
    void save(const std::function<void()>& saving) const {
        state_.print("saving");
        saving();
        state_.print("saved");
    }

    RefPtr<PrincessModel> tavvy_;
    State state_;
};

void run(const std::string& folder, unsigned seed, GameNumber scene) {
    GameDriver game({.seed = seed, .dataDir = folder});
    game.launchWithoutGift();
    Saver saver;
    saver.state().print("found");
    // Returning here ends the program with status 0, which KillTest expects of its last life.
    if (seed == 0) return;

    game.gotoScene(scene);
    // Prints the scene that the game is really in, not the one asked for, so that KillTest notices
    // when it wasn't reached.
    std::printf("in %d\n", static_cast<int>(GameDriver::sceneNumber()));
    std::fflush(stdout);
    std::mt19937 chance(seed);
    // Between 1 and 80 changes, counted from here so that the launch and the way to the scene
    // don't use them up. The number comes from the same seeded generator as the savings and
    // pauses, so a seed repeats its choices.
    killAfter(1 + chance() % kMostFileChanges, folder);
    constexpr void (Saver::*kSavings[])() = {&Saver::changeOutfit, &Saver::earnStars, &Saver::buy, &Saver::keepPhoto,
                                             &Saver::findAnimal};
    while (true) {
        (saver.*kSavings[chance() % std::size(kSavings)])();
        game.wait(std::uniform_real_distribution(0.0f, kLongestPause)(chance));
    }
}

}  // namespace
}  // namespace tavvy::test

int main(int argc, char** argv) {
    if (argc != 4) return EXIT_FAILURE;
    tavvy::test::run(argv[1], static_cast<unsigned>(std::stoul(argv[2])),
                     static_cast<tavvy::GameNumber>(std::stoi(argv[3])));
}
