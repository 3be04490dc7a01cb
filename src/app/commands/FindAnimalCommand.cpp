/*
 * Plays the homecoming as one long action on a carriage, which comes in from the right, halts,
 * lets the animals out and leaves on the left. The animals wait hidden at the stop from the
 * beginning, and each gets a timed action of its own when the carriage lets them out. The two run
 * independently, so the chain goes on by the carriage's clock, whose last pause grows with the
 * number of animals.
 */
#include "app/commands/FindAnimalCommand.h"

#include "app/Common.h"
#include "app/PBase.h"
#include "app/PUtils.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "games/p012/AnimalLayer.h"

namespace tavvy {
namespace {

constexpr int kCarriageZ = 800;
constexpr int kAnimalZ = 100;
constexpr const char* kHoofSound = "Home:003";

constexpr float kRoadY = 150;
constexpr float kOutsideWindow = 300;
constexpr float kStopLeftOfCentre = 150;
/// From the carriage's stop to the first animal, and from each to the next.
constexpr Vec2 kFirstAnimal{0, 100};
constexpr Vec2 kAnimalSpacing{80, 0};

constexpr float kArriveSeconds = 2;
constexpr float kHoofDelay = 0.8f;
constexpr float kHaltSeconds = 0.7f;
constexpr float kStandSeconds = 1.5f;
constexpr float kLeaveSeconds = 1.2f;
constexpr float kPausePerAnimal = 0.35f;

constexpr float kFirstAnimalWait = 1.8f;
constexpr float kNextAnimalWait = 0.3f;
constexpr float kHomewardSeconds = 0.5f;
constexpr float kHomeScale = 0.2f;
constexpr float kVanishSeconds = 0.3f;

KXSkeletonAnimation* createCarriage() {
    KXSkeletonAnimation* carriage = KXSkeletonAnimation::createWithFile("game/skeleton/carriage/carriage");
    if (!carriage) return nullptr;
    carriage->setSkin("02");
    // Negating the scale mirrors the carriage and keeps whatever size it was created with.
    carriage->setScaleX(-carriage->getScaleX());
    carriage->playAnimation("aniRun", true, 0);
    return carriage;
}

// Returns the animals that could be created, in the order of their numbers.
RefVector<Node> hideAnimalsAt(Vec2 stop, const std::vector<int>& numbers, KXLayerJson* layout) {
    RefVector<Node> animals;
    for (const int number : numbers) {
        AnimalLayer* animal = AnimalLayer::create(number);
        if (!animal) continue;
        animal->setVisible(false);
        // Counting the animals made so far, and not the numbers read, leaves no gap for one that
        // failed. The third stands at the stop plus (160, 100).
        animal->setPosition(stop + kFirstAnimal + kAnimalSpacing * static_cast<float>(animals.size()));
        layout->addChild(animal, kAnimalZ);
        animals.push_back(animal);
    }
    return animals;
}

void sendAnimalsHome(const RefVector<Node>& animals, KXLayerJson* layout) {
    const Node* place = layout->getSubNode("place");
    // Without a "place" node in the layout the animals head for the middle of the window.
    const Vec2 home = layout->convertToNodeSpace(place ? place->getWorldPosition() : VisibleRect::center());
    float wait = kFirstAnimalWait;
    for (Node* animal : animals) {
        animal->setVisible(true);
        animal->runAction(sequence(
            delay(wait), parallel(moveTo(kHomewardSeconds, home), scaleTo(kHomewardSeconds, kHomeScale)),
            call([=] { PUtils::playParticle("magic.plist", layout, home); }), fadeOut(kVanishSeconds), removeSelf()));
        // The waits all count from the same moment, so the animals leave one by one: the third
        // sets off after 1.8 + 2 * 0.3 = 2.4 seconds.
        wait += kNextAnimalWait;
    }
}

}  // namespace

void FindAnimalCommand::run(PBase& scene) {
    KXLayerJson* layout = scene.getSceneJson();
    KXSkeletonAnimation* carriage = layout && !animalNumbers.empty() ? createCarriage() : nullptr;
    // With no layout, no animals or no carriage there is nothing to play, but the command must
    // still complete or the chain would stop here.
    if (!carriage) return commandCompletedCallBack();

    const float width = VisibleRect::getWinsize().width;
    const auto onRoad = [&scene](float worldX) { return scene.convertToNodeSpace({worldX, kRoadY}); };
    const Vec2 stop = onRoad(width / 2 - kStopLeftOfCentre);
    carriage->setPosition(onRoad(width + kOutsideWindow));
    scene.addChild(carriage, kCarriageZ, "carriage");
    const RefVector<Node> animals = hideAnimalsAt(layout->convertToNodeSpace(stop), animalNumbers, layout);

    const auto startHooves = [] { Common::sound.play(kHoofSound); };
    const auto stopHooves = [] { Common::sound.stop(kHoofSound); };
    // Copies its captures, since it runs long after this method has returned.
    const auto letOut = [=] {
        stopHooves();
        carriage->playAnimation("aniIdle", true, 0);
        sendAnimalsHome(animals, layout);
    };
    const auto setOff = [=] {
        startHooves();
        carriage->playAnimation("aniRun", true, 0);
    };
    // The carriage lets the animals out after 2.7 seconds and is off the window after 5.4. With
    // three animals the last is gone at 2.7 + 2.4 + 0.8 = 5.9, and the hand-on comes at 5.4 + 3 *
    // 0.35 = 6.45. Raising the animals' waits without the pause could let the next command begin
    // too early.
    carriage->runAction(sequence(parallel(moveTo(kArriveSeconds, stop), sequence(delay(kHoofDelay), call(startHooves))),
                                 delay(kHaltSeconds), call(letOut), delay(kStandSeconds), call(setOff),
                                 moveTo(kLeaveSeconds, onRoad(-kOutsideWindow)), call(stopHooves), hideNode(),
                                 delay(kPausePerAnimal * static_cast<float>(animals.size())), handOn()));
}

}  // namespace tavvy
