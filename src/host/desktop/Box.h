#pragma once

#include <sys/types.h>

#include <string>

namespace tavvy {

/// Says something to the person at the computer, on standard error and in a box on the desktop. The box is a program
/// of its own, so the game goes on while it shows; it holds nothing of the game's, and it goes when this object does,
/// or when the game ends in any other way.
class Box {
public:
    explicit Box(const std::string& message);
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
    ~Box();

    /// Returns when the box has been closed, or when the program is asked to end, as by its window or a signal.
    void awaitClosing();

private:
    pid_t pid_ = 0;
    /// Its closing, as this process ends, tells the box to go.
    int lifeline_ = -1;
};

}  // namespace tavvy
