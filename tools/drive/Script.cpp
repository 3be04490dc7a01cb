/*
 * Runs a driving script one line at a time against a single game. A line is split into words and
 * matched against a table of forms; the first form that fits gets the words, converts its
 * arguments through the static helpers and acts on the game. The game and the monkey live as long
 * as the Script, so each line starts from the state the earlier ones left. Lines that fit no form
 * and arguments out of range end in a DriveError.
 */
#include "Script.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "support/games/PlayThroughs.h"

namespace tavvy::test {
namespace {

constexpr float kLongestWait = 1e6;

// Any run of whitespace separates words and there is no quoting, so an argument can't contain a
// blank.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream stream(line);
    return {std::istream_iterator<std::string>(stream), {}};
}

/// In a form, words in capitals stand for anything.
bool fits(const std::vector<std::string>& words, const char* form) {
    // The word counts must agree too. Only the first letter of a form's word is tested, so
    // "FILE.png" accepts any word, whatever its ending.
    return std::ranges::equal(words, splitWords(form), [](const std::string& word, const std::string& wanted) {
        return std::isupper(wanted.front()) || word == wanted;
    });
}

}  // namespace

// A form and its action. The action is a plain function pointer, so the lambdas can't capture and
// get the Script as an argument.
struct Script::Command {
    const char* form;
    void (*perform)(Script&, const Words&);
};

// The indexes into the words count from the start of the form, literal words included: in "until
// scene N SECONDS" the number is w[2]. Order matters where two forms of equal length could fit the
// same line, since the earlier one wins.
const Script::Command Script::kCommands[] = {
    {"set KEY VALUE", [](Script&, const Words& w) { Settings::instance().setString(w[1], w[2]); }},
    {"launch", [](Script& s, const Words&) { s.game_.launch(); }},
    {"scene N", [](Script& s, const Words& w) { s.game_.gotoScene(sceneNumber(w[1])); }},
    {"wait SECONDS", [](Script& s, const Words& w) { s.game_.wait(seconds(w[1])); }},
    {"until scene N SECONDS", [](Script& s, const Words& w) { s.game_.awaitScene(sceneNumber(w[2]), seconds(w[3])); }},
    {"tap TARGET",
     [](Script& s, const Words& w) {
         // Drawn before the target is worked out, so a target given by name is looked up after
         // this frame.
         s.game_.draw();
         s.game_.tap(target(w[1]));
     }},
    {"drag TARGET TARGET SECONDS",
     [](Script& s, const Words& w) { s.game_.drag(target(w[1]), target(w[2]), seconds(w[3])); }},
    {"down F TARGET", [](Script& s, const Words& w) { s.game_.touchDown(target(w[2]), finger(w[1])); }},
    {"move F TARGET SECONDS",
     [](Script& s, const Words& w) { s.game_.slide(target(w[2]), seconds(w[3]), finger(w[1])); }},
    {"up F", [](Script& s, const Words& w) { s.game_.touchUp(finger(w[1])); }},
    {"cancel F", [](Script& s, const Words& w) { s.game_.touchCancel(finger(w[1])); }},
    {"key back", [](Script& s, const Words&) { s.game_.pressKey(KeyCode::Back); }},
    {"key menu", [](Script& s, const Words&) { s.game_.pressKey(KeyCode::Menu); }},
    {"background SECONDS", [](Script& s, const Words& w) { s.game_.background(seconds(w[1])); }},
    {"play GAME", [](Script& s, const Words& w) { playGame(s.game_, w[1]); }},
    {"play GAME STEP", [](Script& s, const Words& w) { s.playToTheMiddleOf(w[1], w[2]); }},
    {"monkey SECONDS", [](Script& s, const Words& w) { s.monkey_.play(seconds(w[1])); }},
    {"shot FILE.png", [](Script& s, const Words& w) { s.game_.saveScreenshot(w[1]); }},
    {"tree FILE.json", [](Script& s, const Words& w) { s.writeTree(w[1]); }},
    {"print scene", [](Script&, const Words&) { std::printf("%d\n", static_cast<int>(GameDriver::sceneNumber())); }},
    {"print setting KEY", [](Script&, const Words& w) { std::puts(Settings::instance().getString(w[2]).c_str()); }},
    {"print sounds", [](Script& s, const Words&) { s.printSounds(); }},
    {"print stats", [](Script& s, const Words&) { s.printStats(); }},
};

void Script::run(const std::string& line) {
    const Words words = splitWords(line);
    // Only a leading "#" makes a comment; after a command it counts as one more word and can spoil
    // the match.
    if (words.empty() || words.front().starts_with('#')) return;
    std::string likely;
    for (const Command& command : kCommands) {
        if (fits(words, command.form)) return command.perform(*this, words);
        // Collects the forms that share the first word as hints: a bare "play" suggests both "play
        // GAME" and "play GAME STEP".
        if (splitWords(command.form).front() == words.front()) likely += std::string("; try \"") + command.form + '"';
    }
    throw DriveError("no such command" + likely);
}

// A word with a comma is a point, such as "512,384"; any other word is a name for the driver to
// find.
Vec2 Script::target(const std::string& word) {
    const std::size_t comma = word.find(',');
    if (comma == std::string::npos) return GameDriver::pointOf(word);
    return {parseNumber<float>(word.substr(0, comma)), parseNumber<float>(word.substr(comma + 1))};
}

float Script::seconds(const std::string& word) {
    const float value = parseNumber<float>(word);
    // Written as a negated range test so that "nan", which parses as a float, is refused as well.
    if (!(value >= 0 && value <= kLongestWait)) throw DriveError(word + " is no usable number of seconds");
    return value;
}

int Script::finger(const std::string& word) {
    const int number = parseNumber<int>(word);
    // Fingers count from 0, so the highest is one less than kFingers.
    if (number < 0 || number >= Harness::kFingers) throw DriveError("there is no finger " + word);
    return number;
}

GameNumber Script::sceneNumber(const std::string& word) { return static_cast<GameNumber>(parseNumber<int>(word)); }

void Script::playToTheMiddleOf(const std::string& entrance, const std::string& stepName) {
    const PlayThrough& row = playThrough(entrance);
    const auto step =
        std::ranges::find(row.steps, stepName, [](const PlayStep& each) { return std::string(each.name); });
    // The step is checked before the game is entered, so a misspelt name leaves the game where it
    // was.
    if (step == row.steps.end()) {
        std::string names;
        for (const PlayStep& each : row.steps) names += std::string(names.empty() ? "" : ", ") + each.name;
        throw DriveError(entrance + " has no step \"" + stepName + "\"; its steps are " + names);
    }
    enterGame(game_, row);
    // Earlier steps are begun and ended in order, but the named one is only begun. With steps A,
    // B, C and B named, the calls are A begin, A end, B begin.
    for (auto done = row.steps.begin(); done != step; ++done) {
        done->begin(game_);
        done->end(game_);
    }
    step->begin(game_);
}

void Script::writeTree(const std::string& file) {
    Scene* root = Director::instance().getRunningScene();
    if (!root) throw DriveError("there is no scene yet");
    if (!FileSystem::write(file, describeTree(*root))) throw DriveError("can't write " + file);
}

// Prints exactly one line, which is empty when there were no sounds, so a reader can count on a
// line per command.
void Script::printSounds() {
    std::string line;
    for (const std::string& id : game_.takeSounds()) line += (line.empty() ? "" : " ") + id;
    std::puts(line.c_str());
}

void Script::printStats() {
    // The figures below are read after this fresh frame.
    game_.draw();
    std::printf("objects=%d textures=%d draws=%d missing=%zu\n", Ref::liveCount(),
                static_cast<int>(Texture::liveCount()), Director::instance().getRenderer().getStatistics().drawCalls,
                GameDriver::missingAssets().size());
}

}  // namespace tavvy::test
