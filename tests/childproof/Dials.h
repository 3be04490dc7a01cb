#pragma once

#include <cstdlib>

#include "engine/io/Scalar.h"

namespace tavvy::test {

/// A number from the environment. These tests are short as they stand, and scripts/soak turns them up.
inline int dial(const char* name, int usual) {
    const char* text = std::getenv(name);
    return text ? engine::scalarValue<int>(text) : usual;
}

}  // namespace tavvy::test
