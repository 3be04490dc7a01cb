#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "support/GameDriver.h"
#include "support/Monkey.h"

namespace tavvy::test {

/// The whole text as a number; throws DriveError otherwise.
template <class Number>
Number parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc{} || end != text.end()) throw DriveError("\"" + std::string(text) + "\" is not a number");
    return value;
}

/// Carries out the lines of a driving script; docs/driving.md lists them.
class Script {
public:
    explicit Script(const HarnessOptions& options) : game_(options), monkey_(game_, options.seed) {}

    /// Blank lines and those that start with "#" do nothing. Throws DriveError.
    void run(const std::string& line);

private:
    using Words = std::vector<std::string>;
    struct Command;
    static const Command kCommands[];

    static Vec2 target(const std::string& word);
    static float seconds(const std::string& word);
    static int finger(const std::string& word);
    static GameNumber sceneNumber(const std::string& word);
    /// From the hub, plays a game by touch until something has been made in the named step.
    void playToTheMiddleOf(const std::string& entrance, const std::string& stepName);
    void writeTree(const std::string& file);
    void printSounds();
    void printStats();

    GameDriver game_;
    Monkey monkey_;
};

}  // namespace tavvy::test
