#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// A list that retains its elements. Iterate over a copy when the loop's body may change it.
template <class T>
using RefVector = std::vector<RefPtr<T>>;

}  // namespace engine
