#include "XServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tavvy::bench {

XServer::XServer(int width, int height) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("can't make a pipe");
    // Xvfb picks a free display and writes its number to the descriptor, once it takes connections. Only a copy on
    // another number is kept open in the server.
    constexpr int kDisplayDescriptor = 9;
    const int target = ends[1] == kDisplayDescriptor ? kDisplayDescriptor + 1 : kDisplayDescriptor;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], target);
    std::string descriptor = std::to_string(target);
    std::string screen = std::to_string(width) + 'x' + std::to_string(height) + "x24";
    std::string words[] = {"Xvfb", "-displayfd", descriptor, "-noreset", "-nolisten", "tcp", "-screen", "0", screen};
    char* arguments[std::size(words) + 1] = {};
    for (size_t i = 0; i < std::size(words); ++i) arguments[i] = words[i].data();
    // The server is no program to watch, whatever a probe asks of this process's children.
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!std::string_view(*entry).starts_with("LD_PRELOAD=")) environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    const int error = posix_spawnp(&process_, "Xvfb", &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        throw std::runtime_error("can't start Xvfb");
    }
    // The line may come in pieces, and closing the pipe early would end the server.
    std::string number;
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    close(ends[0]);
    if (number.empty()) throw std::runtime_error("Xvfb gave no display");
    display_ = ':' + number;
}

XServer::~XServer() {
    kill(process_, SIGTERM);
    waitpid(process_, nullptr, 0);
}

}  // namespace tavvy::bench
