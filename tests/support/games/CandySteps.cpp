/*
 * Plays the cotton candy scenes by touch: choosing a kind, filling the machine, skewering
 * marshmallows, catching what falls and decorating. The steps that open a scene first wait for it
 * through reach, while skewer and putInTheStick expect to be in the right place already. Tools and
 * targets are looked up in the running scene, and a touch starts only when its tool is at rest.
 * Failures that the steps detect themselves are thrown as DriveError.
 */
#include "support/games/CandySteps.h"

#include <algorithm>

#include "app/PBase.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXSprite.h"
#include "games/p006/P006_Deco.h"
#include "games/p006/P006_Pick.h"
#include "games/p006/P006_Poke.h"
#include "games/p006/Plate.h"
#include "games/p006/Stick.h"
#include "games/p006/Tools.h"
#include "support/NodeQueries.h"
#include "ui/picker/ScrollLayer.h"
#include "ui/picker/SpecialCells.h"

namespace tavvy::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// One running action is allowed, so a tool with a single action still counts as at rest; a second
// one means it is not ready.
bool isTakeable(Node& node) {
    const KXBase* base = KXBase::convertToKXBase(&node);
    return isOnScreen(node) && base->isEnabled() && node.getNumberOfRunningActions() <= 1;
}

}  // namespace

void CandySteps::reach(GameNumber number) {
    game_.awaitScene(number);
    game_.awaitPlay();
}

// Kinds are found by node names of three digits, so kind 7 taps "007".
void CandySteps::chooseKind(int kind) { game_.tap(format("%03d", kind)); }

Tools& CandySteps::tools() {
    Tools* tools = findFirst<Tools>();
    if (!tools) throw DriveError("the candy machine has no tools");
    return *tools;
}

// Casting to a reference throws std::bad_cast when another scene is running, not a DriveError.
P006_Poke& CandySteps::poke() { return dynamic_cast<P006_Poke&>(*GameDriver::scene()); }
P006_Pick& CandySteps::pick() { return dynamic_cast<P006_Pick&>(*GameDriver::scene()); }

void CandySteps::awaitAtRest(Node& tool) {
    game_.await("a tool at rest", [&] { return isTakeable(tool); });
    game_.wait(0.5f);
}

void CandySteps::carryToMachine(Node& tool) {
    awaitAtRest(tool);
    game_.drag(centerOnScreen(tool), GameDriver::pointOf("machineJudgeLayer"));
}

void CandySteps::workTheMachine() {
    fillTheMachine();
    putInTheStick();
}

// The order matters: sugar, colour, then the switch, which is tapped only once it has a click
// handler. The last wait leaves the stick ready for putInTheStick.
void CandySteps::fillTheMachine() {
    reach(GameNumber::CandyMachine);
    carryToMachine(*tools().getMaterialTool());
    carryToMachine(*tools().getColorTool());
    game_.await("the switch",
                [] { return static_cast<bool>(KXBase::convertToKXBase(&GameDriver::node("switch"))->getOnClick()); });
    game_.tap("switch");
    awaitAtRest(*tools().getStickTool());
}

void CandySteps::putInTheStick() { carryToMachine(*tools().getStickTool()); }

bool CandySteps::skewerOne() {
    // The game may move on during any wait, so nothing of the scene is held across one.
    const WeakPtr<P006_Poke> scene = &poke();
    const WeakPtr<Plate> plate = scene->getPlate();
    const WeakPtr<Stick> stick = scene->getStick();
    // Turns a vanished scene, plate or stick into a DriveError that names the current scene. The
    // conditions below call it first, before they use any of the weak pointers.
    const auto stillThere = [&](const char* doing) {
        if (scene && plate && stick) return;
        throw DriveError(format("the skewering ended while %s; this is scene %d", doing,
                                static_cast<int>(GameDriver::sceneNumber())));
    };
    const Vec2 middle = GameDriver::node("plate").getWorldPosition();
    // Finds a marshmallow that is ready, has the number the scene asks for now, and is above the
    // plate's middle. Gives null while the plate is between targets.
    const auto within = [&]() -> MarshmallowObj* {
        stillThere("waiting for a right marshmallow");
        if (plate->isBetweenTargets()) return nullptr;
        for (const auto& mar : plate->marshmallows()) {
            if (mar->isReady && mar->marNumber == scene->getRandomInt() &&
                mar->marNode->getWorldPosition().y > middle.y) {
                return mar.get();
            }
        }
        return nullptr;
    };
    if (!game_.waitUntil([&] { return within() != nullptr; }, 20)) return false;
    // Only the node is kept, and weakly, since its record may leave the plate's list during a
    // later wait.
    const WeakPtr<KXSprite> target = within()->marNode;
    // The marshmallow is in play while its node lives and the plate still lists it; losing either
    // ends the chase.
    const auto isInPlay = [&] {
        stillThere("the stick was on its way to a marshmallow");
        return target && std::ranges::any_of(plate->marshmallows(),
                                             [&](const auto& mar) { return mar->marNode == target.get(); });
    };
    game_.await("the stick at rest", [&] {
        stillThere("waiting for the stick");
        return isTakeable(*stick->getStick());
    });
    Vec2 finger = centerOnScreen(*stick->getStick());
    game_.touchDown(finger);
    game_.wait(0.2f);
    // 600 frames of a sixtieth of a second limit the chase to about ten seconds.
    for (int frame = 0; frame < 600 && isInPlay(); ++frame) {
        // The finger moves by the gap between the stick's tip and the target, not to the target
        // itself, so it keeps its own distance from the tip. With the tip at (100, 100) and the
        // target at (110, 130), it moves by (10, 30). Measuring anew each frame follows a moving
        // target.
        finger += target->getWorldPosition() - stick->getPoint()->getWorldPosition();
        game_.touchMove(finger);
        game_.wait(kFrame);
    }
    game_.touchUp();
    return !isInPlay();
}

// A try that returns false isn't counted and is made again. A DriveError is passed on with the
// progress so far, as in "after 3 of 9 marshmallows".
void CandySteps::skewer(int count) {
    for (int done = 0; done < count;) {
        try {
            if (skewerOne()) ++done;
        } catch (const DriveError& error) {
            throw DriveError(format("%s, after %d of %d marshmallows", error.what(), done, count));
        }
    }
}

void CandySteps::skewerAll() {
    reach(GameNumber::CandyPoke);
    skewer(P006_Poke::kTargetCount * P006_Poke::kPerTarget);
}

namespace {

/// Under the good item that will land first.
float nextX(const P006_Pick& scene, float current) {
    const MarkObj* next = nullptr;
    for (const MarkObj* record : scene.getObjList()) {
        // Records without a positive type and bad fish are passed over. Among the rest the lowest
        // y wins, and with none left the box stays where it is.
        if (record->markType <= 0 || record->markType == MarkObj::kBadFish) continue;
        if (!next || record->markNode->getWorldPosition().y < next->markNode->getWorldPosition().y) next = record;
    }
    return next ? next->markNode->getWorldPosition().x : current;
}

}  // namespace

void CandySteps::catchSweets() {
    reach(GameNumber::CandyPick);
    P006_Pick& scene = pick();
    KXSprite& box = *scene.getBoxSprite();
    game_.await(
        "the countdown", [&] { return box.isMoveAble(); }, 20);
    Vec2 finger = box.getWorldPosition();
    game_.touchDown(finger);
    constexpr float kLongestPlay = 60;
    const int frames = static_cast<int>(kLongestPlay / kFrame);
    // The scene number is checked before each use of scene, whose reference and records belong to
    // the catching scene. The frame limit ends the loop after about a minute if that scene never
    // leaves.
    for (int frame = 0; frame < frames && GameDriver::sceneNumber() == GameNumber::CandyPick; ++frame) {
        // Only x changes; the finger keeps the height at which it took the box.
        finger.x = nextX(scene, finger.x);
        game_.touchMove(finger);
        game_.wait(kFrame);
    }
    game_.touchUp();
}

int CandySteps::decorate(int count) {
    reach(GameNumber::CandyDeco);
    ScrollLayer& picker = game_.awaitPicker();
    int placed = 0;
    // Starts past cell 0. Cells that aren't counted ones fail the cast and are skipped, and the
    // result is below count when the cells run out first.
    for (int index = 1; index < picker.getItemChildCount() && placed < count; ++index) {
        auto* cell = dynamic_cast<ScrollNumItem*>(picker.getItemFromIndex(index));
        while (cell && cell->getItemNum() > 0 && placed < count) {
            const int before = cell->getItemNum();
            // Counted cells go through the lock's throttle, which lets one tap in a little over half a second.
            game_.wait(0.6f);
            game_.tapCell(index);
            // A drop in the cell's number is the proof that the tap was accepted, so placed counts
            // decorations and not taps.
            game_.await(
                "the decoration", [&] { return cell->getItemNum() < before; }, 5);
            ++placed;
        }
    }
    return placed;
}

}  // namespace tavvy::test
