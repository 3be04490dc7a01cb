/*
 * Makes ice lollies by finding things by name, waiting until they can be touched and dragging them
 * to one another. The carrying methods build on awaitTouchable, so a caller may chain them without
 * waits for the thing itself; what the machines do afterwards is covered by fixed waits. The
 * methods follow the game's scenes in order, and each expects the nodes of its own scene to be
 * there.
 */
#pragma once

#include "app/PBase.h"
#include "engine/core/Log.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"
#include "support/GameDriver.h"
#include "ui/picker/ScrollDoubleLayer.h"

namespace tavvy::test {

/// Making ice lollies by touch.
class LollySteps {
public:
    static constexpr int kLollies = 6;
    static constexpr int kStyles = 0;
    static constexpr int kSticks = 1;

    explicit LollySteps(GameDriver& game) : game_(game) {}

    // A name that no node has gives false, so this can be asked before the node exists.
    static bool isShown(const std::string& name) {
        return !findNodes([&](Node& found) { return found.getName() == name && isOnScreen(found); }).empty();
    }

    static KXBase& touchable(const std::string& name) { return *KXBase::convertToKXBase(&GameDriver::node(name)); }

    void awaitTouchable(const std::string& name) {
        // The order matters: touchable looks the node up and dereferences it, so it is asked only
        // once isShown has found it.
        game_.await(name, [&] { return isShown(name) && touchable(name).isEnabled(); });
    }

    void awaitWater() {
        game_.await("the tap",
                    [] { return GameDriver::scene()->getSceneJson()->getSubNode("waterplist")->isVisible(); });
    }

    void rub(float seconds) {
        game_.touchDown(GameDriver::pointOf("fruitPos_layer"));
        game_.wait(seconds);
        game_.touchUp();
    }

    void washFruit() {
        awaitWater();
        rub(5.5f);
    }

    void carry(const std::string& thing, Vec2 by) {
        awaitTouchable(thing);
        game_.drag(GameDriver::pointOf(thing), GameDriver::pointOf(thing) + by);
        game_.wait(0.1f);
    }

    void carryTo(const std::string& thing, const std::string& target) {
        awaitTouchable(thing);
        // The finger moves by the distance between the two nodes, wherever on the thing it took
        // hold. Both positions are read after the wait, when the thing can be touched.
        carry(thing, GameDriver::node(target).getWorldPosition() - GameDriver::node(thing).getWorldPosition());
    }

    void makeJuice() {
        for (const char* thing : {"fruit002", "fruit001", "fruit003", "milk"}) {
            awaitTouchable(thing);
            carry(thing, GameDriver::pointOf("juicer_rect") - GameDriver::pointOf(thing));
        }
        // Nothing is polled here: four seconds pass before the switch is tapped, and eleven more
        // before the juicer is used.
        game_.wait(4);
        game_.tap("off");
        game_.wait(11);
    }

    void pour() {
        carryTo("juicer", "plate_plate");
        game_.wait(1);
    }

    void pushTray() {
        awaitTouchable("plate");
        game_.drag(GameDriver::pointOf("plate"), GameDriver::pointOf("oven001"));
    }

    void openCategory(int category) {
        game_.wait(3);
        // The category is an index into the picker's menu, such as kStyles or kSticks.
        game_.tap(*findFirst<ScrollDoubleLayer>()->getMenuItem(category));
        game_.wait(1);
    }

    void chooseStyleAndStick() {
        openCategory(kStyles);
        // A style has to be dropped on a lolly, here the first, while a stick is chosen by a tap.
        game_.dragCell(1, lolly(1).getPositionWorld());
        openCategory(kSticks);
        game_.tapCell(2);
    }

    static KXSprite& lolly(int number) {
        // The number is padded to two digits: 1 gives icelollyfrozen_01. A node of another type
        // makes the cast throw.
        return dynamic_cast<KXSprite&>(GameDriver::node(format("icelollyfrozen_%02d", number)));
    }

private:
    GameDriver& game_;
};

}  // namespace tavvy::test
