#pragma once

#include <span>
#include <string>

namespace tavvy {

/// The command line of `tavvy`.
struct Options {
    static const char* const kUsage;

    /// `arguments` leaves out the program's name.
    static Options parse(std::span<const char* const> arguments);

    /// Both 0 unless `--size` gave them: the window then fits the screen.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool help = false;
    /// Empty for the user's own folders.
    std::string dataFolder;
    /// What is wrong with the line; empty if nothing is.
    std::string error;
};

}  // namespace tavvy
