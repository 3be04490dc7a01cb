#pragma once

namespace tavvy {

enum class AnimalState {
    Normal,      ///< walks from side to side
    Circle,      ///< gathers round the cake
    Queue,       ///< lines up under the balloon
    Escape,      ///< runs from the monster
    Tornado,     ///< walks until the wind takes it
    Boat,        ///< waits for the boat in two rows
    RandomMove,  ///< steps out of a crowd
    Completed,   ///< leaves at the end of the hunt
    Finded,      ///< was tapped as the one sought
    FindError,   ///< was tapped by mistake
};

}  // namespace tavvy
