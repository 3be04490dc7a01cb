/*
 * Leads the game driver through every game, then lets a monkey play the scenes that this hasn't
 * touched. The steps themselves record which scenes were met, so the second part needs no list of
 * its own.
 */
#include "Tour.h"

#include "app/PLoader.h"
#include "engine/core/Log.h"
#include "support/Monkey.h"
#include "support/games/LetterSteps.h"
#include "support/games/PlayThroughs.h"

namespace tavvy::bench {
namespace {

constexpr float kMonkeySeconds = 20;

}  // namespace

void Tour::run() {
    launchWithoutGift();
    test::playEveryGame(*this);
    // No entrance leads to the drifting bottle, which is worth measuring in play.
    gotoScene(GameNumber::LetterDrift);
    awaitPlay();
    test::LetterSteps(*this).throwDriftingBottle();
    for (const GameNumber number : PLoader::getGameNumbers()) {
        if (visited_.contains(number)) continue;
        gotoScene(number);
        awaitPlay();
        test::Monkey(*this, static_cast<unsigned>(number)).play(kMonkeySeconds);
    }
}

std::string Tour::nameOf(GameNumber scene) { return format("scene_%02d", static_cast<int>(scene)); }

void Tour::stepOnce() {
    GameDriver::stepOnce();
    // Every step notes its scene, even one only passed through, and run then skips it. An override
    // must call this one to keep that going.
    visited_.insert(sceneNumber());
}

}  // namespace tavvy::bench
