#pragma once

#include <sys/types.h>

#include <string>

namespace tavvy::bench {

/// A virtual X server of its own, so that a program can be measured in a real window. It ends with this object.
class XServer {
public:
    /// Throws std::runtime_error when Xvfb can't be started.
    XServer(int width, int height);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    /// The value for DISPLAY, such as ":3".
    const std::string& display() const { return display_; }

private:
    pid_t process_ = 0;
    std::string display_;
};

}  // namespace tavvy::bench
