#pragma once

#include <string>
#include <vector>

namespace bake {

/// Runs a program from the PATH, without a shell, and returns its standard output.
/// Throws `Error`, with the program's standard error, if it can't be started or fails.
std::string runProgram(const std::vector<std::string>& arguments);

}  // namespace bake
