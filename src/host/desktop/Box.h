#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>

namespace tavvy {

/// Says something to the person at the computer, on standard error and in a box on the desktop. The box is a program
/// of its own, so the game goes on while it shows; it holds nothing of the game's, and it goes when this object does,
/// or when the game ends in any other way. A box that has been closed is reaped at once, and leaves nothing behind.
class Box {
public:
    explicit Box(const std::string& message);
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
    ~Box();

    /// Returns when the box has been closed, or when the program is asked to end, as by its window or a signal.
    void awaitClosing();

private:
    bool hasEnded();
    /// Waits for the box's program to end, and reaps it.
    void reap();

    pid_t pid_ = 0;
    /// Its closing, as this process ends, tells the box to go.
    int lifeline_ = -1;
    /// Guards `ended_`: the box's process group is ended only while it is known that the program has not been reaped,
    /// and so that its number is still its own.
    std::mutex mutex_;
    bool ended_ = false;
    std::thread reaper_;
};

}  // namespace tavvy
