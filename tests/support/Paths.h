#pragma once

#include <string>

namespace tavvy::test {

/// The absolute path of a file in the source tree.
std::string projectPath(const std::string& relative);
/// Where the baked assets are; ends in "/".
std::string assetFolder();

}  // namespace tavvy::test
