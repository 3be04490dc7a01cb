#pragma once

#include "core/Geometry.h"
#include "core/Text.h"

#include <utility>

namespace bake {

/// Named values that are already in the text form of their format.
using Members = std::vector<std::pair<std::string, std::string>>;

namespace json {
std::string string(std::string_view text);
std::string numbers(const std::vector<double>& values);
std::string array(const Strings& values);
std::string object(const Members& members);
}  // namespace json

namespace plist {
std::string string(std::string_view text);
std::string real(double value);
std::string integer(double value);
std::string array(const Strings& values);
std::string dict(const Members& members);
std::string file(const Members& root);
/// "{x,y}", to go inside a string.
std::string point(Point value);
}  // namespace plist

}  // namespace bake
