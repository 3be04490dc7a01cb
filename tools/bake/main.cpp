/*
 * Picks a command from the words on the command line and runs it; no words at all means a bake.
 * Scratch folders are set up first, then the workspace that the commands share is built. Bad
 * options and failures are thrown and end in main as a message on stderr and a failure status. A
 * bake is different: it gathers its errors in a report, so one run can print several of them
 * before it fails.
 */
#include "Kinds.h"
#include "Locations.h"
#include "core/Baker.h"
#include "core/Error.h"
#include "core/Files.h"
#include "core/Workspace.h"
#include "preview/Preview.h"
#include "sound/Hearing.h"
#include "sound/Sound.h"
#include "svg/Props.h"

#include <cstdlib>
#include <iostream>

namespace bake {
namespace {

constexpr std::string_view kUsage = R"(usage: tavvy-bake                            bake what has changed
       tavvy-bake preview SOURCE OUT.png ...  draw a contact sheet; see docs/content.md for the options
       tavvy-bake props WORD...               list the props whose names hold a word
       tavvy-bake sounds                      report the length, loudness and peak of every baked sound
       tavvy-bake voices [--lines]            report how well a speech recogniser understands each voice
)";

Members parseOutfit(const Strings& entries) {
    Members outfit;
    for (const std::string& entry : entries) {
        // "hat=red" becomes the pair (hat, red); an entry that doesn't split into exactly two
        // parts is refused.
        const Strings parts = split(entry, "=");
        outfit.push_back(parts.size() == 2 ? std::pair(parts[0], parts[1])
                                           : throw Error("expected SLOT=PATH, not '" + entry + "'"));
    }
    return outfit;
}

PreviewOptions parseOptions(std::span<const std::string> words) {
    PreviewOptions options;
    // The two tables hold pointers into `options`, so a match below writes straight to the right
    // field.
    const std::map<std::string, bool*> switches = {
        {"--bones", &options.marksBones}, {"--hidden", &options.showsHidden}, {"--boxes", &options.outlinesNodes}};
    const std::map<std::string, Strings*> lists = {
        {"--only", &options.only}, {"--anim", &options.animations}, {"--skin", &options.skins}};
    for (size_t index = 0; index < words.size(); ++index) {
        const std::string& option = words[index];
        // Takes the next word by moving the loop's own index on, so it must be called just once
        // for an option that has a value. `option` still refers to the earlier word, which the
        // error message needs.
        const auto value = [&] {
            return ++index < words.size() ? words[index] : throw Error(option + " needs a value");
        };
        if (switches.contains(option)) {
            *switches.at(option) = true;
        } else if (lists.contains(option)) {
            *lists.at(option) = split(value(), ",");
        } else if (option == "--cell" || option == "--frames") {
            (option == "--cell" ? options.cell : options.frames) = static_cast<int>(toNumber(value()));
        } else if (option == "--dress") {
            // Each --dress adds one more outfit, whereas a repeated --only, --anim or --skin
            // replaces the earlier list.
            options.outfits.push_back(parseOutfit(split(value(), ",")));
        } else if (option == "--crop") {
            options.crop = Rect::parse(value());
        } else {
            throw Error("unknown option '" + option + "'");
        }
    }
    return options;
}

int runBake(const Workspace& workspace) {
    const BakeReport report = bakeAll(workspace, allKinds());
    for (const std::string& error : report.errors) {
        std::cerr << error << "\n";
    }
    // A bake that had nothing to do and met no error prints nothing.
    if (report.jobsRun > 0 || !report.errors.empty()) {
        std::cout << "jobs run: " << report.jobsRun << ", assets: " << report.files
                  << ", errors: " << report.errors.size() << "\n";
    }
    return report.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

void runPreview(const Workspace& workspace, const fs::path& source, const fs::path& target,
                const PreviewOptions& options) {
    // A relative source is taken from the current directory, and "." and ".." are removed from the
    // path by its text alone.
    const BakedFiles files(bakeSource(fs::absolute(source).lexically_normal(), workspace, allKinds()),
                           workspace.paths().assets);
    // Checked before drawing, so a source without assets leaves the target file untouched.
    if (files.own().empty()) {
        throw Error(source.string() + " makes no assets");
    }
    writeFile(target, preview(files, options).toPng());
}

/// Keeps the temporary files and the font caches of this process and its children in the build folder.
void confineScratchFiles() {
    fs::create_directories(BAKE_SCRATCH_DIR);
    for (const char* variable : {"TMPDIR", "XDG_CACHE_HOME"}) {
        // The 1 overwrites a value inherited from the shell. Child processes started later inherit
        // the new one.
        setenv(variable, BAKE_SCRATCH_DIR, 1);
    }
}

int run(const Strings& words) {
    confineScratchFiles();
    const Workspace workspace({BAKE_CONTENT_DIR, BAKE_ASSET_DIR, BAKE_CACHE_DIR, BAKE_PROPS_FILE, BAKE_FONT_FILE});
    if (words.empty()) {
        return runBake(workspace);
    }
    // With fewer than two paths this falls through to the usage text and a failure status.
    if (words[0] == "preview" && words.size() >= 3) {
        runPreview(workspace, words[1], words[2], parseOptions(std::span(words).subspan(3)));
        return EXIT_SUCCESS;
    }
    if (words[0] == "props") {
        for (const std::string& word : std::span(words).subspan(1)) {
            std::cout << word << ": " << join(Props::of(workspace).namesHolding(word), " ") << "\n";
        }
        return EXIT_SUCCESS;
    }
    if (words[0] == "sounds") {
        return runSoundReport(workspace.paths().assets);
    }
    // The size check admits a second word only if it is "--lines", so below a size of 2 is enough
    // to tell that it was given.
    if (words[0] == "voices" && (words.size() == 1 || (words.size() == 2 && words[1] == "--lines"))) {
        runVoiceReport(workspace, words.size() == 2);
        return EXIT_SUCCESS;
    }
    std::cerr << kUsage;
    return EXIT_FAILURE;
}

}  // namespace
}  // namespace bake

int main(int argc, char** argv) {
    try {
        return bake::run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
