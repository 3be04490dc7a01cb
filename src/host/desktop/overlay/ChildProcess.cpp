#include "host/desktop/overlay/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "engine/core/Log.h"

namespace tavvy {

ChildProcess::ChildProcess(std::vector<std::string> command) {
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    int pipeEnds[2];
    int error = pipe2(pipeEnds, O_CLOEXEC) == 0 ? 0 : errno;
    if (error == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        error = posix_spawnp(&pid_, words[0], &actions, nullptr, words.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    if (error != 0) {
        pid_ = 0;
        engine::logError("Can't start %s: %s", words[0], std::strerror(error));
    }
}

ChildProcess::~ChildProcess() {
    kill();
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    if (output_ >= 0) close(output_);
}

size_t ChildProcess::read(std::span<uint8_t> buffer) const {
    size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = ::read(output_, buffer.data() + filled, buffer.size() - filled);
        if (count > 0) {
            filled += static_cast<size_t>(count);
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    return filled;
}

void ChildProcess::kill() const {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

}  // namespace tavvy
