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

ChildProcess::ChildProcess(std::vector<std::string> command, Group group) {
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    int pipeEnds[2];
    int error = pipe2(pipeEnds, O_CLOEXEC) == 0 ? 0 : errno;
    if (error == 0) {
        // A descriptor that a library opened without closing it on exec would otherwise stay open as long as the
        // program runs.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        // The spawn starts no copy of this process, so it is safe while other threads run. No signal that this
        // thread blocks, or that this process ignores, is kept from the program.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (group == Group::ItsOwn) flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setflags(&attributes, flags);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        error = posix_spawnp(&pid_, words[0], &actions, &attributes, words.data(), environ);
        posix_spawnattr_destroy(&attributes);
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

size_t ChildProcess::read(std::span<uint8_t> buffer) const { return readFully(output_, buffer); }

void ChildProcess::kill() const {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

size_t readFully(int descriptor, std::span<uint8_t> buffer, const std::function<void()>& beforeEachRead) {
    size_t filled = 0;
    while (filled < buffer.size()) {
        if (beforeEachRead) beforeEachRead();
        const ssize_t count = ::read(descriptor, buffer.data() + filled, buffer.size() - filled);
        if (count > 0) {
            filled += static_cast<size_t>(count);
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    return filled;
}

}  // namespace tavvy
