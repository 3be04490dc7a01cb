#include "host/desktop/Box.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace tavvy {
namespace {

constexpr const char* kBoxProgram = "tavvy-box";

std::string besideThisProgram(const char* name) {
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), SDL_free);
    return std::string(folder ? folder.get() : "") + name;
}

/// The number of the game's window on an X display, above which the box stays; empty on any other desktop.
std::string gameWindow() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
    return std::to_string(info.info.x11.window);
}

/// Starts the box's program, reading from `lifeline`; 0 when it can't be started.
pid_t start(const std::string& message, int lifeline) {
    // It is handed the lifeline and the game's standard output and error, and nothing else of the game's: no
    // descriptor that a library opened without closing it on exec, and so never the data folder's lock.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, lifeline, STDIN_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // In a group of its own, which it ends whole; no signal that the game blocks is kept from it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);

    const std::string program = besideThisProgram(kBoxProgram);
    std::string text = message;
    std::string window = gameWindow();
    char* words[] = {const_cast<char*>(kBoxProgram), text.data(), window.empty() ? nullptr : window.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, words, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) return pid;
    engine::logError("Can't start %s: %s", program.c_str(), std::strerror(error));
    return 0;
}

}  // namespace

Box::Box(const std::string& message) {
    std::fprintf(stderr, "tavvy: %s\n", message.c_str());
    int lifeline[2];
    if (pipe2(lifeline, O_CLOEXEC) != 0) {
        engine::logError("Can't show a box: %s", std::strerror(errno));
        return;
    }
    pid_ = start(message, lifeline[0]);
    close(lifeline[0]);
    lifeline_ = lifeline[1];
    if (pid_ > 0) reaper_ = std::thread(&Box::reap, this);
}

Box::~Box() {
    {
        const std::lock_guard lock(mutex_);
        if (pid_ > 0 && !ended_) kill(-pid_, SIGKILL);
    }
    if (reaper_.joinable()) reaper_.join();
    if (lifeline_ >= 0) close(lifeline_);
}

void Box::reap() {
    // Waits without reaping, so that the number stays the box's until `ended_` says that it is no longer.
    siginfo_t info;
    while (waitid(P_PID, pid_, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    const std::lock_guard lock(mutex_);
    waitpid(pid_, nullptr, 0);
    ended_ = true;
}

bool Box::hasEnded() {
    const std::lock_guard lock(mutex_);
    return pid_ <= 0 || ended_;
}

void Box::awaitClosing() {
    constexpr int kLookEveryMilliseconds = 100;
    while (!hasEnded()) {
        // Signals that ask the game to end come as this event.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kLookEveryMilliseconds) != 0 && event.type == SDL_QUIT) return;
    }
}

}  // namespace tavvy
