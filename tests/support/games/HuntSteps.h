#pragma once

#include <optional>

#include "support/GameDriver.h"

namespace tavvy {
class AnimalLayer;
class P012Control;
class P012_Find;
class TimeLayer;
}  // namespace tavvy

namespace tavvy::test {

/// Hunting animals by touch.
class HuntSteps {
public:
    explicit HuntSteps(GameDriver& game) : game_(game) {}

    static P012_Find& hunt();
    static P012Control& control();
    static TimeLayer& clock();
    /// The number sought, or -1.
    static int sought();

    /// Until the animal to find has landed in the banner and the clock runs.
    void awaitTarget();
    /// An animal that a tap would reach, walking in plain view: the sought one, or any other. Null if there is none.
    /// With `within`, its middle lies there, wherever that is, rather than well inside the window.
    static AnimalLayer* inView(bool soughtOne, std::optional<Rect> within = {});
    /// Where the child sees it: on the frame drawn now.
    void tapAnimal(AnimalLayer& animal);
    /// Waits until the animal can be seen, and taps it.
    AnimalLayer& tapInView(bool soughtOne);
    /// Taps the animal sought, and waits until the next one has landed or the hunt is over.
    void findOne();

private:
    GameDriver& game_;
};

}  // namespace tavvy::test
