#pragma once

namespace tavvy {

/// The kind of a saved creation.
enum class DiySaveType { Dreamcatcher = 1, Snowman, Bottle, Garland, Colouring, Cakepop, Other };

}  // namespace tavvy
