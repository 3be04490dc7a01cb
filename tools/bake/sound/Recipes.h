#pragma once

#include "sound/Clip.h"

#include <yaml-cpp/yaml.h>

#include <initializer_list>
#include <string_view>

namespace bake::sound {

/// The loudness of each kind of sound, in LUFS: voices above effects above music.
inline constexpr double kVoiceLoudness = -13;
inline constexpr double kEffectLoudness = -17;
inline constexpr double kMusicLoudness = -21;

/// Among the sources.
inline constexpr const char* kVoicesFile = "sound/voices.yaml";

/// Throws `Error` unless `row` is a map with no other keys than these.
void checkKeys(const YAML::Node& row, std::initializer_list<std::string_view> known);

/// Each makes the levelled sound of one row of a source; docs/sound.md describes the rows.
Clip renderTune(const YAML::Node& row);
Clip renderEffect(const YAML::Node& row);
Clip renderLine(const YAML::Node& row, const YAML::Node& voices);

}  // namespace bake::sound
