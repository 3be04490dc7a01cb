/*
 * Starts a program with a probe library preloaded and reads the probe's figures from its standard
 * output through a pipe. The settings travel in this process's own environment, which the child
 * inherits, so they also stay set for whatever is started later.
 */
#include "ProbedProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/io/Scalar.h"

namespace tavvy::bench {
namespace {

constexpr int kLongestLine = 256;

std::string besideThisProgram(const std::string& path) {
    // Resolved from the running executable, so the working directory doesn't matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / path;
}

}  // namespace

ProbedProgram::ProbedProgram(const std::string& program, const std::string& probe, std::vector<std::string> arguments,
                             const std::string& display) {
    setenv("LD_PRELOAD", besideThisProgram(probe).c_str(), true);
    setenv("SDL_VIDEODRIVER", display.empty() ? "offscreen" : "x11", true);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), true);
    setenv("SDL_AUDIODRIVER", "dummy", true);

    arguments.insert(arguments.begin(), besideThisProgram(program));
    std::vector<char*> words;
    // The words point into the strings of arguments, which must not change from here until the
    // program is spawned.
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);

    int ends[2];
    // Both ends close on exec, so the child keeps only the copy that adddup2 makes as its standard
    // output.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("can't make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const int error = posix_spawn(&process_, words.front(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, reading would never meet the end of the output, and
    // await would hang on a program that has ended.
    close(ends[1]);
    if (error != 0) throw std::runtime_error("can't start " + arguments.front());
    output_ = fdopen(ends[0], "r");
}

ProbedProgram::~ProbedProgram() {
    waitpid(process_, nullptr, 0);
    std::fclose(output_);
}

double ProbedProgram::await(const std::string& name) {
    char line[kLongestLine];
    while (std::fgets(line, sizeof line, output_)) {
        // The space keeps a longer name from matching: "pictures" doesn't take the line
        // "pictures_per_second 60". Lines that don't match are dropped, so several figures must be
        // awaited in the order in which they are printed.
        if (std::string_view(line).starts_with(name + ' ')) return engine::scalarValue<double>(line + name.size());
    }
    throw std::runtime_error("the program ended before it reported " + name);
}

}  // namespace tavvy::bench
