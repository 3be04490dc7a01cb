#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <typeinfo>

#include "app/GameManager.h"
#include "app/LockHelper.h"
#include "app/PBase.h"
#include "config/AnimeTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "config/GameRows.h"
#include "config/ScrollItemTemplate.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonNode.h"
#include "framework/node/KXButton.h"
#include "support/GameTest.h"
#include "support/HubWalk.h"
#include "support/games/PlayThroughs.h"
#include "ui/dialogs/DailyBonus.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/stars/Star.h"

namespace tavvy::test {
namespace {

using testing::IsEmpty;

/// Long enough for anything that a game left to run to show itself on the hub.
constexpr float kSettleSeconds = 10;
constexpr int kTapFrames = 3;
constexpr Vec2 kRestingFinger = kDesignSize.center();

std::string describe(const Ref& object, const std::string& name = {}) {
    return std::string(typeid(object).name()) + (name.empty() ? "" : " \"" + name + "\"");
}

/// The pages of a skeleton: those of its skins and those that its slots show.
std::set<Texture*> pagesOf(SkeletonNode& skeleton) {
    std::set<Texture*> pages;
    for (const Skin& skin : skeleton.getSkeletonData()->skins) {
        for (const std::vector<Attachment>& slot : skin.attachments) {
            for (const Attachment& attachment : slot) pages.insert(attachment.region.page.get());
        }
    }
    for (const Slot& slot : skeleton.getPose().getSlots()) {
        if (slot.attachment) pages.insert(slot.attachment->region.page.get());
    }
    pages.erase(nullptr);
    return pages;
}

using Textures = std::map<const Texture*, WeakPtr<Texture>>;

/// What lives and runs at one moment: the nodes in the tree, the kinds of the other owners of updates and timers, the
/// sounds playing, the textures that sprites and skeletons show, and every texture that these or the cache hold.
struct Holdings {
    std::vector<WeakPtr<Node>> nodes;
    std::multiset<std::string> looseTimers;
    std::set<int> sounds;
    Textures shown;
    Textures textures;

    static Holdings now() {
        Holdings holdings;
        std::set<const void*> inTheTree;
        for (Node* node : findNodes([](Node&) { return true; })) {
            holdings.nodes.emplace_back(node);
            inTheTree.insert(node);
            if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture()) {
                holdings.show(sprite->getTexture());
            } else if (auto* skeleton = dynamic_cast<SkeletonNode*>(node)) {
                for (Texture* page : pagesOf(*skeleton)) holdings.show(page);
            }
        }
        for (const RefPtr<Texture>& cached : Director::instance().getTextureCache().getAllTextures()) {
            holdings.textures.emplace(cached.get(), cached.get());
        }
        for (const TimerOwner& owner : Scheduler::instance().owners()) {
            if (!inTheTree.contains(owner.address)) {
                holdings.looseTimers.insert(owner.object ? describe(*owner.object) : "an object of no class");
            }
        }
        const std::vector<int> sounds = Audio::getLiveIds();
        holdings.sounds.insert(sounds.begin(), sounds.end());
        return holdings;
    }

    void show(Texture* texture) {
        shown.emplace(texture, texture);
        textures.emplace(texture, texture);
    }

    std::set<const Node*> liveNodes() const {
        std::set<const Node*> live;
        for (const WeakPtr<Node>& node : nodes) {
            if (node) live.insert(node.get());
        }
        return live;
    }
};

/// What a game holds on top of the hub that it was entered from.
struct GameHoldings {
    std::vector<WeakPtr<Node>> nodes;
    std::set<int> sounds;
    std::vector<WeakPtr<Texture>> textures;

    GameHoldings(const Holdings& hub, const Holdings& game) {
        const std::set<const Node*> ofTheHub = hub.liveNodes();
        for (const WeakPtr<Node>& node : game.nodes) {
            if (node && !ofTheHub.contains(node.get())) nodes.push_back(node);
        }
        std::ranges::set_difference(game.sounds, hub.sounds, std::inserter(sounds, sounds.end()));
        for (const auto& [texture, held] : game.textures) {
            if (!hub.textures.contains(texture)) textures.push_back(held);
        }
    }

    /// The game's sounds among these.
    std::vector<int> soundsAmong(const std::set<int>& playing) const {
        std::vector<int> found;
        std::ranges::set_intersection(sounds, playing, std::back_inserter(found));
        return found;
    }

    /// What is still there once the child has been back on the hub for a while: the game's nodes that live on, more
    /// timers of owners outside the tree than the hub had before, and its textures that live on without a sprite or a
    /// skeleton of the hub to show them.
    std::vector<std::string> leftOver(const Holdings& hubBefore, const Holdings& hubAfter) const {
        std::vector<std::string> found;
        for (const WeakPtr<Node>& node : nodes) {
            if (node) found.push_back("the node " + describe(*node, node->getName()));
        }
        std::vector<std::string> timers;
        std::ranges::set_difference(hubAfter.looseTimers, hubBefore.looseTimers, std::back_inserter(timers));
        for (const std::string& owner : timers) found.push_back("a timer of " + owner);
        for (const WeakPtr<Texture>& texture : textures) {
            if (texture && !hubAfter.shown.contains(texture.get())) {
                found.push_back(format("a texture of %dx%d", texture->getPixelsWide(), texture->getPixelsHigh()));
            }
        }
        return found;
    }
};

/// The ids of the games' own sounds, which start with a "P" and the game's number.
std::vector<std::string> soundsOfGames(const std::vector<std::string>& heard) {
    std::vector<std::string> found;
    std::ranges::copy_if(heard, std::back_inserter(found),
                         [](const std::string& id) { return id.size() > 1 && id[0] == 'P' && std::isdigit(id[1]); });
    return found;
}

class EveryGameTest : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    static const PlayThrough& row() { return playThrough(GetParam()); }

    /// Names the step in what goes wrong.
    template <class Play>
    static void inStep(const PlayStep& step, Play&& play) {
        try {
            play();
        } catch (const DriveError& error) {
            throw DriveError(std::string("in the step \"") + step.name + "\": " + error.what());
        }
    }

    /// The moments to go home at: the first scene's opening, then the middle of each step.
    static size_t moments() { return row().steps.size() + 1; }
    static std::string nameOf(size_t moment) { return moment == 0 ? "the opening" : row().steps[moment - 1].name; }

    void reach(size_t moment) {
        if (!enterFromHub(*this, row().entrance)) throw DriveError("the game didn't open");
        if (moment == 0) return;
        awaitPlay();
        for (const PlayStep& passed : row().steps.first(moment - 1)) {
            inStep(passed, [&] { passed.begin(*this), passed.end(*this); });
        }
        const PlayStep& step = row().steps[moment - 1];
        inStep(step, [&] { step.begin(*this); });
    }

    void awaitHomeButton() {
        await("the home button", [] {
            KXButton& home = *scene()->getHomeButton();
            return isOnScreen(home) && home.isEnabled() && home.isClickAble();
        });
    }

    /// Like `goHome`, but forgets the sounds heard up to the moment the finger lifts off the button.
    void touchHome() {
        awaitHomeButton();
        draw();
        touchDown(pointOf("homeButton"));
        step(kTapFrames);
        takeSounds();
        touchUp();
        awaitScene(GameNumber::Hub);
        awaitPlay();
    }

    /// The device's back key, with a finger on the game that lifts only on the hub.
    void pressBackWithAFingerDown() {
        awaitHomeButton();
        touchDown(kRestingFinger);
        slide(kRestingFinger + Vec2{30, 20}, 0.2f);
        takeSounds();
        pressKey(KeyCode::Back);
        awaitScene(GameNumber::Hub);
        touchUp();
        awaitPlay();
    }

    /// Goes home in the way given at every moment, each time from the hub.
    void goHomeAtEveryMoment(const std::function<void()>& leave) {
        launchWithoutGift();
        for (size_t moment = 0; moment < moments(); ++moment) {
            SCOPED_TRACE(nameOf(moment));
            const Holdings hub = Holdings::now();
            reach(moment);
            const int stars = Star::getTotalStar();
            const GameHoldings game(hub, Holdings::now());
            leave();
            EXPECT_THAT(game.soundsAmong(Holdings::now().sounds), IsEmpty()) << "the game's sounds go on";
            wait(kSettleSeconds);

            EXPECT_EQ(sceneNumber(), GameNumber::Hub);
            EXPECT_EQ(Star::getTotalStar(), stars);
            EXPECT_THAT(game.leftOver(hub, Holdings::now()), IsEmpty());
            EXPECT_THAT(soundsOfGames(takeSounds()), IsEmpty()) << "heard after going home";
        }
    }

    void takePhoto() {
        await("the camera", [] { return scene()->getPhotoButton()->isEnabled(); });
        tap("photoButton");
        await("the photo", [] { return findFirst<SavePhotoDialog>() && isOnScreen(node("cancle")); });
        EXPECT_FALSE(scene()->getHomeButton()->isVisible()) << "the way home waits for the photo";
        wait(1);
        tap("cancle");
        await("the photo to close", [] { return !findFirst<SavePhotoDialog>(); });
    }
};

TEST_P(EveryGameTest, GoingHomeInTheOpeningOrTheMiddleOfAStepKeepsTheStarsAndLeavesNothingBehind) {
    goHomeAtEveryMoment([this] { touchHome(); });
}

TEST_P(EveryGameTest, TheBackKeyWithAFingerOnTheGameKeepsTheStarsAndLeavesNothingBehind) {
    goHomeAtEveryMoment([this] { pressBackWithAFingerDown(); });
}

TEST_P(EveryGameTest, APhotoInTheMiddleOfEachStepLetsThePlayGoOnToItsStars) {
    launchWithoutGift();
    const int stars = Star::getTotalStar();
    enterGame(*this, row());
    for (const PlayStep& step : row().steps) {
        inStep(step, [&] {
            step.begin(*this);
            if (step.camera) takePhoto();
            EXPECT_EQ(isOnScreen(*scene()->getPhotoButton()), step.camera) << step.name;
            step.end(*this);
        });
    }
    awaitHub(*this);
    wait(kSettleSeconds);
    EXPECT_EQ(Star::getTotalStar(), stars + row().stars);
}

INSTANTIATE_TEST_SUITE_P(, EveryGameTest, testing::ValuesIn(playableGames()),
                         [](const auto& game) { return game.param; });

std::vector<std::string> gamesWithTalks() {
    std::vector<std::string> entrances;
    for (const GameRow& game : kGames) {
        if (game.talks) entrances.emplace_back(game.entrance);
    }
    return entrances;
}

using EveryTalkTest = EveryGameTest;

TEST_P(EveryTalkTest, BothLinesOfTheFirstTalkAreHeard) {
    const GameRow& game = *std::ranges::find(kGames, row().entrance, &GameRow::entrance);
    const AnimeTemplate* talk = AnimeTemplate::find(gameGroupWord(game.group) + ":1");
    ASSERT_NE(talk, nullptr);
    launchWithoutGift();
    enterGame(*this, row());
    const std::vector<std::string> heard = takeSounds();
    for (const auto& [id, text] :
         {std::pair{talk->PrincessSound, talk->PrincessText}, {talk->GuestSound, talk->GuestText}}) {
        EXPECT_THAT(heard, testing::Contains(id)) << "the line \"" << text << "\" is never heard";
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryTalkTest, testing::ValuesIn(gamesWithTalks()),
                         [](const auto& game) { return game.param; });

/// The flight and the sale end by themselves.
constexpr float kLongestEnding = 120;
/// Enough for every priced item of a game.
constexpr int kPurse = 500;
/// The pets that the animal hunt finds.
constexpr int kHuntedAnimals = 30;

std::vector<std::string> gamesWithPickers() {
    std::vector<std::string> entrances;
    for (const PlayThrough& row : playThroughs()) {
        if (std::ranges::any_of(row.steps, &PlayStep::picker)) entrances.push_back(row.entrance);
    }
    return entrances;
}

using EveryPickerTest = EveryGameTest;

/// What has been bought, and what each cost.
std::string purchases() {
    std::string bought;
    for (const auto& [key, row] : ConfigDataTemplate<ScrollItemTemplate>::mapdata) {
        if (LockHelper::isItemPurchased(key)) bought += format(" %s for %d", key.c_str(), row.StarPrice);
    }
    return bought;
}

TEST_P(EveryPickerTest, EveryItemTakesEffectOnceAndThePlayGoesOnToItsStars) {
    Settings::instance().setInt("star", kPurse);
    launchWithoutGift();
    // She has had every gift of the calendar and found every animal.
    GameManager& save = *GameManager::getInstance();
    for (int day = 1; day <= DailyBonus::kDayCount; ++day) {
        save.saveDailBonusGift(day);
        save.setHavedPlayGetGiftAni(day);
    }
    for (int animal = 1; animal <= kHuntedAnimals; ++animal) save.setAnimalHavedFind(animal);
    int stars = Star::getTotalStar();
    int paid = 0;
    int shown = 0;
    const auto noteShownStars = [&shown] {
        if (scene() && sceneNumber() != GameNumber::Hub) shown = std::max(shown, scene()->getProgressStarNum());
    };
    enterGame(*this, row());
    for (const PlayStep& step : row().steps) {
        inStep(step, [&] {
            if (step.picker) {
                const int purse = Star::getTotalStar();
                EXPECT_THAT(useEveryItem(*this, *step.picker), IsEmpty()) << step.name;
                paid += purse - Star::getTotalStar();
            }
            if (step.picker && step.picker->rest) {
                step.picker->rest(*this);
            } else {
                step.begin(*this);
                step.end(*this);
            }
            noteShownStars();
        });
    }
    await(
        "the hub",
        [&] {
            noteShownStars();
            return sceneNumber() == GameNumber::Hub;
        },
        kLongestEnding);
    awaitPlay();
    wait(kSettleSeconds);
    EXPECT_EQ(paid, row().prices) << "what the priced items cost, as bought:" << purchases();
    // More made may earn more, and the kite's unharmed flight is down to where the clouds come.
    EXPECT_EQ(shown > 0, row().stars > 0) << shown << " stars shown";
    EXPECT_EQ(Star::getTotalStar(), stars - paid + shown) << "the stars shown are paid";
}

INSTANTIATE_TEST_SUITE_P(, EveryPickerTest, testing::ValuesIn(gamesWithPickers()),
                         [](const auto& game) { return game.param; });

}  // namespace
}  // namespace tavvy::test
