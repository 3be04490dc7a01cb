/*
 * Command line entry: reads the options, opens the script or standard input, and feeds its lines
 * to one Script. The first line that fails ends the run; its error gains the line number and text
 * on the way up, and main prints it to standard error and returns a failure code.
 */
#include <cstdio>
#include <fstream>
#include <iostream>

#include "Script.h"

namespace tavvy::test {
namespace {

constexpr char kUsage[] =
    "usage: tavvy-drive [--size WxH] [--seed N] [--data-dir DIR] SCRIPT\n"
    "Plays the game off screen from a script (\"-\" reads standard input); see docs/driving.md.";
constexpr int kLongestSide = 8192;

// Options not given on the command line keep the defaults of HarnessOptions.
struct Arguments {
    HarnessOptions options;
    std::string script;
};

// Splits at the first "x", so "10x20x30" fails because "20x30" is not a number. Both sides must
// lie in 1 to kLongestSide.
Size parseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) throw DriveError("a size looks like 1024x768");
    const Size size{parseNumber<int>(text.substr(0, x)), parseNumber<int>(text.substr(x + 1))};
    if (std::min(size.width, size.height) < 1 || std::max(size.width, size.height) > kLongestSide) {
        throw DriveError("no window can be " + text);
    }
    return size;
}

Arguments parseArguments(const std::vector<std::string>& words) {
    Arguments arguments;
    // Options come in pairs before the script, so a valid count is odd. An empty list is even,
    // which keeps back() from being called on it.
    if (words.size() % 2 == 0 || words.back().starts_with("--")) throw DriveError(kUsage);
    arguments.script = words.back();
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] == "--size") {
            arguments.options.size = parseSize(words[i + 1]);
        } else if (words[i] == "--seed") {
            arguments.options.seed = parseNumber<unsigned>(words[i + 1]);
        } else if (words[i] == "--data-dir") {
            arguments.options.dataDir = words[i + 1];
        } else {
            throw DriveError(kUsage);
        }
    }
    return arguments;
}

void runScript(std::istream& lines, const HarnessOptions& options) {
    Script script(options);
    std::string line;
    // Blank lines and comments are counted too, so the number matches the script's own lines.
    for (int number = 1; std::getline(lines, line); ++number) {
        try {
            script.run(line);
        } catch (const DriveError& error) {
            throw DriveError("line " + std::to_string(number) + " (" + line + "): " + error.what());
        }
        // Lets a program reading through a pipe see a command's output before the next line is
        // read.
        std::fflush(stdout);
    }
}

void drive(const Arguments& arguments) {
    if (arguments.script == "-") return runScript(std::cin, arguments.options);
    std::ifstream file(arguments.script);
    // Checked before runScript builds the Script, so an unreadable path fails without starting a
    // game.
    if (!file) throw DriveError("can't read " + arguments.script);
    runScript(file, arguments.options);
}

}  // namespace
}  // namespace tavvy::test

int main(int argc, char** argv) {
    try {
        tavvy::test::drive(tavvy::test::parseArguments({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::runtime_error& error) {
        std::cerr << "tavvy-drive: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
