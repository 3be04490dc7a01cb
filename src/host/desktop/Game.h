#pragma once

#include <string>

namespace tavvy {

class Window;
struct Options;

/// Plays in the open window until the end; false if the game did not play, once it has said why. The program finds this
/// by its name, in a library that it loads once its first picture is up.
extern "C" bool tavvyPlay(Window& window, const Options& options, const std::string& assetFolder);

}  // namespace tavvy
