#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/Harness.h"

namespace tavvy::fuzz {

/// The engine off screen with an empty scene, a data folder and the baked assets, made at the first call and kept
/// for the whole run. The log goes nowhere unless TAVVY_DEBUG is set, so that a run isn't slowed by printing the same
/// complaints millions of times.
test::Harness& stage();

/// The input as a text.
inline std::string_view bytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Writes the bytes as a file of the data folder and gives its full path.
std::string writeInput(const std::string& name, std::string_view bytes);

/// Takes what an input put on the stage off it, lets a frame pass so that it is freed, and empties the caches of
/// textures, frames and skeletons, so that the next input with the same file name is read afresh.
void clearStage();

}  // namespace tavvy::fuzz
