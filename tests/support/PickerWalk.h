#pragma once

#include <span>
#include <string>
#include <vector>

#include "support/GameDriver.h"

namespace tavvy::test {

/// How a child uses the picker that a step shows at its start: which categories she opens, and how she chooses.
struct PickerUse {
    /// The categories of a two-level picker, each opened by its tab in turn; empty for a one-level picker.
    std::span<const int> categories;
    /// Where the item of a cell is dragged to; without it, a tap chooses.
    Vec2 (*dropAt)(int cell) = nullptr;
    /// How many items, bar the remove cells, the step takes before its picker goes or is full; 0 for all of them.
    int most = 0;
    /// What is left of the step once the picker has gone; without it, the step is played as usual.
    void (*rest)(GameDriver&) = nullptr;
};

/// Chooses every item of the shown picker once by touch, in every category and the remove cells last, and pays for
/// those with a price; a counted cell with nothing left is passed over. Gives what went wrong: an item that changed
/// nothing that is seen, that logged an error, or that a dialog refused.
std::vector<std::string> useEveryItem(GameDriver& game, const PickerUse& use);

}  // namespace tavvy::test
