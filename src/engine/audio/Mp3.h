#pragma once

#include <optional>
#include <string>

namespace engine {

/// The playing time of an MP3 file in seconds, from its headers alone; nothing if it isn't one.
std::optional<double> mp3Seconds(const std::string& fullPath);

}  // namespace engine
