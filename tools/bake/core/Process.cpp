/*
 * Starts a child process with its streams redirected to files in a temporary folder, waits for it
 * and reads the result back. Files, unlike pipes, need no draining while the child runs, so large
 * output can't block it.
 */
#include "core/Process.h"

#include "core/Error.h"
#include "core/Files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bake {

// `arguments` must hold at least the program's name.
std::string runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The pointers refer to the caller's strings, and a null pointer has to end the list.
    argv.push_back(nullptr);

    const TempDir folder;
    const fs::path output = folder / "output";
    const fs::path errors = folder / "errors";
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    // A program that reads its input meets the end at once instead of waiting for a terminal.
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, argv[0], &streams, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    if (failure != 0) {
        throw Error("can't run " + arguments[0] + ": " + std::strerror(failure));
    }

    int status = 0;
    // A signal may interrupt the wait before the child has ended.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit code and counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw Error(arguments[0] + " failed: " + readFile(errors));
    }
    return readFile(output);
}

}  // namespace bake
