/*
 * Joins paths onto two folders fixed when the tests are compiled.
 */
#include "support/Paths.h"

namespace tavvy::test {

std::string projectPath(const std::string& relative) { return TAVVY_PROJECT_DIR "/" + relative; }

std::string assetFolder() { return TAVVY_ASSET_DIR "/"; }

}  // namespace tavvy::test
